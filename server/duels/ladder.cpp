/*
 * Runs a ladder whose ranks are held by people and computer players, where beating a better rank
 * swaps the two. The shared `Ladder` record maps ranks to holders, and each person's `Climber`
 * repeats their own rank beside the rivals last offered, the day's challenges and the cool-down.
 * `Challenge` accepts only a rank that `Offer` has stored and whose holder is still the same.
 * `CloseDay` copies the standings before the day's first swap, and `TurnLadderDay` pays from that
 * copy.
 */
#include "server/duels/ladder.h"

#include <algorithm>

#include "server/battle/duelist.h"
#include "server/calendar.h"
#include "server/computer_players.h"
#include "server/marks.h"
#include "server/rewards.h"
#include "server/social/mail.h"
#include "server/state/adventure.pb.h"

namespace server {
namespace {

using rules::kLadderRivals;
using state::Climber;
using state::Ladder;

constexpr char kLadderKey[] = "ladder";
// The gap between the rivals shown grows by one for every so many ranks, so that the foot is left quickly.
constexpr int kRanksPerStride = 60;

const state::DuelData& Data(Context& context) { return context.data().Get<state::DuelData>("duels"); }

std::string Holder(Context& context, int rank) {
  const auto& holders = context.records().Get<Ladder>(kLadderKey).holders();
  // A rank where nobody was ever placed belongs to the computer player of that number, rank 7 to
  // number 7, so an untouched ladder needs no entries.
  return holders.contains(rank) ? holders.at(rank) : ComputerPlayerId(rank);
}

// Keeps the ladder and the person's own `Climber` in agreement; a computer player gets no
// `Climber`. The rank left behind is not cleared, so the caller must fill it, as the two calls in
// `Challenge` do.
void Place(Context& context, const std::string& user_id, int rank) {
  (*context.records().Edit<Ladder>(kLadderKey).mutable_holders())[rank] = user_id;
  if (!ComputerPlayerNumber(user_id)) context.As(user_id).Edit<Climber>().set_rank(rank);
}

pb::RivalInfo RivalAt(Context& context, int rank) {
  pb::RivalInfo info = DuelistOf(context, Holder(context, rank)).info;
  info.set_rank(rank);
  return info;
}

// Ten ranks above the player's, best first; near the top, the first ten but their own.
template <class News>
void Offer(Context& context, News& news) {
  auto& climber = context.Edit<Climber>();
  // At rank 130 the stride is 1 + 130 / 60 = 3, and the ranks offered are 100, 103 and so on to
  // 127.
  const int stride = 1 + climber.rank() / kRanksPerStride;
  // The offer is stored with its holders, so that `Challenge` can tell when a rank has changed
  // hands since.
  climber.clear_offered();
  for (int rank = std::max(1, climber.rank() - kLadderRivals * stride); news.rival_size() < kLadderRivals;
       rank += stride) {
    // From rank 5 the loop starts at 1 and offers 1 to 4 and 6 to 11.
    if (rank == climber.rank()) continue;
    (*climber.mutable_offered())[rank] = Holder(context, rank);
    *news.add_rival() = RivalAt(context, rank);
  }
  news.set_cur_rank(climber.rank());
}

void PushRivals(Context& context, const char* result) {
  pb::UpdateLadderRivalRet push;
  push.set_result(result);
  // This also replaces the stored offer, so what the player is shown and what `Challenge` accepts
  // stay the same.
  Offer(context, push);
  context.Push(push);
}

// The standings as the day began. Taken before anyone's first challenge of the day, so they are those with which
// the last one ended.
const state::Ladder& CloseDay(Context& context) {
  const int64_t today = DayOf(context.now());
  // The first call of a day takes the copy, whoever makes it; later ones find the day already set.
  if (context.records().Get<Ladder>(kLadderKey).standings_day() < today) {
    auto& ladder = context.records().Edit<Ladder>(kLadderKey);
    ladder.set_standings_day(today);
    ladder.clear_standings();
    for (const auto& [rank, holder] : ladder.holders()) {
      // Turns the map round, from rank to holder into holder to rank, so that a payout finds its
      // player by id. Computer players are left out.
      if (!ComputerPlayerNumber(holder)) (*ladder.mutable_standings())[holder] = rank;
    }
  }
  return context.records().Get<Ladder>(kLadderKey);
}

// Challenges are closed at the start of each day: a setting of 600 would close them for the first
// ten minutes.
bool IsPayingOut(Context& context) {
  return context.now() - StartOfDay(DayOf(context.now())) < Data(context).ladder_payout_seconds();
}

int ChallengesLeft(Context& context) {
  return Data(context).ladder_challenges() - context.Get<Climber>().challenges_today();
}

void QueryInfo(Context& context, const pb::QueryLadderInfo& /*request*/, pb::QueryLadderInfoRet& reply) {
  Require(HasMark(context, rules::PERMANENT_MARK::ladder), "failure");
  // Rank 0 means not yet on the ladder. Newcomers line up behind the computer players: were there
  // 5000 of those, the first would join at 5001 and the second at 5002.
  if (LadderRank(context) == 0) {
    auto& ladder = context.records().Edit<Ladder>(kLadderKey);
    ladder.set_newcomers(ladder.newcomers() + 1);
    Place(context, context.user_id(), kComputerPlayerCount + ladder.newcomers());
  }
  Offer(context, reply);
  reply.set_challenge_num(ChallengesLeft(context));
  reply.set_challenge_cd(context.Get<Climber>().cool_down_end());
}

void Challenge(Context& context, const pb::ChallengeLadder& request, pb::ChallengeLadderRet& reply) {
  auto& climber = context.Edit<Climber>();
  // Copied, because `Place` changes the climber's rank before the rival is given the old one.
  const int own_rank = climber.rank();
  Require(own_rank > 0, "failure");
  // Must come before any swap, or today's fights would alter the standings that are paid out.
  CloseDay(context);
  Require(!IsPayingOut(context), "give_reward");
  Require(climber.cool_down_end() <= context.now(), "time_limit");
  Require(ChallengesLeft(context) > 0, "not_enough_count");
  // A rank that was not offered reads as empty text and is turned away like one that changed
  // hands. The id is copied because `PushRivals` clears the map it came from.
  const std::string rival_id = (*climber.mutable_offered())[request.rank()];
  if (rival_id.empty() || rival_id != Holder(context, request.rank())) {
    // No challenge is used up here; the player gets a fresh list to choose from.
    PushRivals(context, "out_of_date");
    return reply.set_result("out_of_date");
  }

  *reply.mutable_rival_info() = RivalAt(context, request.rank());
  const Battle battle = Attack(context, DuelistOf(context, rival_id).fighter);
  climber.set_challenges_today(climber.challenges_today() + 1);
  if (!battle.left_wins) {
    // Only a loss starts the rest period.
    climber.set_cool_down_end(context.now() + Data(context).ladder_rest_seconds());
  } else if (request.rank() < own_rank) {
    Place(context, context.user_id(), request.rank());
    // Near the top worse ranks are offered too, and beating one of those moves nobody.
    Place(context, rival_id, own_rank);
    // The beaten person's rank has changed, and with it the rivals they may challenge, so they are
    // sent a new offer.
    if (Context rival = context.As(rival_id); !ComputerPlayerNumber(rival_id)) PushRivals(rival, "success");
  }
  // Comes after the swap, so that the offer is made from the new rank.
  PushRivals(context, "success");
  battle.WriteTo(reply);
  reply.set_is_winner(battle.left_wins);
  reply.set_challenge_num(ChallengesLeft(context));
  reply.set_challenge_cd(climber.cool_down_end());
}

void QueryTopTen(Context& context, const pb::LadderTopTen& /*request*/, pb::LadderTopTenRet& reply) {
  for (int rank = 1; rank <= kLadderRivals; ++rank) *reply.add_rival() = RivalAt(context, rank);
}

}  // namespace

int LadderRank(Context& context) { return context.Get<Climber>().rank(); }

// Pays by the rank held when the day began, not by the present one. Nothing here records that the
// mail was sent, so it must be called once a day for each player.
void TurnLadderDay(Context& context) {
  const auto& standings = CloseDay(context).standings();
  const auto held = standings.find(context.user_id());
  const int rank = held == standings.end() ? 0 : held->second;
  if (LadderRank(context) == 0) return;
  // Comes before the check below, so that the count is also cleared for someone who gets no
  // payout.
  context.Edit<Climber>().clear_challenges_today();
  // A newcomer of today was not on the ladder when it began.
  if (rank == 0) return;
  SendMail(context, rules::MAIL_TEMPLATE::ladder_rank, {{"RANK", std::to_string(rank)}},
           {MakeReward(rules::RESOURCE_TYPE::king_medal, rules::LadderRewardOf(rank))});
}

void AddLadderRoutes(Routes& routes) {
  routes.On(QueryInfo);
  routes.On(Challenge);
  routes.On(QueryTopTen);
}

}  // namespace server
