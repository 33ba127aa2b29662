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

// What a lesson is made of, counted over its frames.
struct Shape {
  int frames = 0;
  // Frames that wait for a tap.
  int waits = 0;
  int touches = 0;
  // Replies that its presses name.
  int syncs = 0;

  friend bool operator==(const Shape&, const Shape&) = default;
  Shape& operator+=(const Shape& other) {
    frames += other.frames, waits += other.waits, touches += other.touches, syncs += other.syncs;
    return *this;
  }
};

std::ostream& operator<<(std::ostream& out, const Shape& shape) {
  return out << shape.frames << " frames, " << shape.waits << " waits, " << shape.touches << " touches, "
             << shape.syncs << " replies";
}

Shape ShapeOf(const std::vector<NoviceFrame>& frames) {
  Shape shape{.frames = static_cast<int>(frames.size())};
  for (const NoviceFrame& frame : frames) {
    if (!frame.auto_play_next_step) ++shape.waits;
    for (const NoviceStep& step : frame.steps) {
      if (step.type == NOVICE_TYPE::sim_touch) ++shape.touches;
      if (step.type == NOVICE_TYPE::network_sync) ++shape.syncs;
    }
  }
  return shape;
}

// Every shipped lesson, as long as it was written down.
const std::map<int, Shape> kShippedLessons = {
    {1, {48, 18, 1, 0}},  {11, {5, 2, 2, 2}},   {8, {95, 40, 16, 7}},  {10, {36, 14, 4, 0}},
    {12, {24, 10, 2, 1}}, {13, {40, 16, 2, 1}}, {14, {60, 26, 10, 5}}, {20, {46, 20, 5, 1}},
    {15, {26, 11, 2, 1}}, {16, {5, 2, 2, 2}},   {17, {20, 7, 0, 0}},   {19, {20, 8, 2, 0}},
};

// Sums stated for groups of lessons; a sum is checked once the table holds all of its lessons. A
// count of -1 is not stated.
const std::vector<std::pair<std::vector<int>, Shape>> kStatedSums = {
    {{13, 14, 20, 15, 16, 17, 19}, {217, -1, 23, 10}},
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {745, 299, 99, 36}},
};

// What the shipped lessons hold: their lengths, taps, presses and the replies that they name, and a
// text in every language wherever one is shown.
TEST_F(Lessons, TheShippedLessonsHaveTheirShapesAndTexts) {
  for (const char* lang : {"zh", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& player = world.AddPlayer({.lang = lang});
    player.AwaitScene("login");
    const NoviceScript script = ShippedScript(player);
    EXPECT_EQ(script.size(), kShippedLessons.size());
    for (const auto& [lesson, frames] : script) {
      SCOPED_TRACE(lesson);
      ASSERT_TRUE(kShippedLessons.contains(lesson));
      EXPECT_EQ(ShapeOf(frames), kShippedLessons.at(lesson));
      EXPECT_EQ(frames.front().mask_info.alpha, 0) << "every lesson opens on a clear mask";
      for (size_t frame = 0; frame < frames.size(); ++frame) {
        for (const NoviceStep& step : frames[frame].steps) {
          if (step.type == NOVICE_TYPE::text || step.type == NOVICE_TYPE::dialogue) {
            EXPECT_FALSE(step.content.empty()) << "frame " << frame + 1;
          }
        }
      }
    }
  }
  for (const auto& [lessons, stated] : kStatedSums) {
    if (!std::ranges::all_of(lessons, [](int lesson) { return kShippedLessons.contains(lesson); })) continue;
    Shape sum;
    for (const int lesson : lessons) sum += kShippedLessons.at(lesson);
    if (stated.waits < 0) sum.waits = -1;
    EXPECT_EQ(sum, stated) << "over " << lessons.size() << " lessons";
  }
}

// Where a frame of the shipped script came from.
struct Origin {
  int lesson;
  int frame;
};

// Every text that the shipped lessons show, laid out by the lesson player itself in each language:
// a pointer's words stay inside their box and on the screen, and a speech fits the parchment.
TEST_F(Lessons, EveryTextFitsWhereTheLessonShowsIt) {
  // The dialogue's parchment has room for this many lines.
  constexpr int kSpeechLines = 4;
  for (const char* lang : {"zh", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& player = world.AddPlayer({.lang = lang});
    rig::EnterWorld(player);
    auto& lessons =
        static_cast<NoviceSubScene&>(*static_cast<WorldScene&>(*player.scene_manager().RunningScene()).novice());

    // One long lesson of every frame that shows words, with nothing else in it and nothing to wait for.
    std::vector<NoviceFrame> words;
    std::vector<Origin> origins;
    for (const auto& [lesson, frames] : ShippedScript(player)) {
      for (size_t frame = 0; frame < frames.size(); ++frame) {
        NoviceFrame shown{.auto_play_next_step = true};
        shown.mask_info.transition_time = 0;
        std::ranges::copy_if(frames[frame].steps, std::back_inserter(shown.steps), [](const NoviceStep& step) {
          return step.type == NOVICE_TYPE::text || step.type == NOVICE_TYPE::dialogue;
        });
        if (shown.steps.empty()) continue;
        words.push_back(std::move(shown));
        origins.push_back({lesson, static_cast<int>(frame) + 1});
      }
    }
    const auto always = [](int) { return true; };
    lessons.UseScript({{1, std::move(words)}}, {{1, {client_constants::NOVICE_TRIGGER_TYPE::solve_event, always}}});
    ASSERT_TRUE(lessons.Trigger(client_constants::NOVICE_TRIGGER_TYPE::solve_event, 0));
    lessons.Show();

    const engine::Rect screen = engine::Rect::Of(player.engine().view().design_size());
    std::vector<bool> seen(origins.size());
    for (int frame = -1, steps = 0; lessons.IsVisible(); world.Step()) {
      ASSERT_LT(++steps, 100 * static_cast<int>(origins.size())) << "the lesson stalled";
      if (lessons.cur_step_index() - 2 == frame) continue;
      frame = lessons.cur_step_index() - 2;
      ASSERT_LT(frame, static_cast<int>(origins.size()));
      seen[frame] = true;
      SCOPED_TRACE(testing::Message() << "lesson " << origins[frame].lesson << " frame " << origins[frame].frame);
      if (const engine::Text& pointer = lessons.text1(); pointer.visible()) {
        EXPECT_FALSE(pointer.overflows()) << pointer.string();
        const engine::Rect ink = pointer.ToWorld().Apply(pointer.TextRect());
        EXPECT_TRUE(ink.x >= screen.x - 1 && ink.right() <= screen.right() + 1) << pointer.string();
      }
      if (const engine::Text& speech = lessons.text2(); speech.visible()) {
        EXPECT_LE(speech.line_count(), kSpeechLines) << speech.string();
      }
    }
    EXPECT_TRUE(std::ranges::all_of(seen, std::identity{})) << "every frame was shown";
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
