/*
 * Plays the mine's side features by touch: ore tips, golems, TNT, the refresh, quarry projects,
 * tools and purchases. Each fixture plants cells and grants rewards on the server before the mine
 * loads, so the client meets them as ordinary map data. The tests then tap, and compare three
 * things: the requests seen on the wire, the client's mirrors, and what the screen shows. Many
 * taps use fixed screen points instead of node names, so moving a button or the camera's starting
 * place breaks them.
 */
#include "engine/widget/button.h"
#include "logic/adventure.h"
#include "logic/battle_room_event.h"
#include "logic/resource.h"
#include "mine_test.h"
#include "scene/battle/replay_room.h"
#include "scene/world/world_scene.h"
#include "ui/mining/mining_screens.h"

namespace game {
namespace {

using testing::HasSubstr;

// Planted cells are written as x,y,type, each closed by a bar: "1,1,27|" puts the golem at (1, 1).
struct Gems : MineTest {
  // Two diamonds, one of them sterling, and a green gem; a golem beside the tunnel.
  Gems() : MineTest("4,4,23|-5,5,24|2,3,21|1,1,27|", {MakeReward(REWARD_TYPE::leader_bp, 500'000'000)}) {}
};

TEST_F(Gems, TipsCountTheRichOresInTheirOrderAndVisitTheirBlocksInTurn) {
  EXPECT_EQ(player.Find<engine::Text>("res_tip_1/value").string(), "2");
  EXPECT_EQ(player.Find<engine::Image>("res_tip_1/icon").picture(), "icon/resource/diamond.png");
  EXPECT_EQ(player.Find<engine::Image>("res_tip_2/icon").picture(), "icon/resource/emerald.png");
  EXPECT_FALSE(player.FindShown("res_tip_3"));
  EXPECT_EQ(player.Find<engine::Text>("golem_tip/value").string(), "1");

  // In the order in which they became known, and round again.
  const std::vector<rules::Block>& diamonds = mining.block_coordinates().at(BlockTip::diamond);
  ASSERT_EQ(diamonds.size(), 2);
  // Two diamonds and three taps: the last tap must wrap round to the first.
  for (const size_t visit : {0, 1, 0}) {
    player.Tap("res_tip_1");
    const Cell cell = diamonds[visit].cell;
    EXPECT_EQ(player.Find<engine::Text>("coordinate").string(), Named(cell));
    // Each visit moves the camera until the cell's column stands at x = 320.
    EXPECT_FLOAT_EQ(mine().CellToScreen(cell).x, 320);
  }
}

TEST_F(Gems, TheGolemWarningShakesThePickaxeBoxAndLeavesItStraightWhenItEnds) {
  auto& pickaxe = player.Find<engine::Node>("pickaxe_bg");
  // The first dig's reply tells of the golem; the next dig's request plays the warning.
  player.Tap({155, 400});
  AwaitDig();
  // The first golem raises a lesson over the mine, which has to be finished before the next tap
  // can reach the map.
  rig::SitThroughLesson(player);
  // This tap collects the ore just dug at (-3, 3); until that is done, another dig is refused.
  player.Tap({155, 400});
  ASSERT_EQ(mining.golem_num(), 1);
  player.Tap({155, 452});
  // Caught in the middle of the shake. The longer run below lets it end, when the rotation must be
  // back at exactly zero and not merely near it.
  world.Run(0.15);
  EXPECT_NE(pickaxe.rotation(), 0);
  world.Run(2);
  EXPECT_EQ(pickaxe.rotation(), 0);
  EXPECT_EQ(pickaxe.color(), engine::kWhite);
  EXPECT_EQ(player.Find<engine::Node>("golem_tip").rotation(), 0);
}

TEST_F(Gems, AGolemIsMetFromItsCellAndLeavesATunnelWhenBeaten) {
  // Watch must come before the taps, and the result is kept by reference, because the list grows
  // as events arrive.
  const auto& panels = player.Watch<event::ShowWorldSubPanel>();
  const auto& battles = player.Watch<event::ShowBattleRoom>();
  TapCell({1, 1});
  ASSERT_EQ(player.wire().Seen<pb::QueryGolemInfo>().size(), 1);
  ASSERT_FALSE(panels.empty());
  EXPECT_EQ(panels.back().panel.name(), "event_panel");
  // The event box offers the fight.
  player.Tap("confirm_btn");
  ASSERT_EQ(battles.size(), 1);
  // The result is known as soon as the room opens, before the replay has been played.
  EXPECT_TRUE(battles.back().is_winner);
  const auto& scene = dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene());
  auto& room = dynamic_cast<ReplayRoom&>(*scene.battle_room());
  // The replay runs until it allows leaving; the tap below closes the room only after that.
  world.RunUntil([&] { return room.ui_root().can_leave_battle(); }, 600);
  player.Tap({320, 568});
  EXPECT_FALSE(room.IsVisible());
  EXPECT_EQ(mining.GetBlockType(1, 1), BLOCK_TYPE::empty);
  EXPECT_FALSE(player.FindShown("golem_tip"));
  EXPECT_TRUE(mine().IsVisible());
}

struct Titan : MineTest {
  Titan() : MineTest("-1,1,25|", {MakeReward(REWARD_TYPE::pickaxe_level, 5), MakeReward(RESOURCE_TYPE::tnt, 9)}) {}
};

TEST_F(Titan, ALongDigOffersTntAtTheCostOfTheBlockBeingDug) {
  // The price comes from the block table, so a change of balance doesn't break the test as long as
  // the granted TNT covers it.
  const int tnt = tables().Block(BLOCK_TYPE::titan_iron).tnt_count;
  const int64_t tnt_before = Held(RESOURCE_TYPE::tnt);
  // So long a dig asks first.
  TapCell({-1, 1});
  EXPECT_TRUE(Dug().empty());
  player.Tap("msgbox/confirm_btn");
  ASSERT_EQ(Dug().size(), 1);
  player.Tap("use_tnt");
  EXPECT_THAT(player.Find<engine::Text>("box/desc").string(), HasSubstr(std::to_string(tnt)));
  // The confirm button of the TNT box. The same point confirms the slot unlock and the purple
  // rock's blast in the tests below.
  player.Tap({435, 456});
  EXPECT_EQ(player.wire().Seen<pb::UseTnt>().size(), 1);
  EXPECT_EQ(Held(RESOURCE_TYPE::tnt), tnt_before - tnt);
  EXPECT_LE(mining.GetDigTime().left, 0);
  // The ore waits in its box, without the timer.
  EXPECT_TRUE(player.FindShown("selection_box"));
  EXPECT_FALSE(player.FindShown("use_tnt"));
  // The blast ends the dig but doesn't collect; this second tap on the cell brings the ore in.
  TapCell({-1, 1});
  EXPECT_GT(Held(RESOURCE_TYPE::titan_iron), 0);
}

struct Renewal : MineTest {
  Renewal() : MineTest("1,1,27|") {}
};

TEST_F(Renewal, TheRefreshBoxReplacesTheMineAndTheButtonThenCountsDown) {
  EXPECT_TRUE(player.FindShown("golem_tip"));
  player.Tap("refresh_btn");
  player.Tap("cancel_btn");
  EXPECT_TRUE(player.wire().Seen<pb::RefreshMiningArea>().empty());
  player.Tap("refresh_btn");
  player.Tap("confirm_btn");
  EXPECT_EQ(player.wire().Seen<pb::RefreshMiningArea>().size(), 1);
  EXPECT_FALSE(player.FindShown("confirm_btn"));
  // The planted golem stood here, so soil shows that the whole map was replaced and not just the
  // tip hidden.
  EXPECT_EQ(mining.GetBlockType(1, 1), BLOCK_TYPE::soil);
  // The new mine has no golem in sight, and its tip goes.
  EXPECT_FALSE(player.FindShown("golem_tip"));
  world.Step();
  auto& button = player.Find<engine::Node>("refresh_btn");
  // Hours may have any number of digits; minutes and seconds are padded to two.
  EXPECT_THAT(player.Find<engine::Button>("refresh_btn").title().string(),
              testing::MatchesRegex("[0-9]+:[0-9][0-9]:[0-9][0-9]"));
  EXPECT_FLOAT_EQ(button.size().width, 120);
  // During the countdown the button answers with a prompt and opens no box.
  player.Tap("refresh_btn");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mining_cant_refresh_area"));
  EXPECT_FALSE(player.FindShown("confirm_btn"));
}

TEST_F(MineTest, AQuarryProjectRunsFromTheLessonsButtonsToItsClaim) {
  const auto& panels = player.Watch<event::ShowWorldSubPanel>();
  player.Tap({482, 191});
  ASSERT_TRUE(player.FindShown("new_project_btn"));
  // Opens the project box from the first slot; the next tap starts the project chosen there.
  player.Tap({486, 835});
  player.Tap({449, 267});
  ASSERT_EQ(player.wire().Seen<pb::AddMiningProject>().size(), 1);
  EXPECT_EQ(player.wire().Seen<pb::AddMiningProject>().back().id(), 1);
  EXPECT_EQ(player.Find<engine::Text>("time").string(), "1:00:00");
  EXPECT_FALSE(player.FindShown("finish_btn"));
  // One second more than the hour shown above, so the project is surely over.
  world.Skip(3601);
  world.Settle();
  player.Tap("finish_btn");
  EXPECT_EQ(player.wire().Seen<pb::GetMiningProjectReward>().size(), 1);
  EXPECT_EQ(panels.back().panel.name(), "reward_panel");
  EXPECT_TRUE(player.FindShown("new_project_btn"));
}

TEST_F(MineTest, TheOreBagUsesToolsFromTheRowsTheLessonsPress) {
  // This grant reaches the server after the mine was loaded, so the client asks for its base info
  // again before the bag is opened.
  player.SetUp([](server::Context& context) {
    server::Grant(context, rules::REWARD_SOURCE::game_master, {MakeReward(RESOURCE_TYPE::ultimate_tool, 1)});
  });
  player.Send(pb::QueryUserBaseInfo{});
  player.Tap({159, 1022});
  // Each tool row's amount icon stands at the same place in its row.
  for (const char* row : {"tool1", "tool2", "tool3", "tool4", "tool5"}) {
    EXPECT_EQ(player.Find(std::string(row) + "/bg").position(), engine::Vec2(75, 90)) << row;
  }
  player.Tap({512, 684});
  ASSERT_EQ(player.wire().Seen<pb::UseMiningTool>().size(), 1);
  EXPECT_EQ(player.wire().Seen<pb::UseMiningTool>().back().resource_id(), NumberOf(RESOURCE_TYPE::ultimate_tool));
  // Five boxes of fewer held: the shortage is told and nothing is sent.
  ASSERT_GT(Held(RESOURCE_TYPE::junior_tool), 0);
  // Between one and four held: too few for the five-box button, yet enough for the single one that
  // is pressed afterwards.
  ASSERT_LT(Held(RESOURCE_TYPE::junior_tool), 5);
  player.Tap("tool2/use2_btn");
  EXPECT_EQ(player.wire().Seen<pb::UseMiningTool>().size(), 1);
  EXPECT_THAT(player.TakePrompts(), ElementsAre(HasSubstr("not_enough")));
  player.Tap("tool2/use1_btn");
  EXPECT_EQ(player.wire().Seen<pb::UseMiningTool>().size(), 2);
  EXPECT_TRUE(player.FindShown("reward_panel") || player.FindShown("mask"));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct Quarry : MineTest {
  Quarry() : MineTest("", {MakeReward(RESOURCE_TYPE::soul_chip, 600), MakeReward(REWARD_TYPE::pickaxe_count, 60)}) {
    player.Tap({482, 191});
  }
  // The slots share one node name and differ only by tag, counted from one. A missing slot throws,
  // so the returned reference is always bound to a node.
  engine::Node& Slot(int k) {
    engine::Node* found = nullptr;
    player.scene_manager().RunningScene()->ForEachNode([&](engine::Node& node) {
      if (node.name() == "project_template" && node.tag() == k) found = &node;
    });
    if (found == nullptr) throw engine::Error("no slot " + std::to_string(k));
    return *found;
  }
  bool Shows(int k, std::string_view group) { return Slot(k).Find(group).IsShown(); }
  // Presses 250 points left of the slot's centre and keeps the finger down until Lift, which
  // cancels the touch so that it doesn't count as a tap.
  void Hold(int k) { player.engine().input().BeginTouch(5, Slot(k).WorldBounds().center() - engine::Vec2(250, 0)); }
  void Lift() { player.engine().input().CancelTouches(); }
};

TEST_F(Quarry, ASecondSlotQueuesAProjectThatWaitsAndThenCountsDownFromItsWholeTime) {
  EXPECT_TRUE(Shows(2, "lock"));
  player.Tap(Slot(2).Find("unlock_btn").WorldBounds().center());
  player.Tap({435, 456});
  EXPECT_TRUE(Shows(2, "empty"));
  EXPECT_TRUE(Shows(5, "lock"));

  // A short project, then one twice as long behind it.
  player.Tap({486, 835});
  player.Tap({449, 267});
  player.Tap(Slot(2).Find("new_project_btn").WorldBounds().center());
  player.Tap(player.Find("time2").WorldBounds().center());
  player.Tap({449, 267});
  EXPECT_THAT(player.wire().Seen<pb::AddMiningProject>(), testing::SizeIs(2));
  EXPECT_TRUE(Slot(2).Find("waiting").IsShown());
  EXPECT_FALSE(Slot(2).Find("time").IsShown());

  // Exactly the first project's hour. Had the second one been running since it was queued, it
  // would now show 1:00:00 instead of its full two hours.
  world.Skip(3600);
  world.Step();
  world.Step();
  EXPECT_TRUE(Slot(1).Find("finish_btn").IsShown());
  EXPECT_FALSE(Slot(2).Find("waiting").IsShown());
  EXPECT_EQ(Slot(2).Find<engine::Text>("time").string(), "2:00:00");
}

TEST_F(Quarry, HoldingASlotExplainsItsProjectAndOnlyThen) {
  // The slot is still empty, so there is nothing to explain; the third slot below has no project
  // either.
  Hold(1);
  EXPECT_FALSE(player.FindShown("explain"));
  Lift();
  player.Tap({486, 835});
  player.Tap({449, 267});
  Hold(1);
  ASSERT_TRUE(player.FindShown("explain"));
  EXPECT_TRUE(player.FindShown("get_ore3"));
  EXPECT_THAT(player.Find<engine::Text>("explain/output").string(), HasSubstr("15"));
  EXPECT_EQ(player.Find("explain").position(), Slot(1).position()) << "at the held slot";
  Lift();
  EXPECT_FALSE(player.FindShown("explain"));
  Hold(3);
  EXPECT_FALSE(player.FindShown("explain"));
  Lift();
}

TEST_F(Quarry, TheProjectBoxStartsAtTheFirstTierAndColoursWhatThePlayerLacks) {
  const engine::Color green{161, 224, 27};
  const engine::Color red{248, 127, 38};
  player.Tap({486, 835});
  EXPECT_EQ(player.Find<engine::Text>("depth1/depth").text_color(), green);
  EXPECT_EQ(player.Find<engine::Text>("depth2/depth").text_color(), red);
  EXPECT_EQ(player.Find<engine::Text>("tnt_cost/num").text_color(), green);
  player.Tap(player.Find("time3").WorldBounds().center());
  // Choosing a tier sets the duration back to the first. With three durations to a tier, that is
  // row (3 - 1) * 3 + 1 = 7; had the third duration stayed, it would be row 9.
  player.Tap(player.Find("depth3").WorldBounds().center());
  // The third tier at its first duration, which TNT pays for too.
  EXPECT_EQ(player.Find<engine::Text>("project_name").string(), tables().mining_quarry_config.At(7).name);
  EXPECT_EQ(player.Find<engine::Text>("tnt_cost/num").string(), std::to_string(Held(RESOURCE_TYPE::tnt)) + "/1");
  // Too shallow: the box stays, and says how deep the project asks for.
  player.Tap({449, 267});
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mining_lack_depth"));
  EXPECT_TRUE(player.FindShown("depth3"));
  player.Tap("cancel_btn");
  // Opening the box again forgets the earlier choice and starts from row 1.
  player.Tap({486, 835});
  EXPECT_EQ(player.Find<engine::Text>("project_name").string(), tables().mining_quarry_config.At(1).name);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct PurpleRock : MineTest {
  PurpleRock() : MineTest("-1,1,20|", {MakeReward(RESOURCE_TYPE::tnt, 60)}) {}
};

TEST_F(PurpleRock, IsBlastedAfterTheConfirmBoxWhateverThePickaxe) {
  const int tnt = tables().Block(BLOCK_TYPE::rock_purple_gold).tnt_count;
  const int64_t before = Held(RESOURCE_TYPE::tnt);
  const auto& panels = player.Watch<event::ShowWorldSubPanel>();
  // Unlike titan iron, where TNT shortens a dig already running, this rock asks for TNT at the
  // first tap. Nothing is sent until the box is confirmed; then the one dig request pays the TNT,
  // empties the cell and shows the reward, with no collecting tap.
  TapCell({-1, 1});
  EXPECT_TRUE(Dug().empty());
  EXPECT_THAT(player.Find<engine::Text>("box/desc").string(), HasSubstr(std::to_string(tnt)));
  player.Tap({435, 456});
  EXPECT_THAT(Dug(), ElementsAre(Cell{-1, 1}));
  EXPECT_EQ(Held(RESOURCE_TYPE::tnt), before - tnt);
  EXPECT_EQ(mining.GetBlockType(-1, 1), BLOCK_TYPE::empty);
  EXPECT_EQ(panels.back().panel.name(), "reward_panel");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(Gems, TheFirstGolemFoundRaisesItsLessonOnce) {
  const auto& lessons = player.Watch<event::TriggerNoviceGuide>();
  player.Tap({155, 400});
  ASSERT_EQ(mining.golem_num(), 1);
  ASSERT_EQ(lessons.size(), 1);
  EXPECT_EQ(lessons.back().type, client_constants::NOVICE_TRIGGER_TYPE::first_discover_golem);
  // The flag is already down again once the lesson has been raised.
  EXPECT_FALSE(mining.is_discover_golem());
  const auto& world_scene = dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene());
  EXPECT_TRUE(world_scene.novice()->IsVisible()) << "the golem's lesson plays over the mine";
  rig::SitThroughLesson(player);
  AwaitDig();
  // Collects the first vein so that the next tap can dig the one below. That second dig must not
  // raise the lesson again.
  player.Tap({155, 400});
  player.Tap({155, 452});
  EXPECT_EQ(Dug().size(), 2);
  EXPECT_EQ(lessons.size(), 1);
}

struct Wealthy : MineTest {
  Wealthy() : MineTest("", {MakeReward(RESOURCE_TYPE::blood_diamond, 100'000)}) {}
};

TEST_F(Wealthy, TheTntAndToolButtonsBuyInTheStoreAndTheRowsShowWhatWasBought) {
  const auto& panels = player.Watch<event::ShowWorldSubPanel>();
  const int64_t tnt = Held(RESOURCE_TYPE::tnt);
  // Both the TNT counter and its buy button lead to the same box, and each round buys one, hence
  // the two more expected below.
  for (const char* button : {"tnt_bg", "tnt_buy_btn"}) {
    player.Tap(button);
    ASSERT_FALSE(panels.empty());
    EXPECT_EQ(panels.back().panel.name(), "store_msgbox") << button;
    player.Tap("confirm_btn");
  }
  EXPECT_EQ(Held(RESOURCE_TYPE::tnt), tnt + 2);
  EXPECT_EQ(player.Find<engine::Text>("tnt_bg/num").string(), "x " + std::to_string(tnt + 2));

  // With none held, the tool's one button buys it; once bought, it uses one and use-five shows.
  player.Tap("pickaxe_bg");
  // The row's first button buys only while none are held, so the rest of the test depends on this.
  ASSERT_EQ(Held(RESOURCE_TYPE::senior_tool), 0);
  EXPECT_FALSE(player.FindShown("tool4/use2_btn"));
  player.Tap("tool4/use1_btn");
  EXPECT_EQ(panels.back().panel.name(), "store_msgbox");
  player.Tap("confirm_btn");
  EXPECT_EQ(Held(RESOURCE_TYPE::senior_tool), 1);
  EXPECT_TRUE(player.FindShown("tool4/use2_btn"));
  EXPECT_TRUE(player.wire().Seen<pb::UseMiningTool>().empty());
  player.Tap("tool4/use1_btn");
  EXPECT_EQ(player.wire().Seen<pb::UseMiningTool>().size(), 1);
}

}  // namespace
}  // namespace game
