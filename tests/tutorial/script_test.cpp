#include <optional>
#include <set>
#include <tuple>

#include "engine/engine.h"
#include "engine/text/fonts.h"
#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "logic/adventure.h"
#include "rig/screens.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"

namespace game {
namespace {

using client_constants::NOVICE_TRIGGER_TYPE;
using client_constants::NOVICE_TYPE;

class Lessons : public fixture::GameTest {};

NoviceScript ShippedScript(rig::Player& player) {
  const std::string file = "util/novice_data.json";
  return ParseNoviceScript(file, player.engine().files().Require(file), player.services().i18n,
                           player.scene_manager().screens());
}

// What a lesson holds: its frames, those of them that wait for a tap, its presses and the replies
// that it names.
struct Tally {
  int frames = 0;
  int waits = 0;
  int touches = 0;
  int syncs = 0;

  bool operator==(const Tally&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Tally& tally) {
  return out << "{" << tally.frames << " frames, " << tally.waits << " waits, " << tally.touches << " touches, "
             << tally.syncs << " syncs}";
}

Tally Count(const std::vector<NoviceFrame>& frames) {
  Tally tally{.frames = static_cast<int>(frames.size())};
  for (const NoviceFrame& frame : frames) {
    if (!frame.auto_play_next_step) ++tally.waits;
    tally.touches += static_cast<int>(std::ranges::count(frame.steps, NOVICE_TYPE::sim_touch, &NoviceStep::type));
    tally.syncs += static_cast<int>(std::ranges::count(frame.steps, NOVICE_TYPE::network_sync, &NoviceStep::type));
  }
  return tally;
}

// Every lesson that ships, as its design counts it. A lesson that lost or gained a frame in the
// writing shows here.
const std::map<int, Tally> kShippedLessons = {
    // The first steps: the first maze, levelling, the formation.
    {1, {48, 18, 1, 0}},
    {2, {36, 14, 1, 1}},
    {3, {44, 16, 8, 6}},
    {11, {5, 2, 2, 2}},
    {4, {38, 16, 8, 2}},
    {18, {17, 7, 6, 1}},
    // Maze chests, recruiting, the destiny weapon, the arena.
    {9, {51, 20, 7, 2}},
    {5, {64, 26, 14, 2}},
    {6, {33, 12, 4, 1}},
    {7, {37, 14, 3, 1}},
    // Mining and forging, the wake-up, the temple.
    {8, {95, 40, 16, 7}},
    {10, {36, 14, 4, 0}},
    {12, {24, 10, 2, 1}},
    // The ladder, tools and the quarry, harder mazes and the formation's properties, the merchant, the
    // lost battle, the golem, dismissal.
    {13, {40, 16, 2, 1}},
    {14, {60, 26, 10, 5}},
    {20, {46, 20, 5, 1}},
    {15, {26, 11, 2, 1}},
    {16, {5, 2, 2, 2}},
    {17, {20, 7, 0, 0}},
    {19, {20, 8, 2, 0}},
};

// What the shipped lessons hold, and a text in every language wherever one is shown.
TEST_F(Lessons, TheShippedLessonsHaveTheirLengthsTapsAndTexts) {
  for (const char* lang : {"zh", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& player = world.AddPlayer({.lang = lang});
    player.AwaitScene("login");
    const NoviceScript script = ShippedScript(player);
    for (const auto& [lesson, frames] : script) {
      SCOPED_TRACE(lesson);
      ASSERT_TRUE(kShippedLessons.contains(lesson));
      EXPECT_EQ(Count(frames), kShippedLessons.at(lesson));
      EXPECT_EQ(frames.front().mask_info.alpha, 0) << "every lesson opens on a clear mask";
      for (size_t frame = 0; frame < frames.size(); ++frame) {
        for (const NoviceStep& step : frames[frame].steps) {
          if (step.type == NOVICE_TYPE::text || step.type == NOVICE_TYPE::dialogue) {
            EXPECT_FALSE(step.content.empty()) << "frame " << frame + 1;
          }
        }
      }
    }
    EXPECT_EQ(script.size(), kShippedLessons.size());
  }
}

// The whole script as its design counts it, over its twenty lessons.
TEST_F(Lessons, TheWholeScriptHasItsTotals) {
  rig::Player& player = world.AddPlayer();
  player.AwaitScene("login");
  const NoviceScript script = ShippedScript(player);
  ASSERT_EQ(script.size(), 20U);

  Tally whole;
  std::map<NOVICE_TYPE, int> kinds;
  std::map<size_t, int> frames_by_steps;
  std::map<std::string, int> replies;
  for (const auto& [lesson, frames] : script) {
    const Tally tally = Count(frames);
    whole = {whole.frames + tally.frames, whole.waits + tally.waits, whole.touches + tally.touches,
             whole.syncs + tally.syncs};
    for (const NoviceFrame& frame : frames) {
      ++frames_by_steps[frame.steps.size()];
      for (const NoviceStep& step : frame.steps) {
        ++kinds[step.type];
        if (step.type == NOVICE_TYPE::network_sync) ++replies[step.msg_name];
      }
    }
  }
  EXPECT_EQ(whole, (Tally{745, 299, 99, 36}));
  Tally last_seven;
  for (const int lesson : {13, 14, 20, 15, 16, 17, 19}) {
    const Tally tally = Count(script.at(lesson));
    last_seven = {last_seven.frames + tally.frames, 0, last_seven.touches + tally.touches,
                  last_seven.syncs + tally.syncs};
  }
  EXPECT_EQ(last_seven, (Tally{217, 0, 23, 10})) << "the last seven lessons, whose waits are not counted together";
  EXPECT_EQ(kinds, (std::map<NOVICE_TYPE, int>{{NOVICE_TYPE::dialogue, 477},
                                               {NOVICE_TYPE::talker, 341},
                                               {NOVICE_TYPE::animation, 107},
                                               {NOVICE_TYPE::text, 100},
                                               {NOVICE_TYPE::sim_touch, 99},
                                               {NOVICE_TYPE::network_sync, 36},
                                               {NOVICE_TYPE::sim_battle, 1}}));
  EXPECT_EQ(frames_by_steps, (std::map<size_t, int>{{0, 28}, {1, 293}, {2, 405}, {3, 18}, {4, 1}}));
  EXPECT_EQ(replies, (std::map<std::string, int>{{"alloc_mercenary_exp_ret", 11},
                                                 {"use_mining_tool_ret", 4},
                                                 {"enter_adventure_maze_ret", 2},
                                                 {"insert_formation_ret", 2},
                                                 {"open_box_ret", 2},
                                                 {"recruit_mercenary_ret", 2},
                                                 {"dig_block_ret", 2},
                                                 {"collect_mine_ret", 2},
                                                 {"choose_destiny_weapon_ret", 1},
                                                 {"query_arena_rival_ret", 1},
                                                 {"query_mining_block_info_ret", 1},
                                                 {"forge_destiny_weapon_ret", 1},
                                                 {"forge_mercenary_weapon_ret", 1},
                                                 {"query_temple_mercenary_ret", 1},
                                                 {"query_ladder_info_ret", 1},
                                                 {"add_mining_project_ret", 1},
                                                 {"query_merchant_ret", 1}}));
}

// The lines into which a text breaks in a box of this style.
std::vector<std::string> Lines(engine::Fonts& fonts, const std::string& text, const engine::TextStyle& style) {
  std::vector<std::string> lines;
  const engine::TextLayout layout = fonts.Layout(text, style, true);
  std::optional<float> top;
  size_t from = 0;
  for (const engine::TextLayout::Caret& caret : layout.carets) {
    if (caret.top.y == top) continue;
    if (top) lines.push_back(text.substr(from, caret.byte - from));
    top = caret.top.y;
    from = caret.byte;
  }
  lines.push_back(text.substr(from));
  return lines;
}

// Each text of the lessons in the box where the overlay shows it: whole, on the screen, and with every glyph, in
// every language.
TEST_F(Lessons, EveryWordOfTheLessonsFitsWhereItShows) {
  // The speech box is three lines high and stands low, below what the lessons light above the tab bar.
  constexpr int kSpeechLines = 3;
  constexpr float kSpeechBoxTop = 146;
  constexpr int kPointerLines = 3;
  for (const char* lang : {"zh", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& player = world.AddPlayer({.lang = lang});
    rig::EnterWorld(player);
    auto& lessons =
        dynamic_cast<NoviceSubScene&>(*dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()).novice());

    // One waiting frame for each way a text is shown, without the touches and the rest.
    std::vector<NoviceFrame> words;
    std::set<std::tuple<std::string, float, float>> seen;
    for (const auto& [lesson, frames] : ShippedScript(player)) {
      for (const NoviceFrame& frame : frames) {
        for (NoviceStep step : frame.steps) {
          if (step.type != NOVICE_TYPE::text && step.type != NOVICE_TYPE::dialogue) continue;
          if (!seen.emplace(step.content, step.x.value_or(0), step.y.value_or(0)).second) continue;
          if (step.type == NOVICE_TYPE::dialogue) {
            step.animation_name = "dialogue_loop";
            step.is_loop = true;
          }
          NoviceFrame& shown = words.emplace_back();
          shown.mask_info.transition_time = 0;
          shown.steps.push_back(step);
        }
      }
    }
    const auto always = [](int) { return true; };
    lessons.UseScript({{1, words}}, {{1, {NOVICE_TRIGGER_TYPE::create_leader, always}}});
    ASSERT_TRUE(lessons.Trigger(NOVICE_TRIGGER_TYPE::create_leader, 0));
    lessons.Show();

    const engine::Rect screen = engine::Rect::Of(player.engine().view().design_size());
    for (size_t frame = 1; frame <= words.size(); ++frame) {
      world.RunUntil([&] { return lessons.cur_step_index() - 1 == static_cast<int>(frame); }, 1);
      const NoviceStep& step = words[frame - 1].steps.front();
      SCOPED_TRACE(step.content);
      const engine::Text& text = step.type == NOVICE_TYPE::text ? lessons.text1() : lessons.text2();
      ASSERT_TRUE(text.IsShown());
      EXPECT_EQ(text.string(), step.content);
      EXPECT_EQ(text.missing_glyphs(), 0);
      if (step.type == NOVICE_TYPE::text) {
        // The pointer's box is the lesson's own, where the lesson puts it; its lines break at its width, and
        // every line stands on the glass.
        EXPECT_EQ(text.position(), (engine::Vec2{*step.x, *step.y}));
        EXPECT_EQ(text.size(), (engine::Size{step.width, step.height}));
        const engine::Rect ink = text.ToWorld().Apply(text.TextRect());
        EXPECT_TRUE(ink.x >= screen.x && ink.right() <= screen.right() && ink.y >= screen.y &&
                    ink.top() <= screen.top())
            << "leaves the glass at x " << ink.x << " to " << ink.right() << ", y " << ink.y << " to " << ink.top();
        // No word is wider than the box, or its lines would break inside it ("Pickax" over "e Kit").
        engine::TextStyle whole = text.style();
        whole.wrap_width = 0;
        for (std::string_view word : player.engine().fonts().Words(step.content)) {
          while (!word.empty() && (word.back() == ' ' || word.back() == '\n')) word.remove_suffix(1);
          EXPECT_LE(player.engine().fonts().Layout(word, whole).size.width, step.width)
              << "\"" << word << "\" breaks inside the word";
        }
        // The box is about three lines high.
        EXPECT_LE(text.line_count(), kPointerLines);
        // Chinese may break between any two characters, so each of its lines but the last is full: one that
        // leaves room for another character has given it away ("點這" over "裡，替").
        if (std::string_view(lang) == "zh") {
          engine::TextStyle boxed = text.style();
          boxed.wrap_width = step.width;
          const std::vector<std::string> lines = Lines(player.engine().fonts(), step.content, boxed);
          EXPECT_EQ(std::ssize(lines), text.line_count());
          for (size_t line = 0; line + 1 < lines.size(); ++line) {
            const std::string more = lines[line] + lines[line + 1].substr(0, 3);
            EXPECT_GT(player.engine().fonts().Layout(more, boxed).line_count, 1)
                << "\"" << lines[line] << "\" has room for the next character";
          }
        }
      } else {
        EXPECT_LE(text.line_count(), kSpeechLines) << "the speech box has room for " << kSpeechLines << " lines";
        const engine::Rect ink = text.ToWorld().Apply(text.TextRect());
        EXPECT_TRUE(ink.y >= 0 && ink.top() <= kSpeechBoxTop - 12)
            << "the words leave the box at y " << ink.y << " to " << ink.top();
      }
      world.Run(0.05);
      player.Tap({320, 700});
    }
  }
}

TEST_F(Lessons, AMalformedLessonIsRefusedWithItsFileAndLesson) {
  rig::Player& player = world.AddPlayer();
  player.AwaitScene("login");
  const I18n& i18n = player.services().i18n;
  for (const char* script :
       {R"({"3": []})", R"({"3": [{"mask_info": {}, "steps": [{"type": "fly"}]}]})", R"({"3": [{"steps": []}]})",
        R"({"3": [{"mask_info": {}, "steps": [{"type": "text", "content": [1]}]}]})",
        R"({"2": [{"mask_info": {}}], "3": [{"mask_info": {}}], "3": [{"mask_info": {}}]})",
        // A screen that nobody registered, and a panel's name where a sub-scene's belongs.
        R"({"3": [{"mask_info": {}, "steps": [{"type": "open_panel", "name": "notice_panle"}]}]})",
        R"({"3": [{"mask_info": {}, "steps": [{"type": "open_sub_scene", "name": "notice_panel"}]}]})"}) {
    SCOPED_TRACE(script);
    try {
      ParseNoviceScript("lessons", script, i18n, player.scene_manager().screens());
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
      dynamic_cast<NoviceSubScene&>(*dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()).novice());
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
