#include "fixture/game_test.h"
#include "logic/adventure.h"
#include "rig/screens.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"

namespace game {
namespace {

using client_constants::NOVICE_TYPE;

class Lessons : public fixture::GameTest {};

NoviceScript ShippedScript(rig::Player& player) {
  const std::string file = "util/novice_data.json";
  return ParseNoviceScript(file, player.engine().files().Require(file), player.services().i18n);
}

// What the shipped lessons hold: their lengths, their taps, and a text in every language wherever
// one is shown.
TEST_F(Lessons, TheShippedLessonsHaveTheirLengthsTapsAndTexts) {
  const std::map<int, std::pair<int, int>> kFramesAndTaps = {{1, {48, 18}}, {11, {5, 2}}};
  for (const char* lang : {"zh", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& player = world.AddPlayer({.lang = lang});
    player.AwaitScene("login");
    const NoviceScript script = ShippedScript(player);
    for (const auto& [lesson, frames] : script) {
      SCOPED_TRACE(lesson);
      ASSERT_TRUE(kFramesAndTaps.contains(lesson));
      const int taps = static_cast<int>(std::ranges::count(frames, false, &NoviceFrame::auto_play_next_step));
      EXPECT_EQ(std::pair(static_cast<int>(frames.size()), taps), kFramesAndTaps.at(lesson));
      EXPECT_EQ(frames.front().mask_info.alpha, 0) << "every lesson opens on a clear mask";
      for (const NoviceFrame& frame : frames) {
        for (const NoviceStep& step : frame.steps) {
          if (step.type == NOVICE_TYPE::text || step.type == NOVICE_TYPE::dialogue) {
            EXPECT_FALSE(step.content.empty() && step.animation_name != "dialogue_exit");
          }
        }
      }
    }
  }
}

TEST_F(Lessons, AMalformedLessonIsRefusedWithItsFileAndLesson) {
  rig::Player& player = world.AddPlayer();
  player.AwaitScene("login");
  const I18n& i18n = player.services().i18n;
  for (const char* script :
       {R"({"3": []})", R"({"3": [{"mask_info": {}, "steps": [{"type": "fly"}]}]})", R"({"3": [{"steps": []}]})",
        R"({"3": [{"mask_info": {}, "steps": [{"type": "text", "content": [1]}]}]})"}) {
    SCOPED_TRACE(script);
    try {
      ParseNoviceScript("lessons", script, i18n);
      ADD_FAILURE() << "accepted";
    } catch (const std::exception& error) {
      EXPECT_THAT(error.what(), testing::HasSubstr("lessons: lesson 3"));
    }
  }
}

// A new leader's first lesson, from the camp, by the lesson's own touches: the adventure tab, the
// exploring screen, and the first battle that the lesson starts itself.
TEST_F(Lessons, TheFirstLessonLeadsANewLeaderToTheFirstBattle) {
  rig::Player& player = world.AddPlayer();
  const auto& battles = player.Watch<event::ShowBattleRoom>();
  rig::EnterWorld(player, true);
  auto& lessons =
      static_cast<NoviceSubScene&>(*static_cast<WorldScene&>(*player.scene_manager().RunningScene()).novice());
  ASSERT_EQ(lessons.cur_group(), 1);
  bool explored_before_the_battle = false;
  for (int taps = 0; lessons.IsVisible(); ++taps) {
    ASSERT_LT(taps, 40);
    world.Run(0.8);
    const int frame = lessons.cur_step_index() - 1;
    if (frame > 23 && frame < 48 && player.FindShown("explore/clip_layer")) explored_before_the_battle = true;
    EXPECT_TRUE(frame == 48 || battles.empty()) << "no battle before the lesson asks for it, at frame " << frame;
    player.Tap({320, 700});
  }
  EXPECT_TRUE(explored_before_the_battle) << "the press on the adventure tab opened the mazes";
  world.RunUntil([&] { return !battles.empty(); }, 5);
  EXPECT_EQ(battles.front().battle_type, rules::BATTLE_TYPE::vs_monster);
  EXPECT_FALSE(lessons.CanSwallowTouchEvent());
}

}  // namespace
}  // namespace game
