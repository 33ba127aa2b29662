#include "engine/engine.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "logic/adventure.h"
#include "logic/login.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/adventure.pb.h"
#include "protocol/bag.pb.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "rules/tables/adventure.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"

namespace game {
namespace {

using client_constants::NOVICE_TRIGGER_TYPE;

// A small lesson through the camp's menu: a talker and its words, a pointer, a press, a stranger
// without a portrait who waits for the server, and a fade-out.
constexpr char kLesson[] = R"({"7": [
  {"auto_play_next_step": true, "mask_info": {"alpha": 0}},
  {"mask_info": {}, "steps": [{"type": "talker", "animation_name": "talker_enter", "mercenary_id": "leader"},
                             {"type": "dialogue", "animation_name": "dialogue_loop", "is_loop": true, "content": [1, 3]}]},
  {"mask_info": {"x": MENU_X, "y": MENU_Y, "width": 130, "height": 130, "padding": 20},
   "steps": [{"type": "text", "x": 320, "y": 400, "width": 100, "height": 100, "content": [1, 22]},
             {"type": "animation", "animation_name": "gesture_loop", "is_loop": true, "x": 320, "y": 300, "rotation": 90}]},
  {"auto_play_next_step": true, "mask_info": {"x": 320, "y": 568, "width": 0, "height": 0, "padding": 0},
   "steps": [{"type": "sim_touch", "x": MENU_X, "y": MENU_Y}]},
  {"mask_info": {}, "steps": [{"type": "talker", "animation_name": "talker_talk", "mercenary_id": 12345678},
                             {"type": "network_sync", "msg_name": "query_bag_info_ret"}]},
  {"auto_play_next_step": true, "mask_info": {"alpha": 0},
   "steps": [{"type": "talker", "animation_name": "talker_talk", "mercenary_id": "leader"}]}
], "8": [
  {"auto_play_next_step": true, "mask_info": {}, "steps": [{"type": "dialogue", "animation_name": "dialogue_loop", "is_loop": true}]}
], "9": [
  {"mask_info": {"x": 320, "y": 618, "width": 620, "height": 900, "padding": 20},
   "steps": [{"type": "talker", "animation_name": "talker_enter", "mercenary_id": "leader"},
             {"type": "dialogue", "animation_name": "dialogue_loop", "is_loop": true, "content": [1, 3]}]},
  {"mask_info": {"x": 320, "y": 171, "width": 320, "height": 69, "padding": 20},
   "steps": [{"type": "talker", "animation_name": "talker_talk", "mercenary_id": "leader"},
             {"type": "dialogue", "animation_name": "dialogue_loop", "is_loop": true, "content": [1, 5]}]},
  {"mask_info": {"x": 265, "y": 53, "width": 0, "height": 0, "padding": 0},
   "steps": [{"type": "dialogue", "animation_name": "dialogue_loop", "is_loop": true, "content": [1, 9]}]}
]})";

class LessonPlayer : public fixture::GameTest {
 protected:
  LessonPlayer() {
    rig::EnterWorld(player);
    menu = player.Find("menu_btn").WorldBounds().center();
    std::string text = kLesson;
    for (const auto& [name, value] : {std::pair{"MENU_X", menu.x}, std::pair{"MENU_Y", menu.y}}) {
      for (size_t at = 0; (at = text.find(name)) != std::string::npos;) text.replace(at, 6, std::to_string(value));
    }
    // Each lesson waits for the first use of a feature that a new player has not met yet.
    Lessons().UseScript(
        ParseNoviceScript("lesson", text, player.services().i18n, player.scene_manager().screens()),
        {{7, Lessons().FirstUseFeature(7)}, {8, Lessons().FirstUseFeature(8)}, {9, Lessons().FirstUseFeature(9)}});
  }

  NoviceSubScene& Lessons() {
    return dynamic_cast<NoviceSubScene&>(
        *dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()).novice());
  }
  void Start(int lesson) {
    player.services().graphic.DispatchEvent(
        event::TriggerNoviceGuide{NOVICE_TRIGGER_TYPE::first_use_feature, lesson});
  }
  // The number of the frame being played.
  int Frame() { return Lessons().cur_step_index() - 1; }
  std::string LeaderPortrait() {
    const int leader = player.mirrors().troop->GetLeaderTempateId();
    return "mercenary/" + player.services().config_manager().mercenary_config.Find(leader)->sprite + ".png";
  }

  rig::Player& player = world.AddPlayer();
  engine::Vec2 menu{};
};

TEST_F(LessonPlayer, PlaysTalkerWordsPointerPressAndWaitsForTheServer) {
  const I18n& i18n = player.services().i18n;
  Start(7);
  ASSERT_TRUE(Lessons().IsVisible());
  EXPECT_EQ(Frame(), 1);
  world.Run(0.3);
  EXPECT_EQ(Frame(), 2) << "an opening without steps lasts its fade";

  // Words and a talker: a tap early in the fade, or while the talker still walks in, does nothing.
  EXPECT_EQ(Lessons().text2().string(), i18n.GetNoviceContent(1, 3));
  EXPECT_FALSE(Lessons().text2().string().empty());
  EXPECT_EQ(Lessons().mercenary_img().picture(), LeaderPortrait());
  EXPECT_TRUE(Lessons().mercenary_img().visible());
  player.Tap({320, 600});
  world.Run(0.1);
  EXPECT_EQ(Frame(), 2);
  world.Run(0.5);
  EXPECT_EQ(Frame(), 2) << "a waiting frame waits";
  player.Tap({320, 600});
  world.Run(0.05);
  EXPECT_EQ(Frame(), 3);
  EXPECT_FALSE(Lessons().text2().visible()) << "the words go with their frame";

  // The pointer: its hole stands on the menu, and the player's own tap never reaches the menu.
  player.Tap(menu);
  world.Run(0.05);
  EXPECT_EQ(Frame(), 3) << "too early in the fade";
  EXPECT_FALSE(player.FindShown("logout_btn"));
  world.Run(0.3);
  EXPECT_TRUE(Lessons().mask_node().visible());
  EXPECT_NEAR(Lessons().mask_node().position().x, menu.x, 0.01);
  EXPECT_NEAR(Lessons().mask_node().size().width, 130, 0.01);
  EXPECT_EQ(Lessons().text1().string(), i18n.GetNoviceContent(1, 22));
  EXPECT_NEAR(Lessons().black_node().background().a, 0.7 * 255, 3);
  player.Tap(menu);
  world.Run(0.05);
  EXPECT_EQ(Frame(), 4);

  // The press lands on the menu through the overlay, and the hole closes into a point.
  EXPECT_TRUE(player.FindShown("logout_btn"));
  world.Run(0.35);
  EXPECT_EQ(Frame(), 5);
  EXPECT_EQ(Lessons().mask_node().size().width, 0);

  // A talker without a row has no portrait. A server message moves the finished frame on.
  EXPECT_FALSE(Lessons().mercenary_img().visible());
  world.Run(0.4);
  EXPECT_EQ(Frame(), 5);
  player.Send(pb::QueryBagInfo{});
  world.Run(0.05);
  EXPECT_EQ(Frame(), 6);
  world.RunUntil([&] { return !Lessons().IsVisible(); }, 2);
  EXPECT_FALSE(Lessons().CanSwallowTouchEvent());
}

// A new lesson takes the overlay as the old one left it: what the old frame showed stays until a step of the new
// one takes its node. A talker that never left stays with the overlay, hidden and shown with it.
// The script names its screens; they open as a lesson plays, over the camp.
TEST_F(LessonPlayer, AStepOpensThePanelOrSubSceneThatItNames) {
  Lessons().UseScript(ParseNoviceScript("lesson", R"({"7": [{"mask_info": {}, "steps": [
                        {"type": "open_sub_scene", "name": "achievement_sub_scene"},
                        {"type": "open_panel", "name": "notice_panel"}]}]})",
                                        player.services().i18n, player.scene_manager().screens()),
                      {{7, Lessons().FirstUseFeature(7)}});
  Start(7);
  world.Run(0.3);
  const WorldScene& scene = dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene());
  EXPECT_EQ(scene.sub_scenes().GetCurSubScene()->GetName(), "achievement_sub_scene");
  EXPECT_TRUE(player.FindShown("notice_title"));
}

TEST_F(LessonPlayer, ANewLessonTakesOverWhatTheOldOneShowedAndATalkerStaysUntilItLeaves) {
  Start(7);
  world.Run(0.3);
  player.Tap({320, 600});
  world.Run(0.6);
  player.Tap({320, 600});
  world.Run(0.3);
  ASSERT_EQ(Frame(), 3);
  ASSERT_TRUE(Lessons().text1().visible());
  ASSERT_TRUE(Lessons().mercenary_img().visible());
  Start(8);
  EXPECT_EQ(Lessons().cur_group(), 8);
  EXPECT_TRUE(Lessons().text1().visible()) << "the replaced pointer's words stay";
  world.RunUntil([&] { return !Lessons().IsVisible(); }, 2);
  EXPECT_TRUE(Lessons().mercenary_img().visible()) << "lesson 7's talker never left";
  EXPECT_FALSE(Lessons().mercenary_img().IsShown()) << "but it went with the overlay";
  Start(8);
  EXPECT_TRUE(Lessons().mercenary_img().IsShown()) << "and it comes back with it";
}

// A lesson waits for the first use of its feature: once the feature's permanent mark is set it starts no more, and
// asking sets nothing.
TEST_F(LessonPlayer, AFirstUseLessonStartsOnlyWhileItsMarkIsClear) {
  User& user = *player.mirrors().user;
  NoviceSubScene::Condition condition = Lessons().FirstUseFeature(8);
  EXPECT_FALSE(condition.check(7)) << "another feature's mark";
  EXPECT_TRUE(condition.check(8));
  EXPECT_TRUE(condition.check(8)) << "asking marks nothing";
  EXPECT_FALSE(user.GetPermanentMark(rules::PERMANENT_MARK::forge));
  user.SetPermanentMark(rules::PERMANENT_MARK::forge);
  EXPECT_FALSE(condition.check(8));
  Start(8);
  EXPECT_FALSE(Lessons().IsVisible());
  Start(9);
  EXPECT_TRUE(Lessons().IsVisible());
}

// The shipped lesson of the first defeat starts only for a defeat in the first area, and once: it marks itself.
TEST_F(LessonPlayer, TheFirstDefeatTeachesOnlyInTheFirstArea) {
  rig::Player& fresh = world.AddPlayer();
  rig::EnterWorld(fresh);
  const auto& tables = fresh.services().config_manager();
  const User& user = *fresh.mirrors().user;
  struct Case {
    int area;
    bool starts;
  };
  for (const Case& one : {Case{2, false}, Case{3, false}, Case{1, true}, Case{1, false}}) {
    SCOPED_TRACE(one.area);
    const rules::AdventureMazeRow* maze =
        tables.area_info_config.At(one.area).FindMaze(rules::AREA_DIFFICULTY_LEVEL::easy, rules::MAZE_TYPE::exp);
    ASSERT_NE(maze, nullptr);
    fresh.wire().Forge(fixture::Message<pb::QueryAdventureMazeListRet>(
        "cur_maze_id: " + std::to_string(maze->ID) + " maze_list: [{id: " + std::to_string(maze->ID) + "}]"));
    ASSERT_EQ(fresh.mirrors().adventure->cur_area_id(), one.area);
    const bool marked = user.GetPermanentMark(rules::PERMANENT_MARK::first_battle_failure);
    EXPECT_EQ(rig::Lessons(fresh).Trigger(NOVICE_TRIGGER_TYPE::first_battle_failure, 0), one.starts);
    EXPECT_EQ(user.GetPermanentMark(rules::PERMANENT_MARK::first_battle_failure), marked || one.starts);
  }
}

// The speech box always stands at the bottom, with its words on its slot; the talker's portrait follows its own
// slot, beneath the box. The soft rim lies whole over the hole, at its centre and size, with the frame's insets.
TEST_F(LessonPlayer, TheSpeechBoxStandsAtTheBottomAndTheRimOverTheHole) {
  Start(9);
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    world.RunUntil([&] { return Frame() == frame; }, 2);
    world.Run(0.4);
    const engine::Skeleton& box = Lessons().dialogue();
    EXPECT_EQ(box.position(), (engine::Vec2{320, -8})) << "even over a hole along the bottom";
    const engine::SlotTransform words = box.GetSlotTransform("txt1");
    EXPECT_EQ(Lessons().text2().position(), (engine::Vec2{320 + words.position.x, words.position.y - 8}));
    const engine::Image& portrait = Lessons().mercenary_img();
    ASSERT_TRUE(portrait.IsShown());
    EXPECT_LT(portrait.z(), box.z()) << "the portrait lies under the box";
    const engine::SlotTransform figure = Lessons().talker().GetSlotTransform("talker");
    EXPECT_EQ(portrait.position(), (engine::Vec2{320 + figure.position.x, figure.position.y}));
    const engine::Image& rim = Lessons().fuzzy_node();
    const engine::Image& hole = Lessons().mask_node();
    if (frame < 3) {
      ASSERT_TRUE(rim.IsShown());
      EXPECT_EQ(rim.opacity(), 255) << "at full opacity";
      EXPECT_EQ(rim.position(), hole.position());
      EXPECT_EQ(rim.size(), hole.size());
      EXPECT_EQ(rim.frame().slices, (engine::Insets{20, 20, 20, 20})) << "the picture is wide enough for them";
      EXPECT_EQ(hole.frame().slices, rim.frame().slices);
      EXPECT_GE(rim.frame().rect.width, 42);
    }
    player.Tap({320, 600});
  }
}

// The lessons are read once in the run: a later world scene plays the same records, with the texts of the language
// and the leader of the moment that they were read in, the leader standing in each talker's "leader".
TEST_F(LessonPlayer, TheLessonsAreReadOnceInTheRun) {
  const auto read = std::dynamic_pointer_cast<NoviceLessons>(player.services().process.novice_lessons);
  ASSERT_NE(read, nullptr);
  const std::string leader = std::to_string(player.mirrors().troop->GetLeaderTempateId());
  const NoviceStep& talker = read->groups.at(9).front().steps.front();
  EXPECT_EQ(talker.mercenary_id, leader);
  rig::SignInAgain(player);
  EXPECT_EQ(player.services().process.novice_lessons, read);
  // The new scene's player asks the game's own conditions, of this run's lessons.
  EXPECT_TRUE(Lessons().Trigger(NOVICE_TRIGGER_TYPE::solve_event, 1000008));
  EXPECT_EQ(Lessons().cur_group(), 9);
}

// The press converts its point when it plays, so it lands in whatever shape the window has by then.
TEST_F(LessonPlayer, APressLandsInTallAndWideWindows) {
  for (const engine::Size frame : {engine::Size{640, 1800}, engine::Size{1900, 1136}}) {
    SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
    if (player.FindShown("logout_btn")) player.engine().input().PressBack();
    world.Run(0.1);
    ASSERT_FALSE(player.FindShown("logout_btn"));
    player.engine().SetFrameSize(frame);
    Start(7);
    for (int tap = 0; tap < 2; ++tap) {
      world.Run(0.7);
      player.Tap({320, 600});
    }
    world.RunUntil([&] { return Frame() >= 5; }, 3);
    EXPECT_TRUE(player.FindShown("logout_btn"));
    Lessons().Hide();
  }
}

}  // namespace
}  // namespace game
