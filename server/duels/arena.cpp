/*
 * Runs the arena in rounds and exchanges resources for prizes. `StartRound` picks a rival for each
 * configured strength and stores their ids, the end time and the challenges in `ArenaRound`.
 * `Challenge` fights one of them by position and keeps each win as a bit of `beaten`, from which
 * the win count and the prize status are worked out. `Describe` turns the stored round into the
 * same message for a query's reply and for the push of a renewal.
 */
#include "server/duels/arena.h"

#include <algorithm>
#include <bit>

#include "server/bag.h"
#include "server/battle/duelist.h"
#include "server/computer_players.h"
#include "server/marks.h"
#include "server/rewards.h"
#include "server/shops/vip.h"
#include "server/state/adventure.pb.h"
#include "server/statistics.h"
#include "server/troop/roster.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::ACHIEVEMENT_TYPE;
using rules::kArenaPrizeWins;
using rules::RESOURCE_TYPE;
using rules::REWARD_SOURCE;
using state::ArenaRound;

// How far a person's battle points may lie from those wanted for a position, and how many people are looked at.
constexpr double kMatchTolerance = 0.1;
constexpr size_t kPeopleConsidered = 40;
// Among so many computer players of like strength, chance decides.
constexpr int kComputerSpread = 3;

const state::DuelData& Data(Context& context) { return context.data().Get<state::DuelData>("duels"); }

// The battle points of some others who have been to the arena.
std::map<std::string, double> OtherPeople(Context& context) {
  std::vector<std::string> ids = context.records().Keys<ArenaRound>();
  std::erase(ids, context.user_id());
  // The keys come sorted, so without the shuffle the cut below would keep the same people every
  // time.
  context.dice().Shuffle(ids);
  ids.resize(std::min(ids.size(), kPeopleConsidered));
  std::map<std::string, double> people;
  for (const std::string& id : ids) people[id] = static_cast<double>(DuelistOf(context, id).info.battle_point());
  return people;
}

// Prefers a person of about the wanted strength and falls back on a computer player. `is_free`
// reads the round that `StartRound` is filling, so each pick sees the ones before it.
std::string PickRival(Context& context, const std::map<std::string, double>& people, double wanted) {
  const auto is_free = [&](const std::string& id) {
    return std::ranges::count(context.Get<ArenaRound>().rivals(), id) == 0;
  };
  for (const auto& [id, battle_point] : people) {
    // With 1000 points wanted, 900 to 1100 will do. The first fit in the order of ids is taken.
    if (std::abs(battle_point - wanted) <= wanted * kMatchTolerance && is_free(id)) return id;
  }
  // A taken place passes to the next stronger one, so there must be nine to pass to.
  const int near = ComputerPlayerNear(wanted) + static_cast<int>(context.dice().Between(0, kComputerSpread));
  // The lower bound leaves `kArenaRivals` numbers to walk down through before 0. One of them is
  // free as long as `arena_strengths` has no more entries than that.
  int number = std::clamp(near, rules::kArenaRivals, kComputerPlayerCount);
  while (!is_free(ComputerPlayerId(number))) --number;
  return ComputerPlayerId(number);
}

void StartRound(Context& context) {
  auto& round = context.Edit<ArenaRound>();
  // Also forgets the wins of the last round, and its rivals, which `PickRival` would otherwise
  // take for picks of this one.
  round.Clear();
  round.set_end_time(context.now() + Data(context).arena_round_seconds());
  round.set_challenges(Data(context).arena_challenges());
  const auto own = static_cast<double>(CurrentTroop(context).battle_point);
  const auto people = OtherPeople(context);
  // A strength is a factor on the player's own points: with 5000 points, a strength of 1.2 looks
  // for a rival of 6000.
  for (const double strength : Data(context).arena_strengths())
    round.add_rivals(PickRival(context, people, own * strength));
}

// The pass adds its challenges from the moment it starts.
int ChallengesLeft(Context& context) {
  const int extra = HasAdventurerPass(context) ? rules::VIP_PRIVILEGE::add_arena_challange_num : 0;
  // The stored number may fall below zero. With 5 challenges and a pass worth 2, six fights leave
  // -1 stored: 1 more with the pass, and 0, not -1, once it has ended.
  return std::max(0, context.Get<ArenaRound>().challenges() + extra);
}

void Describe(Context& context, pb::QueryArenaRivalRet& news) {
  const auto& round = context.Get<ArenaRound>();
  for (int i = 0; i < round.rivals_size(); ++i) {
    *news.add_rival() = DuelistOf(context, round.rivals(i)).info;
    // Bit i of `beaten` belongs to the rival at index i, which requests call position i + 1.
    news.mutable_rival(i)->set_state((round.beaten() >> i & 1) != 0);
  }
  news.set_challenge_num(ChallengesLeft(context));
  news.set_win_num(std::popcount(round.beaten()));
  news.set_refresh_time(round.end_time());
  // Sets one low bit for each prize reached: two reached give (1 << 2) - 1 = 3.
  news.set_prize_status(
      (1 << std::ranges::count_if(kArenaPrizeWins, [&](int wins) { return wins <= news.win_num(); })) - 1);
}

void QueryRivals(Context& context, const pb::QueryArenaRival& /*request*/, pb::QueryArenaRivalRet& reply) {
  Require(HasMark(context, rules::PERMANENT_MARK::arena), "failure");
  // The end time is 0 before the first round, so a player's first query starts one.
  if (context.now() >= ArenaRefreshTime(context)) StartRound(context);
  Describe(context, reply);
}

void RewardWin(Context& context, int wins) {
  // Runs parallel to `kArenaPrizeWins`, as `arena_prize_groups` does: one index picks the
  // threshold, the statistic and the reward, so the three must keep the same order.
  constexpr std::array kStatistics = {ACHIEVEMENT_TYPE::arena_win1, ACHIEVEMENT_TYPE::arena_win4,
                                      ACHIEVEMENT_TYPE::arena_win9};
  AddStatistic(context, ACHIEVEMENT_TYPE::arena_win, 1);
  for (int prize = 0; prize < std::ssize(kArenaPrizeWins); ++prize) {
    // `wins` already counts the new win and grows by one at a time, so testing for equality pays
    // each prize once a round.
    if (kArenaPrizeWins[prize] != wins) continue;
    AddStatistic(context, kStatistics[prize], 1);
    Grant(context, REWARD_SOURCE::arena_winner, RollGroup(context, Data(context).arena_prize_groups(prize)));
  }
}

// A round that has run out can still be fought until the player asks for the next, since their screen shows it.
void Challenge(Context& context, const pb::ChallengeArenaRival& request, pb::ChallengeArenaRivalRet& reply) {
  auto& round = context.Edit<ArenaRound>();
  Require(request.rival_pos() >= 1 && request.rival_pos() <= round.rivals_size(), "rival_info_missing");
  Require(ChallengesLeft(context) > 0, "not_enough_count");
  // Positions count from 1 and bits from 0: position 3 is 1 << 2 = 4.
  const uint32_t bit = 1U << (request.rival_pos() - 1);
  Require((round.beaten() & bit) == 0, "already_challenge_rival");

  const Battle battle = Attack(context, DuelistOf(context, round.rivals(request.rival_pos() - 1)).fighter);
  // A lost fight costs a challenge too, but sets no bit, so the same rival can be tried again.
  round.set_challenges(round.challenges() - 1);
  if (battle.left_wins) {
    round.set_beaten(round.beaten() | bit);
    RewardWin(context, std::popcount(round.beaten()));
  }
  battle.WriteTo(reply);
  // A lost fight is an answer and not a refusal, so the challenge it used stays used.
  reply.set_result(battle.left_wins ? "success" : "failure");
  reply.set_rival_pos(request.rival_pos());
  reply.set_challenge_num(ChallengesLeft(context));
  reply.set_win_num(std::popcount(round.beaten()));
}

void Refresh(Context& context, const pb::RefreshArenaRival& /*request*/, pb::RefreshArenaRivalRet& /*reply*/) {
  // The renewal comes before the payment, so it counts on a refusal by `Spend` undoing the whole
  // request.
  RenewArenaRivals(context);
  Spend(context, REWARD_SOURCE::refresh_arena_rival,
        {{RESOURCE_TYPE::blood_diamond, rules::ARENA_REFRESH_COST_BLOOD_DIAMOND}}, "not_enough_blood_diamond");
}

void QueryPrizes(Context& context, const pb::QueryMedalExchangeConfig& /*request*/,
                 pb::QueryMedalExchangeConfigRet& reply) {
  *reply.mutable_config_list() = Data(context).medal_prizes();
}

void Exchange(Context& context, const pb::MedalExchange& request, pb::MedalExchangeRet& /*reply*/) {
  const auto& prizes = Data(context).medal_prizes();
  // A prize's id is its place in the configured list, counted from 1.
  Require(request.prize_id() >= 1 && request.prize_id() <= prizes.size(), "failure");
  const pb::MedalExchangeConfig& prize = prizes[request.prize_id() - 1];
  // Only an item needs room in the bag. This is settled before `Spend`, so a full bag costs the
  // player nothing.
  Require(prize.reward_info(0).reward_type() != NumberOf(rules::REWARD_TYPE::item) || BagSpace(context) > 0,
          "failure");
  Spend(context, REWARD_SOURCE::medal_exchange,
        {{static_cast<RESOURCE_TYPE>(prize.need_resource1()), prize.need_count1()},
         {static_cast<RESOURCE_TYPE>(prize.need_resource2()), prize.need_count2()}},
        "failure");
  Grant(context, REWARD_SOURCE::medal_exchange, {prize.reward_info(0)});
}

}  // namespace

int64_t ArenaRefreshTime(Context& context) { return context.Get<ArenaRound>().end_time(); }

// Replaces a round that is still running, its wins included. The mark is checked here because
// `Refresh` does not check it.
void RenewArenaRivals(Context& context) {
  Require(HasMark(context, rules::PERMANENT_MARK::arena), "failure");
  StartRound(context);
  pb::QueryArenaRivalRet push;
  Describe(context, push);
  context.Push(push);
}

void AddArenaRoutes(Routes& routes) {
  // Registered with the defaults of `On` and `Route`, so each of these needs a session and a
  // created leader.
  routes.On(QueryRivals);
  routes.On(Challenge);
  routes.On(Refresh);
  routes.On(QueryPrizes);
  routes.On(Exchange);
}

}  // namespace server
