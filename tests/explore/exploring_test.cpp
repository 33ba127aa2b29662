/*
 * Tests the exploring screen by touch and by the events and messages that reach it: its controls,
 * the way from maze to maze, the battle overlay, the earnings, the map layouts and the loot boxes.
 * Tests that need a later maze first change the state through SetUp or the rig helpers, then
 * compare what is shown with the config tables or the player's mirrors. Boxes builds on the common
 * fixture by unlocking the explore_box feature and reading the result box. Where a test claims
 * that nothing is sent, it has the wire forget its earlier traffic first.
 */
#include "engine/skeleton/skeleton.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "explore_test.h"
#include "logic/battle_room_event.h"
#include "logic/troop.h"
#include "protocol/adventure.pb.h"
#include "protocol/reward.pb.h"
#include "protocol/user.pb.h"
#include "rules/config_manager.h"
#include "server/adventure/mazes.h"
#include "server/rewards.h"
#include "ui/exploring/exploring_screens.h"
#include "ui/exploring/loot_result_panel.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Where the lessons press, blind: each control must be there, and be what a finger there meets.
TEST_F(ExploreTest, TheLessonsFindEveryControlWhereTheyPress) {
  // The event button is not shown until the maze is explored, so without this wait the first point
  // would have nothing to hit.
  rig::AwaitEvent(player);
  const struct {
    const char* control;
    engine::Vec2 touch;
  } kPoints[] = {
      {"explore/event_btn", rig::kEventButton},
      {"explore/levelup_btn", {543, 193}},
      {"explore/item_btn", rig::kOpenBoxes},
      {"explore/bag_btn", {106, 193}},
      {"loot_btn", {536, 300}},
      {"difficulty_panel/normal_btn", {440, 630}},
      {"difficulty_panel/hard_btn", {565, 630}},
      {"area", {121, 278}},
  };
  for (const auto& [control, touch] : kPoints) {
    auto& widget = Shown<engine::Widget>(control);
    // The point must fall on the control, and the control must also be at least 64 by 64, so that
    // a touch has some room around the point.
    EXPECT_TRUE(widget.HitTest(touch)) << control;
    EXPECT_GE(widget.WorldBounds().width, 64) << control;
    EXPECT_GE(widget.WorldBounds().height, 64) << control;
  }
  // The strip and the bar over it lie where the first lesson points.
  const engine::Rect strip = Shown("explore/clip_layer").WorldBounds();
  // Works out as 882 - 184 + 20 = 718: the strip has to begin at 718 or lower and reach up to 1000
  // or higher.
  EXPECT_LE(strip.y, 882 - 368 / 2 + 20);
  EXPECT_GE(strip.top(), 1000);
}

TEST_F(ExploreTest, APlayerExploresFightsAndMovesOnByTouch) {
  // Watching starts before the fight so that its event is caught; the list is held by reference
  // and fills as the test goes on.
  const auto& battles = player.Watch<event::ShowBattleRoom>();
  const int first = adventure.cur_maze_id();
  EXPECT_FALSE(IsShown("explore/event_btn")) << "no event until the maze is explored";
  EXPECT_EQ(Shown<engine::Text>("explore/time/normal_time/maze_num").string(), "1-1");

  rig::AwaitEvent(player);
  EXPECT_EQ(Shown<engine::Image>("explore/event_btn/word_img").picture(), "button/maze_eventbtntxt_fight.png");
  rig::FightEvent(player);
  ASSERT_THAT(battles, SizeIs(1));
  EXPECT_TRUE(adventure.IsMazeClear(first));
  EXPECT_FALSE(IsShown("confirm_btn")) << "the event box closes once the event is taken on";
  // The one button has two uses, told apart by its word picture. Before the win it opens the
  // event; after it, a tap enters the next maze, as the next step shows.
  EXPECT_EQ(Shown<engine::Image>("explore/event_btn/word_img").picture(), "button/maze_eventbtntxt_mission.png");

  player.Tap(rig::kEventButton);
  EXPECT_EQ(adventure.cur_maze_id(), first + 1);
  EXPECT_EQ(Shown<engine::Text>("explore/time/normal_time/maze_num").string(), "1-2");
  EXPECT_FALSE(IsShown("explore/event_btn"));
  // While the troop looks for the event, a plate holds the button's place, and gives way to the button.
  const auto& under = Shown<engine::Skeleton>("explore/event_skeleton");
  // The plate is judged by its opacity, 255 while it stands in for the button and 0 once the
  // button is there, because the skeleton node itself stays in place.
  EXPECT_EQ(under.GetSlotTransform("plate").opacity, 255);
  // As big as the button's own picture, and no bigger: a larger plate hid the foot of the area button's name.
  EXPECT_FLOAT_EQ(under.GetSlotTransform("plate").scale.x, under.parent()->Find("event_btn/icon").scale().x);
  rig::AwaitEvent(player);
  EXPECT_TRUE(IsShown("explore/event_btn"));
  EXPECT_EQ(under.GetSlotTransform("plate").opacity, 0);
  // The new maze's node is the one in front; the one before is cleared and set back.
  EXPECT_EQ(Shown("maze2").scale().x, 1);
  EXPECT_EQ(Shown("maze1").scale().x, 0.8F);
  EXPECT_EQ(Shown<engine::Image>("maze1/star").picture(), client_constants::LIGHT_STAR);
  EXPECT_THAT(world.TakeErrors(), IsEmpty());
}

// Before the first blow the overlay shows both sides as the battle began: the troop that the top bar
// counts, and an opponent of the maze far on, which is good at something, as its row has it.
TEST_F(ExploreTest, TheBattleOverlayStartsFromTheSidesAsTheyEnteredTheBattle) {
  const rules::ConfigManager& tables = player.services().config_manager();
  const rules::MonsterRow* opponent = nullptr;
  int maze_id = 0;
  for (const rules::AdventureMazeRow& maze : tables.adventure_maze_config) {
    const rules::EventRow* event = tables.event_config.Find(maze.event_id);
    const rules::MonsterRow* monster = event ? tables.monster_config.Find(event->monster_id) : nullptr;
    // An opponent with all four values at zero is passed over, since an overlay that was never
    // filled in could look the same. The sum also stands for a missing event or monster being
    // skipped first, through the null check before it.
    if (monster == nullptr || monster->speed + monster->defense + monster->dodge + monster->authority == 0)
      continue;
    opponent = monster;
    maze_id = maze.ID;
    break;
  }
  ASSERT_TRUE(opponent);
  // Changes the server's state before the jump, so that the battle is entered with the raised
  // strength that the overlay is later compared with.
  player.SetUp([](server::Context& context) {
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::REWARD_TYPE::leader_bp, 500'000),
                   server::MakeReward(rules::RESOURCE_TYPE::gold_coin, 100'000'000)});
  });
  player.Send(pb::QueryUserBaseInfo{});
  rig::JumpToMaze(player, maze_id);
  rig::AwaitEvent(player);
  const auto& battles = player.Watch<event::ShowBattleRoom>();
  player.Tap(rig::kEventButton);
  world.RunUntil([&] { return player.FindShown("confirm_btn") != nullptr; });
  player.Tap("confirm_btn");
  // Stops at the first battle room event instead of running for a set time, so the overlay is read
  // before any turn is played. The turn text of "0" at the end confirms it.
  world.RunUntil([&] { return !battles.empty(); });

  const auto shown = [&](const char* box, const char* field) {
    return player.Find<engine::Text>(std::string(box) + "/" + field).string();
  };
  // The strength is read from the player's mirror, and being above zero it cannot be matched by a
  // blank field.
  const int64_t troop_bp = player.mirrors().troop->GetTroopBP();
  ASSERT_GT(troop_bp, 0);
  EXPECT_EQ(shown("troop1", "bp"), std::to_string(troop_bp));
  EXPECT_EQ(shown("troop2", "bp"), std::to_string(opponent->battle_point));
  EXPECT_EQ(shown("troop2", "role_name"), opponent->name);
  // The values are given by position, so their order here has to follow the order of the fields in
  // Properties.
  const rules::Properties expected{opponent->speed, opponent->defense, opponent->dodge, opponent->authority};
  EXPECT_EQ(shown("troop2", "speed"), std::to_string(expected.speed));
  EXPECT_EQ(shown("troop2", "defense"), std::to_string(expected.defense));
  EXPECT_EQ(shown("troop2", "dodge"), std::to_string(expected.dodge));
  EXPECT_EQ(shown("troop2", "authority"), std::to_string(expected.authority));
  const rules::Properties troop = player.mirrors().troop->GetTroopProperty();
  EXPECT_EQ(shown("troop1", "speed"), std::to_string(troop.speed));
  EXPECT_EQ(shown("troop1", "authority"), std::to_string(troop.authority));
  EXPECT_EQ(player.Find<engine::Text>("turn_text").string(), "0");
}

TEST_F(ExploreTest, TappingAnotherHeldMazeEntersItAndALockedOneSendsNothing) {
  rig::AwaitEvent(player);
  // Winning the first maze's event opens the second maze but not the third, which gives the test
  // one maze of each kind to tap.
  rig::FightEvent(player);
  player.wire().ForgetTraffic();
  player.Tap(Shown("maze3").WorldBounds().center());
  // Only entry requests are looked for; the locked maze answers with a prompt instead.
  EXPECT_THAT(player.wire().Seen<pb::EnterAdventureMaze>(), IsEmpty());
  EXPECT_THAT(player.TakePrompts(), ElementsAre("adventure_maze_is_locked"));
  player.Tap(Shown("maze2").WorldBounds().center());
  EXPECT_EQ(adventure.cur_maze_id(), 100002);
  player.Tap(Shown("maze1").WorldBounds().center());
  EXPECT_EQ(adventure.cur_maze_id(), 100001);
  EXPECT_TRUE(IsShown("explore/event_btn")) << "a solved maze offers the way on at once";
}

// The earnings of a maze far on run to thousands a second, and read in full.
TEST_F(ExploreTest, AFarMazesEarningsReadInFullDigitsASecond) {
  constexpr int kFarMaze = 100217;
  const rules::ConfigManager& tables = player.services().config_manager();
  const rules::AdventureIncomeRow& income =
      tables.adventure_income_config.At(tables.adventure_maze_config.At(kFarMaze).income_id);
  // Below a thousand, a shortened figure and a full one could read the same, and the test would
  // prove nothing.
  ASSERT_GE(income.gold_coin, 1000);
  player.SetUp([](server::Context& context) { server::UnlockMaze(context, kFarMaze); });
  // The unlock comes ahead of the entry's reply, in its batch.
  pb::EnterAdventureMaze enter;
  enter.set_maze_id(kFarMaze);
  player.Send(enter);
  world.Settle();
  // Makes sure that the entry was granted; otherwise the labels below would still be the first
  // maze's.
  ASSERT_EQ(adventure.cur_maze_id(), kFarMaze);
  EXPECT_EQ(Shown<engine::Text>("explore/income_bar/gold_income").string(),
            std::to_string(income.gold_coin) + "/s");
  EXPECT_EQ(Shown<engine::Text>("explore/income_bar/exp_income").string(), std::to_string(income.exp) + "/s");
}

TEST_F(ExploreTest, ALockedDifficultyPromptsAndTheShownOneIsLeftAlone) {
  // The same point as for normal_btn in the table of the lessons' touches.
  player.Tap({440, 630});
  EXPECT_THAT(player.TakePrompts(), ElementsAre("adventure_area_is_locked"));
  EXPECT_EQ(Screen().panel().cur_difficulty(), rules::AREA_DIFFICULTY_LEVEL::easy);
  EXPECT_TRUE(IsShown("difficulty_panel/normal_btn/lock"));
  // The prompt of the first tap has been taken and the traffic is now cleared, so both empty
  // checks below speak only of the tap on the difficulty already shown.
  player.wire().ForgetTraffic();
  player.Tap(Shown("difficulty_panel/easy_btn").WorldBounds().center());
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
  EXPECT_THAT(player.wire().requests(), IsEmpty());
}

// Each of the three map layouts puts the five mazes at its points and turns the one path picture by its scales.
TEST_F(ExploreTest, EachAreasMapStandsItsMazesAndItsPathWhereItsLayoutSays) {
  // A scale of -1 mirrors the picture along that axis: {-1, -1} turns it half round, {1, -1} flips
  // it top to bottom, and {1, 1} leaves it as drawn.
  const struct {
    int area;
    engine::Vec2 mazes[5];
    engine::Vec2 path;
    engine::Vec2 scale;
  } kLayouts[] = {
      {1, {{112, 802}, {220, 896}, {320, 782}, {382, 926}, {552, 874}}, {330, 856}, {-1, -1}},
      {2, {{88, 856}, {220, 784}, {346, 922}, {440, 810}, {554, 852}}, {330, 862}, {1, -1}},
      {3, {{85, 846}, {256, 922}, {322, 768}, {450, 896}, {552, 832}}, {330, 856}, {1, 1}},
  };
  // The points in the table lie 420 higher than the nodes' own positions. The first maze of area
  // 1, listed at (112, 802), is thus expected at (112, 382).
  const engine::Vec2 drop(0, 420);
  for (const auto& [area, mazes, path, scale] : kLayouts) {
    // Ties the row to its layout: the test counts on area 1 using layout 1, and so on for the
    // other two.
    ASSERT_EQ(player.services().config_manager().area_info_config.At(area).maze_position, area);
    // Goes out to the area list before each entry, so that every area, the current one included,
    // is entered afresh.
    player.services().graphic.DispatchEvent(event::ShowWorldSubScene{screen::AreaChooseSubScene{}});
    world.Settle();
    player.services().graphic.DispatchEvent(event::ShowWorldSubScene{screen::ExploringSubScene{.area_id = area}});
    world.Settle();
    ASSERT_EQ(Screen().panel().cur_area_id(), area);
    const auto& picture = Shown<engine::Image>("path");
    EXPECT_EQ(picture.picture(), "bg/maze_path.png") << area;
    EXPECT_EQ(picture.position(), path - drop) << area;
    EXPECT_EQ(picture.scale(), scale) << area;
    // The path is one picture, with no pieces hung under it.
    EXPECT_TRUE(picture.children().empty()) << area;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Shown("maze" + std::to_string(i + 1)).position(), mazes[i] - drop) << area << " " << i + 1;
    }
  }
}

class Boxes : public ExploreTest {
 protected:
  // Runs after the base constructor, so the feature is unlocked with the exploring screen already
  // open.
  Boxes() { rig::UnlockFeature(player, rules::PERMANENT_MARK::explore_box); }

  // Counts the visible slots, which are numbered from 1, and so can give at most MAX_ITEM_NUM.
  int ShownSlots() {
    int shown = 0;
    for (int i = 1; i <= LootResultPanel::MAX_ITEM_NUM; ++i) {
      shown += IsShown("box/slot" + std::to_string(i)) ? 1 : 0;
    }
    return shown;
  }
  // The text has the form "boxes/room", for instance "0/" and the room when there are none.
  std::string Count() { return Shown<engine::Text>("box/count").string(); }
};

TEST_F(Boxes, OpeningShowsWhatTheBoxesHeldAndConfirmCloses) {
  // A maze of items, whose boxes hold more than coins.
  rig::JumpToMaze(player, 100004);
  world.Run(7200);
  ASSERT_GT(adventure.GetCurMazeInfo()->box_num, 0);
  // Noted before the tap, because opening uses up the boxes while the result still has to name how
  // many there were.
  const int found = adventure.GetCurMazeInfo()->box_num;
  EXPECT_TRUE(IsShown("explore/item_btn/count_bg"));

  player.Tap(rig::kOpenBoxes);
  const auto opened = player.wire().Seen<pb::OpenBoxRet>();
  ASSERT_THAT(opened, SizeIs(1));
  EXPECT_EQ(Count(), std::to_string(found) + "/" + std::to_string(adventure.max_box_num()));
  int items = 0;
  for (const auto& list : player.wire().Seen<pb::RewardInfoList>()) {
    for (const auto& entry : list.reward_info_list()) {
      const auto type = static_cast<rules::REWARD_TYPE>(entry.id());
      // Only items and carnival tokens count towards the slots; coins and other rewards are left
      // out. If they outnumber the slots, the expected count is held to MAX_ITEM_NUM.
      items += type == rules::REWARD_TYPE::item || type == rules::REWARD_TYPE::carnival_token ? 1 : 0;
    }
  }
  // With no items the slot count would be compared with zero, and an empty result box would pass.
  ASSERT_GT(items, 0);
  EXPECT_EQ(ShownSlots(), std::min(items, LootResultPanel::MAX_ITEM_NUM));
  EXPECT_FALSE(IsShown("explore/item_btn/count_bg")) << "the boxes are gone";

  player.Tap(rig::kLootResultConfirm);
  EXPECT_FALSE(IsShown("box/count"));
  EXPECT_TRUE(IsShown("explore/clip_layer"));
}

// The result box shows items alone: the first box of any kind of maze must hold one, or the box that the lessons
// praise opens onto nothing.
TEST_F(Boxes, TheFirstBoxOfEveryKindOfMazeShowsWhatItHeld) {
  for (const int maze : {100001, 100002, 100003, 100004, 100005}) {
    rig::JumpToMaze(player, maze);
    world.Run(30);
    ASSERT_GT(adventure.GetCurMazeInfo()->box_num, 0) << maze;
    // Without this, the second maze would find the first maze's reply as well, and the check for
    // exactly one would fail.
    player.wire().ForgetTraffic();
    player.Tap(rig::kOpenBoxes);
    const auto opened = player.wire().Seen<pb::OpenBoxRet>();
    ASSERT_THAT(opened, SizeIs(1)) << maze;
    ASSERT_GT(opened[0].open_box_num(), 0) << maze;
    // A box may hold more than one item, so the number of boxes is a lower bound, held to the
    // number of slots there are.
    EXPECT_GE(ShownSlots(), std::min(opened[0].open_box_num(), LootResultPanel::MAX_ITEM_NUM)) << maze;
    // Closes the result so that the next maze starts from the plain screen.
    player.Tap(rig::kLootResultConfirm);
  }
}

TEST_F(Boxes, WithoutBoxesTheButtonShowsAnEmptyResultAndSendsNothing) {
  player.wire().ForgetTraffic();
  ASSERT_EQ(adventure.GetCurMazeInfo()->box_num, 0);
  player.Tap(rig::kOpenBoxes);
  EXPECT_THAT(player.wire().requests(), IsEmpty());
  EXPECT_EQ(Count(), "0/" + std::to_string(adventure.max_box_num()));
  EXPECT_EQ(ShownSlots(), 0);
}

// Room for more boxes comes with no reward; the box must not show the last one again.
TEST_F(Boxes, NewRoomShowsTheWaitingBoxesWithoutAnEarlierReward) {
  world.Run(30);
  // Opens and closes one result, so that there is an earlier reward that could wrongly come back.
  player.Tap(rig::kOpenBoxes);
  player.Tap(rig::kLootResultConfirm);
  world.Run(3600);
  const int waiting = adventure.GetCurMazeInfo()->box_num;
  ASSERT_GT(waiting, 0);
  pb::UpdateBaseInfo push;
  push.set_base_info_type("max_box_num");
  push.set_new_value(adventure.max_box_num() + 2);
  // The message is put on the wire as if the server had sent it. Nothing taps the box open after
  // this, so the count read below shows that the push alone brings it up.
  player.wire().Forge(push);
  world.Settle();
  // The room is read after the push and so includes the two added places, while the waiting boxes
  // are unchanged, as none was opened.
  EXPECT_EQ(Count(), std::to_string(waiting) + "/" + std::to_string(adventure.max_box_num()));
  EXPECT_EQ(ShownSlots(), 0);
}

}  // namespace
}  // namespace game
