/*
 * Takes a player through mazes, their timed events, the boxes found on the way and the rewards
 * that open new areas. An attempt runs from StartExplore through the event's time to SolveEvent,
 * and a battle's result is announced to the client when the battle's callback is run. Many tests
 * compare what the mirrors work out by themselves with what they hold after Requery, which fills
 * them again from the server. Others set the server's state, or forge messages to the client, to
 * reach one side's checks without the other's.
 */
#include "rules/mazes.h"

#include "adventure_test.h"
#include "logic/bag.h"
#include "logic/reward.h"
#include "logic/store.h"
#include "logic/troop.h"
#include "protocol/bag.pb.h"
#include "server/adventure/attempts.h"
#include "server/adventure/mazes.h"
#include "server/state/player.pb.h"
#include "server/wallet.h"

namespace game {
namespace {

using Status = Adventure::EventStatus;

class Mazes : public AdventureTest {
 protected:
  // Explores the current maze until its event is due and then tries it once. The two extra seconds
  // keep rounding from leaving the event still under way. The battle's callback is left to the
  // caller.
  void Attempt() {
    adventure.StartExplore();
    Pass(adventure.cur_maze_template_info()->event_time + 2);
    adventure.SolveEvent(adventure.cur_maze_template_info()->event_id);
    world.Settle();
  }
  // The maze is unlocked on the server alone and entered by a raw message, since the mirror does
  // not know it yet. The server may still refuse the entry, so a caller that depends on it has to
  // look at the prompts or the current maze.
  void JumpTo(int maze_id) {
    player.SetUp([&](server::Context& context) { UnlockMaze(context, maze_id); });
    player.Send(Message<pb::EnterAdventureMaze>("maze_id: " + std::to_string(maze_id)));
  }
};

TEST_F(Mazes, TheFirstIsWonByTheLeaderAlone) {
  // Watched before the attempt, so that a result announced too early would be seen.
  const auto& results = player.Watch<event::SolveEventResult>();
  Attempt();
  ASSERT_EQ(battles.size(), 1);
  EXPECT_TRUE(battles[0].is_winner);
  EXPECT_THAT(player.wire().LastBatchNames(), ElementsAre("reward_info_list", "unlock_new_adventure_maze",
                                                          "update_carnival_info_ret", "solve_adventure_event_ret"));
  EXPECT_TRUE(adventure.can_enter_next_maze());
  // The win is already known to the mirror, but the result waits for the battle's callback.
  EXPECT_THAT(results, IsEmpty());
  battles[0].callback();
  EXPECT_TRUE(results.at(0).is_finish);
  // Solving does not leave the maze, so the same event can be asked for again and must be refused.
  EXPECT_EQ(player.Ask<pb::SolveAdventureEventRet>(Message<pb::SolveAdventureEvent>("event_id: 1000001")).result(),
            "already_solved");
}

// Strong and rich enough to win each attempt, the player clears the mazes one after another, and
// what each clearing opens is compared with the rules.
TEST_F(Mazes, ClearingThemOpensFeaturesPlacesAndDifficulties) {
  Give(player, {Might(), MakeReward(RESOURCE_TYPE::gold_coin, 10'000'000)});
  while (adventure.cur_maze_id() <= 100046) {
    const int maze_id = adventure.cur_maze_id();
    Attempt();
    ASSERT_TRUE(adventure.IsMazeClear(maze_id)) << maze_id;
    for (const auto mark : rules::AllOf<rules::PERMANENT_MARK>()) {
      // A mark that no maze opens is passed over. For the others the comparison works both ways:
      // one opened by maze 100010 must be shut after 100009 and open after 100010.
      if (const auto opener = OPEN_PERMANENT_MARK_MAZE(mark)) {
        ASSERT_EQ(player.mirrors().user->GetPermanentMark(mark), maze_id >= *opener);
      }
    }
    ASSERT_EQ(adventure.IsDifficultyUnlocked(1, rules::AREA_DIFFICULTY_LEVEL::normal), maze_id >= 100035);
    adventure.EnterNextMaze();
    world.Settle();
    ASSERT_EQ(adventure.cur_maze_id(), maze_id + 1);
  }
  EXPECT_EQ(player.mirrors().troop->GetFormationCapacity(), 17);
  // From here on the answers come from a fresh query, so they show what the server holds and not
  // what the mirror gathered on the way.
  Requery(player);
  EXPECT_TRUE(adventure.IsAreaUnlocked(10));
  EXPECT_FALSE(adventure.IsAreaUnlocked(11));
  // Every area crossed by maze 35, where the lesson after it presses the Normal tab; the ones past it open one
  // by one.
  for (int area = 1; area <= 7; ++area)
    EXPECT_TRUE(adventure.IsDifficultyUnlocked(area, rules::AREA_DIFFICULTY_LEVEL::normal)) << area;
  EXPECT_FALSE(adventure.IsDifficultyUnlocked(8, rules::AREA_DIFFICULTY_LEVEL::normal));
}

TEST_F(Mazes, TheServerRepeatsTheChecks) {
  // Unlocked but refused, because this maze asks for more battle points than a new player has.
  JumpTo(100026);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("adventure_maze_bp_limit"));
  player.Send(Message<pb::EnterAdventureMaze>("maze_id: 100002"));
  // Maze 100002 was not unlocked by the jump to a later one, so the player is still in the first.
  EXPECT_EQ(adventure.cur_maze_id(), 100001);
  JumpTo(100027);
  // Sent right after entering, before the event's time has run.
  player.Send(Message<pb::SolveAdventureEvent>("event_id: 1000027"));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("adventure_event_is_exploring"));

  // An attempt's own checks, each reached with the first maze's time run out and each setting that the next one
  // keeps, since the server makes them in this order.
  player.Send(Message<pb::EnterAdventureMaze>("maze_id: 100001"));
  adventure.StartExplore();
  // Long enough for the first maze's event to be due, so that the cases below are not refused as
  // still exploring.
  Pass(5);
  const struct {
    const char* request;
    std::function<void(server::Context&)> set_up;
    const char* result;
  } kCases[] = {
      {"event_id: 1000002", {}, "event_not_exist"},
      {"event_id: 1000001",
       [](server::Context& context) {
         (*context.Edit<state::Attempts>().mutable_cool_down_end())[1000001] = context.now() + 60;
       },
       "event_in_cd"},
      {"event_id: 1000001",
       [](server::Context& context) {
         // Three items are enough to leave a new player's bag short of the room an event needs.
         // The cool down is still set, so this answer also shows that the bag is looked at before
         // it.
         auto& bag = context.Edit<state::Bag>();
         for (int item = 0; item < 3; ++item) bag.add_items()->set_template_id(1000004);
       },
       "bag_full"},
  };
  for (const auto& [request, set_up, result] : kCases) {
    // The first case has no setting, and calling an empty function would throw.
    if (set_up) player.SetUp(set_up);
    player.Send(pb::QueryUserBaseInfo{});  // The maze's time is brought up to date first.
    const std::string before = ServerState();
    EXPECT_EQ(player.Ask<pb::SolveAdventureEventRet>(Message<pb::SolveAdventureEvent>(request)).result(), result);
    EXPECT_EQ(ServerState(), before) << result;
  }
  // Out of every maze, there are no boxes to open.
  ExpectRefusals({{"[pb.open_box] {}", "adventure_open_box_failure", "failure"}});
}

// Too few free places in the bag keep an event back before anything is asked, with the words already written.
TEST_F(Mazes, ABagWithFewerThanFiveFreePlacesKeepsTheEventBack) {
  // Forged to the client alone, so the server's bag is unchanged and the refusal has to be the
  // mirror's own.
  player.wire().Forge(Message<pb::QueryBagInfoRet>("level: 1 max_count: 4"));
  ASSERT_EQ(player.mirrors().bag->GetSpaceCount(), 4);
  adventure.StartExplore();
  Pass(adventure.cur_maze_template_info()->event_time + 2);
  // Clears the requests made so far, so that the last check speaks of SolveEvent alone.
  player.wire().ForgetTraffic();
  EXPECT_FALSE(adventure.SolveEvent(adventure.cur_maze_template_info()->event_id));
  EXPECT_THAT(player.TakePrompts(), ElementsAre(player.services().i18n.Format("bag_full_num", {5})));
  EXPECT_THAT(player.wire().requests(), IsEmpty());
}

// A price of 500 would be 500 at the first try and 1,000 after one loss. The losses are forgotten
// when the period ends, in the mirror and on the server alike.
TEST_F(Mazes, EachLossDoublesThePriceUntilTheNextPeriod) {
  JumpTo(100100);
  const rules::EventRow& row = tables().event_config.At(1000100);
  // A hundred times the price, so that the attempts cannot fail for want of coins.
  Give(player, {MakeReward(RESOURCE_TYPE::gold_coin, 100 * row.need_num.at(0))});
  Attempt();
  EXPECT_FALSE(battles.at(0).is_winner);
  EXPECT_FALSE(adventure.SolveEvent(row.ID));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("adventure_event_is_in_cd"));

  // The rest after a loss must be over first, or the second attempt would be refused and cost
  // nothing.
  Pass(row.fail_cd);
  Requery(player);
  const int64_t before = Amount(RESOURCE_TYPE::gold_coin);
  adventure.SolveEvent(row.ID);
  world.Settle();
  // Exploring goes on earning coins between the two readings, so up to two portions of income are
  // allowed for.
  EXPECT_NEAR(before - Amount(RESOURCE_TYPE::gold_coin), 2 * row.need_num[0],
              2 * adventure.income_info()->gold_coin);

  const int left = adventure.CheckEventResetMark();
  EXPECT_EQ(adventure.GetEventFailTime(row.ID), 2);
  // One second past the end of the period starts the next one, which again runs for six hours.
  Pass(left + 1);
  EXPECT_NEAR(adventure.CheckEventResetMark(), 6 * 3600, 3);
  EXPECT_EQ(adventure.GetEventFailTime(row.ID), 0);
  Requery(player);
  EXPECT_EQ(adventure.GetEventFailTime(row.ID), 0);
}

TEST_F(Mazes, TheClockKeepsStepWithTheServer) {
  const int64_t before = Amount(RESOURCE_TYPE::exp);
  Pass(0.6);
  EXPECT_EQ(Amount(RESOURCE_TYPE::exp), before);
  Pass(2.5);
  EXPECT_EQ(Amount(RESOURCE_TYPE::exp), before + 6);
  EXPECT_EQ(adventure.GetCurMazeInfo()->box_num, 1);
  Pass(7200);
  EXPECT_EQ(adventure.GetCurMazeInfo()->box_num, 3);
  // Read before the query, so that the mirror's own count can be compared with the server's, give
  // or take a few seconds of income.
  const int64_t counted = Amount(RESOURCE_TYPE::exp);
  const double box_left = adventure.GetBoxRemainTime().left;
  Requery(player);
  EXPECT_NEAR(Amount(RESOURCE_TYPE::exp), counted, 6);
  EXPECT_NEAR(adventure.GetBoxRemainTime().left, box_left, 3);
  EXPECT_EQ(adventure.maze_event_status(), Status::explored_but_not_solve);

  Pass(30'000);
  EXPECT_EQ(adventure.GetBoxRemainTime().full, 1);
  const auto& shown = player.Watch<event::ShowMazeBox>();
  // Both calls are made before anything settles. The first opens all the boxes at once, so the
  // second finds none and is refused.
  for (int i = 0; i < 2; ++i) adventure.OpenBox();
  world.Settle();
  EXPECT_EQ(shown.at(0).open_box_num, adventure.max_box_num());
  EXPECT_EQ(adventure.GetCurMazeInfo()->box_num, 0);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("adventure_open_box_failure"));
}

TEST_F(Mazes, AnAreaRewardOpensItsFirstMazeAndABoxIsOpenedWhereItIsGiven) {
  const auto& unlocked = player.Watch<event::UnlockNewAdventureMaze>();
  // Area 3 names no difficulty and opens as easy, area 1 is already held, and area 4 is given with
  // normal.
  Give(player, {MakeReward(REWARD_TYPE::area, 3), MakeReward(REWARD_TYPE::area, 1),
                MakeReward(REWARD_TYPE::area, 4, NumberOf(rules::AREA_DIFFICULTY_LEVEL::normal)),
                MakeReward(REWARD_TYPE::box, 60000004, 2)});
  EXPECT_TRUE(adventure.IsDifficultyUnlocked(3, rules::AREA_DIFFICULTY_LEVEL::easy));
  EXPECT_TRUE(adventure.IsMazeNew(
      tables().area_info_config.At(3).FindMaze(rules::AREA_DIFFICULTY_LEVEL::easy, rules::MAZE_TYPE::exp)->ID));
  EXPECT_TRUE(adventure.IsDifficultyUnlocked(4, rules::AREA_DIFFICULTY_LEVEL::normal));
  // Opening a later area does not open the ones before it.
  EXPECT_FALSE(adventure.IsAreaUnlocked(2));
  EXPECT_EQ(unlocked.size(), 2);
  // The held first area is left out, and the box is listed as what it held.
  using Entry = RewardInfo;
  // The two boxes are opened one by one, each into 2 medals and 20 soul chips, and are not added
  // together in the list.
  EXPECT_THAT(player.mirrors().reward->GetRewardInfoList()->entries,
              ElementsAre(testing::Field(&Entry::reward_type, REWARD_TYPE::area),
                          testing::Field(&Entry::reward_type, REWARD_TYPE::area),
                          Entry{.param1 = NumberOf(RESOURCE_TYPE::king_medal), .param2 = 2},
                          Entry{.param1 = NumberOf(RESOURCE_TYPE::soul_chip), .param2 = 20},
                          Entry{.param1 = NumberOf(RESOURCE_TYPE::king_medal), .param2 = 2},
                          Entry{.param1 = NumberOf(RESOURCE_TYPE::soul_chip), .param2 = 20}));
  EXPECT_EQ(Amount(RESOURCE_TYPE::king_medal), 4);

  // A box of a group that does not exist is no gift at all.
  player.SetUp([](server::Context& context) {
    // A sound reward stands first, so a bad box later in the list must still bring the refusal.
    EXPECT_THROW(Grant(context, rules::REWARD_SOURCE::game_master,
                       {MakeReward(RESOURCE_TYPE::king_medal, 1), MakeReward(REWARD_TYPE::box, 5)}),
                 server::Refusal);
  });
}

// No maze of the game asks for an item yet, so the event is made here.
TEST_F(Mazes, AnItemEventTakesTheItemsItAsksFor) {
  constexpr int kSnack = 1000001;
  const rules::EventRow event{.ID = 1999999,
                              .event_type = rules::ADVENTURE_EVENT_TYPE::item,
                              .need_resource_id = {RESOURCE_TYPE::gold_coin},
                              .need_num = {2},
                              .need_item_id = kSnack};
  // Calls the server's attempt directly, as the made-up event is in no table and could not be
  // named in a request. A refusal is caught inside the callback and its word returned like any
  // other result.
  const auto attempt = [&] {
    std::string result;
    player.SetUp([&](server::Context& context) {
      pb::SolveAdventureEventRet outcome;
      try {
        AttemptEvent(context, event, outcome);
        result = outcome.result();
        EXPECT_EQ(outcome.battle_record_size(), 0);
      } catch (const server::Refusal& refusal) {
        result = refusal.result;
      }
    });
    return result;
  };
  // A larger bag, so that the number of snacks decides and not the room.
  player.SetUp([](server::Context& context) { context.Edit<state::Bag>().set_upgrades(3); });
  // One snack is too few for the two that are asked, and the refusal must take neither it nor the
  // coins. Two more make three, the event takes two, and one is left.
  Give(player, {MakeReward(REWARD_TYPE::item, kSnack, 1)});
  const std::string before = ServerState();
  EXPECT_EQ(attempt(), "not_enough_resource");
  EXPECT_EQ(ServerState(), before);
  Give(player, {MakeReward(REWARD_TYPE::item, kSnack, 2)});
  EXPECT_EQ(attempt(), "success");
  Requery(player);
  EXPECT_EQ(player.mirrors().bag->GetItemCount(kSnack), 1);
}

TEST_F(Mazes, ABoughtRackHoldsOneBoxMore) {
  Give(player, {MakeReward(RESOURCE_TYPE::blood_diamond, 1000)});
  const int boxes = adventure.max_box_num();
  const auto& shown = player.Watch<event::ShowMazeBox>();
  player.mirrors().store->BuyGoods(*player.mirrors().store->GetExploreGoodsIndex(), 2);
  world.Settle();
  EXPECT_EQ(adventure.max_box_num(), boxes + 2);
  EXPECT_TRUE(shown.at(0).is_open);
  // The first box is found in a frame of its own.
  Pass(1);
  // Far longer than the rack needs to fill, so the count stops at its limit, and the query after
  // it shows that the server stops at the same one.
  Pass(100'000);
  EXPECT_EQ(adventure.GetCurMazeInfo()->box_num, boxes + 2);
  Requery(player);
  EXPECT_EQ(adventure.max_box_num(), boxes + 2);
  EXPECT_EQ(adventure.GetCurMazeInfo()->box_num, boxes + 2);
}

// Neither maze 5 nor event 5 is in the client's tables. Though the replies say success, they must
// add no maze, move the player nowhere and show no battle.
TEST_F(Mazes, WhatTheClientLacksIsSkipped) {
  player.wire().Forge(Message<pb::UnlockNewAdventureMaze>("maze_info { id: 5 } is_unlock_difficulty: true"),
                      Message<pb::EnterAdventureMazeRet>("result: 'success' maze_id: 5"),
                      Message<pb::SolveAdventureEventRet>("result: 'success' event_id: 5 battle_record: 1"));
  world.Settle();
  EXPECT_EQ(adventure.GetMazeList().size(), 1);
  EXPECT_EQ(adventure.cur_maze_id(), 100001);
  EXPECT_THAT(battles, IsEmpty());
}

// Groups are named by number in several tables, where a wrong one would otherwise come to light
// when the reward is granted. A group of 0 stands for no reward and is let through.
TEST_F(Mazes, EveryRewardGroupThatIsNamedExists) {
  player.SetUp([](server::Context& context) {
    std::vector<int> groups;
    for (const auto& event : context.tables().event_config) {
      // Events with ids below this one are not gathered here.
      if (event.ID >= NumberOf(rules::MINING_EVENT_TYPE_ID::red_king)) groups.push_back(event.reward_id);
    }
    for (const auto& project : context.tables().mining_quarry_config) groups.push_back(project.reward_id);
    for (const auto& resource : context.tables().resource_config) groups.push_back(resource.reward_id);
    for (const auto& loot : context.data().Get<state::AdventureData>("adventure").box_loot())
      groups.push_back(loot.group());
    groups.push_back(context.data().Get<state::MiningData>("mining").purple_rock_group());
    for (const int group : groups) EXPECT_TRUE(group == 0 || HasGroup(context, group)) << group;
  });
}

}  // namespace
}  // namespace game
