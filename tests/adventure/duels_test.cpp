/*
 * Duels in the arena and on the ladder, run between the client's mirrors and the real server.
 * Requests go through the mirrors where their own behaviour matters, and as raw messages where the
 * server's answer does. Ranks, counts and cool downs are written straight into the server's state
 * to reach a case quickly, so a mirror has to query again before it shows them. Time is moved with
 * Pass, since rounds, rests and the ladder's daily pay-out hang on the clock.
 */
#include "adventure_test.h"
#include "logic/arena.h"
#include "logic/bag.h"
#include "logic/ladder.h"
#include "server/bag.h"
#include "server/calendar.h"
#include "server/state/social.pb.h"

namespace game {
namespace {

// The base class has joined the player before these members are bound and the constructor's body
// runs, so both mirrors exist when the features are granted and the lists are asked for.
class Duels : public AdventureTest {
 protected:
  Duels() {
    Give(player, {Feature(rules::PERMANENT_MARK::arena), Feature(rules::PERMANENT_MARK::ladder)});
    arena.Query();
    ladder.Query();
    world.Settle();
  }

  // The position is one in the climber's list of rivals, not a rank. After it settles, a refusal's
  // prompt or the new rank can be read.
  void Climb(rig::Player& climber, int pos) {
    climber.mirrors().ladder->ChallengeRival(pos);
    world.Settle();
  }

  Arena& arena = *player.mirrors().arena;
  Ladder& ladder = *player.mirrors().ladder;
};

TEST_F(Duels, TheArenaPaysAtOneFourAndNineWins) {
  Give(player, {Might()});
  const auto& panels = player.Watch<event::ShowWorldSubPanel>();
  std::vector<int> prizes;
  for (int pos = 1; pos <= 9; ++pos) {
    EXPECT_EQ(arena.GetSingleRivalInfo(pos)->leader_name.find('|'), std::string::npos);
    arena.ChallengeRival(pos);
    world.Settle();
    // Each challenge adds one battle, so the newest is at pos - 1. Its callback is run before the
    // panels are counted, and a new panel notes the wins at which a prize came.
    battles.at(pos - 1).callback();
    if (panels.size() > prizes.size()) prizes.push_back(arena.win_num());
  }
  EXPECT_THAT(prizes, ElementsAre(1, 4, 9));
  EXPECT_EQ(Amount(RESOURCE_TYPE::king_medal), 7);
  // Position 3 is beaten by now and position 10 lies past the nine rivals, so the two are refused
  // for different reasons.
  player.Send(Message<pb::ChallengeArenaRival>("rival_pos: 3"));
  player.Send(Message<pb::ChallengeArenaRival>("rival_pos: 10"));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("ladder_rival_already_chanllenge", "ladder_rival_out_of_date"));

  Give(player, {MakeReward(RESOURCE_TYPE::gold_coin, 20'000)});
  arena.QueryExchangeConfig();
  world.Settle();
  const int64_t tnt = Amount(RESOURCE_TYPE::tnt);
  for (int i = 0; i < 2; ++i) arena.MedalPrize(1);
  world.Settle();
  EXPECT_EQ(Amount(RESOURCE_TYPE::tnt), tnt + 3);

  arena.RefreshRival();
  world.Settle();
  // The order matters: the price and the new list arrive before the reply that ends the batch.
  EXPECT_THAT(player.wire().LastBatchNames(),
              ElementsAre("update_resource_list", "query_arena_rival_ret", "refresh_arena_rival_ret"));
  EXPECT_EQ(arena.win_num(), 0);
  EXPECT_FALSE(arena.GetSingleRivalInfo(1)->state);
}

// A refresh is normally paid in resources; the item must bring the same fresh list and a full
// count of challenges while the diamonds stay as they were.
TEST_F(Duels, AChallengersGloveDealsNewRivalsForNothing) {
  constexpr int kGlove = 5000004;
  Give(player, {Might(), MakeReward(REWARD_TYPE::item, kGlove, 1)});
  arena.ChallengeRival(1);
  world.Settle();
  ASSERT_EQ(arena.win_num(), 1);
  const int64_t diamonds = Amount(RESOURCE_TYPE::blood_diamond);
  // Taking the first entry relies on the glove being the first item in this new player's bag.
  player.mirrors().bag->UseItem(player.mirrors().bag->GetItemList().at(0).item_id);
  world.Settle();
  EXPECT_EQ(player.wire().LastBatchNames().back(), "use_item_ret");
  EXPECT_EQ(arena.win_num(), 0);
  EXPECT_FALSE(arena.GetSingleRivalInfo(1)->state);
  EXPECT_EQ(arena.challenge_num(), 10);
  EXPECT_EQ(Amount(RESOURCE_TYPE::blood_diamond), diamonds);
}

TEST_F(Duels, TheServerSaysWhyItRefuses) {
  player.SetUp([](server::Context& context) {
    // The two counters run in opposite directions: the arena's holds what is left, so 0 is spent,
    // and the ladder's holds what was used today, so 10 is spent.
    context.Edit<state::ArenaRound>().set_challenges(0);
    context.Edit<state::Climber>().set_challenges_today(10);
    Empty(context, {RESOURCE_TYPE::blood_diamond, RESOURCE_TYPE::king_medal});
  });
  const std::string rank = "rank: " + std::to_string(*ladder.GetSingleRivalInfo(1)->rank);
  // The text built for the ladder lives until this whole call ends, so the pointer into it stays
  // valid while the cases run.
  ExpectRefusals({
      {"[pb.challenge_arena_rival] { rival_pos: 1 }", "ladder_not_enough_count"},
      {"[pb.refresh_arena_rival] {}", "resource_specific_not_enough"},
      {"[pb.medal_exchange] { prize_id: 1 }", ""},
      {"[pb.medal_exchange] { prize_id: 0 }", ""},
      // A refused duel is told by the prompt of the time left or of the count, before it is sent.
      {("[pb.challenge_ladder] { " + rank + " }").c_str(), ""},
  });
  // No prompt tells this refusal apart, so the word of the reply is asked for.
  EXPECT_EQ(player.Ask<pb::ChallengeLadderRet>(Message<pb::ChallengeLadder>(rank)).result(), "not_enough_count");

  // The checks that come before the count, or after it, with the count to spare.
  int64_t to_midnight = 0;
  player.SetUp([&](server::Context& context) {
    context.Edit<state::ArenaRound>().set_challenges(5);
    // With every bit set each rival counts as beaten. Positions 0 and 99 still answer that the
    // rival is missing, so the range is checked before the bit.
    context.Edit<state::ArenaRound>().set_beaten(~0U);
    context.Edit<state::Climber>().set_challenges_today(0);
    context.Edit<state::Climber>().set_cool_down_end(context.now() + 600);
    to_midnight = server::StartOfDay(server::DayOf(context.now()) + 1) - context.now();
  });
  const std::string before = ServerState();
  for (const auto& [request, result] : {std::pair{"rival_pos: 0", "rival_info_missing"},
                                        {"rival_pos: 99", "rival_info_missing"},
                                        {"rival_pos: 1", "already_challenge_rival"}}) {
    EXPECT_EQ(player.Ask<pb::ChallengeArenaRivalRet>(Message<pb::ChallengeArenaRival>(request)).result(), result);
  }
  // The count is free again here, so what holds the duel back is the cool down of 600 seconds set
  // above.
  EXPECT_EQ(player.Ask<pb::ChallengeLadderRet>(Message<pb::ChallengeLadder>(rank)).result(), "time_limit");
  EXPECT_EQ(ServerState(), before);
  // While the day's standings are paid out, the ladder takes no challenge.
  Pass(static_cast<double>(to_midnight) + 1);
  // One second past the server's midnight lies within the pay-out.
  EXPECT_EQ(player.Ask<pb::ChallengeLadderRet>(Message<pb::ChallengeLadder>(rank)).result(), "give_reward");

  // A prize that is an item needs a free place in the bag, however many medals are held.
  Give(player, {MakeReward(RESOURCE_TYPE::king_medal, 500), MakeReward(RESOURCE_TYPE::soul_chip, 5000)});
  player.SetUp([](server::Context& context) {
    while (server::BagSpace(context) > 0) context.Edit<state::Bag>().add_items()->set_template_id(1000004);
  });
  // Prompts left from the requests above would otherwise be taken for those of the next refusal.
  player.TakePrompts();
  ExpectRefusals({{"[pb.medal_exchange] { prize_id: 5 }", "", "failure"}});
}

TEST_F(Duels, ArenaChallengesRunOutUntilTheNextRound) {
  // The same rival can be fought ten times because the new player keeps losing to it; a win would
  // have the next request refused as already beaten.
  for (int i = 0; i < 11; ++i) player.Send(Message<pb::ChallengeArenaRival>("rival_pos: 9"));
  EXPECT_EQ(battles.size(), 10);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("ladder_not_enough_count"));
  // Six hours and one second, enough to reach a new round.
  Pass(21'601);
  arena.Query();
  world.Settle();
  EXPECT_EQ(arena.challenge_num(), 10);
}

// The refused duels that follow the loss must not use up the count: one was fought, so nine of ten
// are left, and a day later all ten are back.
TEST_F(Duels, ALadderLossCostsARestAndNoRank) {
  Climb(player, 1);
  EXPECT_FALSE(battles.at(0).is_winner);
  EXPECT_EQ(ladder.GetCurRank(), 601);
  Climb(player, 1);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("ladder_chanllenge_time_limit"));
  // Sent past the mirror, to show that the server keeps the rest as well.
  EXPECT_EQ(player.Ask<pb::ChallengeLadderRet>(Message<pb::ChallengeLadder>("rank: 590")).result(), "time_limit");
  EXPECT_EQ(ladder.challenge_num(), 9);
  Pass(86'400);
  ladder.Query();
  ladder.TopTenQuery();
  world.Settle();
  EXPECT_EQ(ladder.challenge_num(), 10);
  EXPECT_EQ(ladder.GetTopTenPlayerInfo(10)->rank, 10);
}

TEST_F(Duels, LadderRanksChangeHands) {
  rig::Player& bob = Join();
  Give(bob, {Feature(rules::PERMANENT_MARK::ladder), Might()});
  Give(player, {MakeReward(REWARD_TYPE::leader_bp, 100'000)});
  // Bob is shown the rank that the player is about to take.
  bob.mirrors().ladder->Query();
  world.Settle();
  const int rank = *bob.mirrors().ladder->GetSingleRivalInfo(1)->rank;
  // The server takes a challenge to a rank that was offered together with its holder. The offer is
  // written here, with the id of the computer player at that rank, so that the player can take it
  // before Bob does.
  player.SetUp([&](server::Context& context) {
    (*context.Edit<state::Climber>().mutable_offered())[rank] = std::to_string(900'000'000 + rank);
  });
  player.Send(Message<pb::ChallengeLadder>("rank: " + std::to_string(rank)));
  EXPECT_EQ(ladder.GetCurRank(), rank);

  // Bob's list still names the old holder, so the first try is refused and costs him no rank. The
  // second finds the player there, which shows that the list was renewed.
  Climb(bob, 1);
  EXPECT_THAT(bob.TakePrompts(), ElementsAre("ladder_rival_out_of_date"));
  Climb(bob, 1);
  EXPECT_EQ(bob.mirrors().ladder->GetChallengingRivalInfo()->user_id, player.user_id());
  EXPECT_EQ(bob.mirrors().ladder->GetCurRank(), rank);
  player.Send(pb::LadderTopTen{});
  // The loser gets the winner's former rank, 602, which Bob had as the second to join.
  EXPECT_EQ(ladder.GetCurRank(), 602);
}

// Paid by mail, for the rank held as the day began, and not while the pay-out runs.
TEST_F(Duels, TheLadderPaysEachDayForTheRankWithWhichItBegan) {
  rig::Player& bob = Join();
  Give(bob, {Feature(rules::PERMANENT_MARK::ladder), Might()});
  bob.mirrors().ladder->Query();
  world.Settle();
  // A rank is kept in two places, the ladder's holders and the climber's own record, and both must
  // agree. The old rank is read and erased before the new one is set, or its entry would stay
  // behind.
  const auto place = [&](rig::Player& whom, int rank) {
    whom.SetUp([&](server::Context& context) {
      auto& holders = *context.records().Edit<state::Ladder>("ladder").mutable_holders();
      holders.erase(context.Get<state::Climber>().rank());
      holders[rank] = whom.user_id();
      context.Edit<state::Climber>().set_rank(rank);
    });
  };
  place(player, 500);
  place(bob, 501);
  // Adds up param2 of each attachment whatever its type, so it gives medals only while the mailbox
  // holds no other gifts.
  const auto medals_by_mail = [](rig::Player& whose) {
    int64_t medals = 0;
    whose.SetUp([&](server::Context& context) {
      for (const auto& mail : context.Get<state::Mailbox>().mails()) {
        for (const pb::RewardInfo& attachment : mail.attachments()) medals += attachment.param2();
      }
    });
    return medals;
  };

  int64_t now = 0;
  player.SetUp([&](server::Context& context) { now = context.now(); });
  // Lands one second into the next day, when the pay-out is running; the 300 seconds passed
  // further on bring the ladder out of it.
  Pass(static_cast<double>(server::StartOfDay(server::DayOf(now) + 1) - now + 1));
  Climb(bob, 1);
  EXPECT_THAT(bob.TakePrompts(), ElementsAre("ladder_is_giving_reward"));
  EXPECT_EQ(bob.mirrors().ladder->challenge_num(), 10);

  Pass(300);
  bob.SetUp([&](server::Context& context) {
    (*context.Edit<state::Climber>().mutable_offered())[500] = player.user_id();
  });
  // The ranks change hands before the mail is looked at. The player now stands at 501 and Bob at
  // 500, yet each must have been paid for the rank held at midnight.
  EXPECT_TRUE(bob.Ask<pb::ChallengeLadderRet>(Message<pb::ChallengeLadder>("rank: 500")).is_winner());
  player.Send(pb::QueryLadderInfo{});
  EXPECT_EQ(ladder.GetCurRank(), 501);
  EXPECT_EQ(medals_by_mail(player), rules::LadderRewardOf(500));
  EXPECT_EQ(medals_by_mail(bob), rules::LadderRewardOf(501));
  // Pins the amount, so that the comparisons above cannot pass with nothing paid.
  EXPECT_EQ(rules::LadderRewardOf(500), 2);
}

}  // namespace
}  // namespace game
