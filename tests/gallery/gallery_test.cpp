/*
 * Opens the gallery's pages on a client and checks how they look. A page is a name with a function
 * that brings a player to it, and Shoot turns it into shots, each with a list of faults in words.
 * One suite wants that list empty for all pages, two tests measure prompts and figures themselves
 * on pages opened through OpenPage, and the last two feed Shoot pages spoiled on purpose, to prove
 * that it finds the faults. Those match parts of the fault texts, so a change of wording there
 * must be followed here.
 */
#include "gallery/gallery.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "rig/screens.h"
#include "scene/novice/novice_script.h"
#include "scene/novice/novice_sub_scene.h"
#include "util/core_events.h"

namespace gallery {

// GoogleTest finds this through the namespace of Page, so it must stay outside the unnamed
// namespace below; without it a failing case would not be printed by its page name.
void PrintTo(const Page& page, std::ostream* out) { *out << page.name; }

namespace {

using testing::HasSubstr;

// A client on the page of that name, in the language.
rig::Player& OpenPage(rig::World& world, const Pages& pages, const std::string& name, const std::string& lang) {
  const auto page = std::ranges::find(pages, name, &Page::name);
  // An unknown name stops the test with that name in the message, instead of reading past the end
  // of the list.
  if (page == pages.end()) throw std::out_of_range("no gallery page " + name);
  rig::Player& player = AddPlayer(world, *page, lang);
  page->open(player);
  return player;
}

class EveryScreen : public testing::TestWithParam<Page> {};

// Failed expectations do not stop the loops, so one run reports the faults of all the languages
// and shots of a page.
TEST_P(EveryScreen, OpensWithoutFaultInEveryLanguage) {
  for (const char* lang : kLanguages) {
    for (const Shot& shot : Shoot(GetParam(), lang))
      EXPECT_THAT(shot.faults, testing::IsEmpty()) << lang << " " << shot.name;
  }
}

// The page's name becomes part of the test's name, so it must be unique and keep to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gallery, EveryScreen, testing::ValuesIn(AllPages()),
                         [](const auto& test) { return test.param.name; });

// What a forge refuses with rises over the forge's box and fades, and stays off its close button all the while, in
// every language.
TEST(Gallery, AForgesRefusalsStayOffItsCloseButton) {
  // Each forge goes with the name of its own closing button, as the two differ.
  const std::pair<const char*, const char*> forges[] = {{"destiny_forge_panel", "close_btn"},
                                                        {"weapon_panel", "cancel_btn"}};
  const Pages pages = AllPages();
  for (const char* lang : kLanguages) {
    for (const auto& [name, close] : forges) {
      SCOPED_TRACE(std::string(lang) + " " + name);
      rig::World world;
      rig::Player& player = OpenPage(world, pages, name, lang);
      // Measured once, before the first prompt, and held against all the prompts that follow.
      const engine::Rect button = player.Find(close).WorldBounds();
      const std::string prompts[] = {"destiny_lack_weapon", "mercenary_weapon_forge_failure",
                                     "resource_general_not_enough", "mercenary_weapon_lv_reach_max"};
      for (const std::string& prompt : prompts) {
        player.services().graphic.DispatchEvent(game::event::ShowPromptPanel{prompt});
        for (double moment : {0.0, 1.9}) {
          // Run goes on by this much and not to this moment. The two agree because the first
          // moment is 0; a third one would need the difference from the second.
          if (moment > 0) world.Run(moment);
          const engine::Rect plate = player.Find("prompt_ground").WorldBounds();
          EXPECT_FALSE(plate.Overlaps(button)) << prompt << " at " << moment << " s";
        }
      }
    }
  }
}

// Figures that sat on the edge of what holds them: each stays on one line and keeps clear of its box's sides, in
// every language.
TEST(Gallery, FiguresKeepClearOfTheirBoxesEdges) {
  // Of a list, every row's text against its own box.
  struct Case {
    const char* page;
    // Null when text and box are single widgets, looked up from the whole page.
    const char* list;
    const char* text;
    const char* box;
    float side;  // the least room left and right of the glyphs
    float end;   // and above and below them
  };
  const Case cases[] = {
      {"ladder_main_panel", nullptr, "top_ten_rank_btn/#title", "top_ten_rank_btn", 4, 0},
      {"ladder_top_ten_msgbox", "list_view", "reward_num", "row", 6, 6},
      {"vip_panel", nullptr, "halo_5/name", "scroll_view", 6, 6},
  };
  const Pages pages = AllPages();
  for (const char* lang : kLanguages) {
    for (const Case& each : cases) {
      SCOPED_TRACE(std::string(lang) + " " + each.page + " " + each.text);
      rig::World world;
      rig::Player& player = OpenPage(world, pages, each.page, lang);
      std::vector<std::pair<const engine::Text*, const engine::Node*>> pairs;
      if (each.list == nullptr) {
        pairs.emplace_back(&player.Find<engine::Text>(each.text), &player.Find(each.box));
      } else {
        // Looks for the nodes that hold both text and box as direct children. A search from the
        // list itself can reach into a row, so the parents are compared, and the walk goes down
        // until they fit. It is a std::function because it calls itself.
        const std::function<void(const engine::Node&)> walk = [&](const engine::Node& node) {
          const auto* text = dynamic_cast<const engine::Text*>(node.FindOrNull(each.text));
          const engine::Node* box = node.FindOrNull(each.box);
          if (text != nullptr && box != nullptr && text->parent() == &node && box->parent() == &node)
            pairs.emplace_back(text, box);
          else
            for (const auto& child : node.children()) walk(*child);
        };
        walk(player.Find(each.list));
        // Ten rows make the top ten. The count also keeps the test from passing with no row found.
        EXPECT_EQ(pairs.size(), 10U);
      }
      for (const auto& [text, node] : pairs) {
        SCOPED_TRACE(text->string());
        // The glyphs are measured, not the label's own bounds, which may be wider. With a side of
        // 6, a box from x 100 to 200 leaves them 106 to 194.
        const engine::Rect glyphs = text->ToWorld().Apply(text->TextRect());
        const engine::Rect box = node->WorldBounds();
        EXPECT_EQ(text->line_count(), 1);
        EXPECT_GE(glyphs.x, box.x + each.side);
        EXPECT_LE(glyphs.right(), box.right() - each.side);
        EXPECT_GE(glyphs.y, box.y + each.end);
        EXPECT_LE(glyphs.top(), box.top() - each.end);
      }
    }
  }
}

TEST(Gallery, NoticesWhatAPlayerWould) {
  // The expected faults must match in number and order, and their order is not that of the lines
  // here: the lookup of "absent" comes last on the page and second in the list.
  const Page broken{"broken", [](rig::Player& player) {
                      player.AwaitScene("login");
                      engine::Node& scene = *player.scene_manager().RunningScene();
                      player.services().i18n.Get("no_such_key");
                      // A private use character, for which the font is expected to have no glyph.
                      scene.Add<engine::Text>("\U000F0000").SetPosition({320, 100});
                      auto& cramped = scene.Add<engine::Text>("far too many words for one small box");
                      cramped.SetPosition({320, 200});
                      cramped.SetSize({100, 30});
                      cramped.SetOutline({engine::kBlack, 2});
                      scene.Add<engine::Text>("half gone").SetPosition({640, 300});
                      auto& card = scene.Add<engine::Node>();
                      // Both words get the same place, so one lies over the other.
                      for (const char* word : {"over", "under"})
                        card.Add<engine::Text>(word).SetPosition({320, 400});
                      card.Add<engine::Text>("hidden").SetPosition({320, 900});
                      // Added after the word "hidden" and at the same place, so that the picture
                      // covers it.
                      card.Add<engine::Image>("ui/title_logo.png").SetPosition({320, 900});
                      auto& parchment = scene.Add<engine::Image>("kit/row.png");
                      parchment.SetPosition({320, 700});
                      parchment.SetSize({400, 80});
                      auto& pale = parchment.Add<engine::Text>("cream on parchment");
                      pale.SetPosition({200, 40});
                      pale.SetTextColor(engine::Color::Rgb(0xFFF3D6));
                      auto& box = scene.Add<engine::Image>("kit/panel.png");
                      box.SetPosition({320, 500});
                      box.SetSize({300, 160});
                      auto& corner = box.Add<engine::Button>("kit/button_danger.png");
                      // The button's middle sits on the corner of the 300 by 160 box, so half of
                      // its 56 points, 28, hangs out.
                      corner.SetPosition({300, 160});
                      corner.SetSize({56, 56});
                      scene.Find("absent");
                    }};
  EXPECT_THAT(
      Shoot(broken, "en").at(0).faults,
      testing::ElementsAre(HasSubstr("no_such_key"), HasSubstr("absent"), HasSubstr("glyph"),
                           HasSubstr("overflows"), HasSubstr("off the screen"), HasSubstr("covered by"),
                           HasSubstr("hangs 28 points out"), HasSubstr("lies over"), HasSubstr("stands out")));
}

// The lesson's arrow, as one frame over the camp lights a hole at (480, 600) and points at it from below: too far
// off, across a label of the screen, or onto a label in the hole, which it may touch.
TEST(Gallery, SeesALessonsArrowAwayFromItsHoleOrOverALabel) {
  // The hole is 140 high around y 600, from 530 to 670. A label at 550 is therefore inside it and
  // may be touched, while one at 480 lies below it in the arrow's way. Without label_y no label is
  // added, and a null fault means that no arrow fault may come.
  struct Case {
    const char* name = nullptr;
    float arrow_y = 0;
    std::optional<float> label_y;
    const char* fault = nullptr;
  };
  const Case cases[] = {
      {"astray", 380, std::nullopt, "points from its hole"},
      {"across", 480, 480, "arrow lies over"},
      {"at its target", 495, 550, nullptr},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const Page page{
        each.name, [&each](rig::Player& player) {
          rig::EnterWorld(player);
          if (each.label_y)
            player.scene_manager()
                .RunningScene()
                ->Add<engine::Text>("Camp ground")
                .SetPosition({480, *each.label_y});
          // Doubled braces come out as single ones in the script; the lone pair takes arrow_y.
          const std::string lesson = fmt::format(
              R"({{"7": [{{"mask_info": {{"x": 480, "y": 600, "width": 100, "height": 140, "padding": 20}},
                              "steps": [{{"type": "animation", "animation_name": "gesture_loop", "is_loop": true,
                                          "x": 480, "y": {}, "rotation": 90}}]}}]}})",
              each.arrow_y);
          game::NoviceSubScene& lessons = rig::Lessons(player);
          // The script, its condition and the trigger share the number 7. The condition accepts
          // any argument, so the lesson depends on nothing else in the player's state.
          lessons.UseScript(
              game::ParseNoviceScript("lesson", lesson, player.services().i18n, player.scene_manager().screens()),
              {{7, {game::client_constants::NOVICE_TRIGGER_TYPE::first_use_feature, [](int) { return true; }}}});
          lessons.Trigger(game::client_constants::NOVICE_TRIGGER_TYPE::first_use_feature, 7);
          lessons.Show();
          // Gives the lesson a second on the screen before the shot is taken.
          player.world().Run(1);
        }};
    const std::vector<Shot> shots = Shoot(page, "en");
    std::vector<std::string> arrow_faults;
    // Other faults of the page are left aside, so a fault about the arrow must have the word
    // "arrow" in its text to count here.
    std::ranges::copy_if(shots.at(0).faults, std::back_inserter(arrow_faults),
                         [](const std::string& fault) { return fault.find("arrow") != std::string::npos; });
    if (each.fault == nullptr) {
      EXPECT_THAT(arrow_faults, testing::IsEmpty());
    } else {
      EXPECT_THAT(arrow_faults, testing::ElementsAre(HasSubstr(each.fault)));
    }
  }
}

}  // namespace
}  // namespace gallery
