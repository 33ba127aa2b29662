#include <fmt/format.h>

#include <iostream>
#include <set>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "fixture/game_test.h"
#include "protocol/game_config.pb.h"
#include "protocol/user.pb.h"
#include "rig/destiny.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"
#include "server/bag.h"
#include "server/rewards.h"
#include "server/troop/roster.h"

namespace game {
namespace {

using client_constants::NOVICE_TRIGGER_TYPE;
using client_constants::NOVICE_TYPE;

// One press of a lesson and the control that must take it: by its own name, after the names of nodes
// around it where the name alone says too little ("tool1/use1_btn"). A press that must find no
// button names what catches it instead: the list's own scroll view, or the reveal's dimmed backdrop.
struct Press {
  int lesson;
  int frame;
  engine::Vec2 point;
  std::string_view control;
  // The screen that it presses is still being built.
  bool awaiting_screen = false;
};

// The mine's map hears touches below every widget: none may take these.
constexpr std::string_view kTheMap = "the map";
// The tab bar is one listener, which reads the tab from the x where the finger is lifted: the ceiling of x / 107.
constexpr std::string_view kTabBar = "bottom";
// The formation's slots and the pickers' cards are cards of one pattern; their frames take the touch.
constexpr std::string_view kCard = "mercenary_template/frame";
// The compare box and the roster's summary are two copies of one layout: the compare box's confirm is the
// summary's forge button, retitled.
constexpr std::string_view kCompareConfirm = "preview_node/forge_btn";

// clang-format off
const Press kPresses[] = {
    {1, 23, {151, 53}, kTabBar},  // tab 2
    {2, 16, {320, 212}, "explore/event_btn"},
    {3, 13, {543, 193}, "explore/levelup_btn"},
    {3, 15, {520, 848}, "template/levelup_btn1"},
    {3, 22, {520, 848}, "template/levelup_btn1"},
    {3, 24, {520, 848}, "template/levelup_btn1"},
    {3, 26, {520, 848}, "template/levelup_btn1"},
    {3, 28, {520, 848}, "template/levelup_btn1"},
    {3, 29, {320, 848}, "scroll_view"},
    {3, 30, {37, 171}, "back_btn"},
    {11, 3, {543, 193}, "explore/levelup_btn"},
    {11, 5, {520, 848}, "template/levelup_btn1"},
    {4, 11, {586, 53}, kTabBar},  // tab 6
    {4, 13, {320, 934}, "formation"},
    {4, 24, {188, 690}, kCard},
    {4, 26, {72, 961}, kCard},
    {4, 31, {584, 446}, kCompareConfirm},
    {4, 33, {151, 53}, kTabBar},  // tab 2
    {4, 35, {543, 193}, "explore/levelup_btn"},
    {4, 37, {543, 740}, "template/levelup_btn1"},
    {18, 7, {586, 53}, kTabBar},  // tab 6
    {18, 9, {320, 934}, "formation"},
    {18, 11, {320, 690}, kCard},
    {18, 13, {73, 940}, kCard},
    {18, 15, {584, 446}, kCompareConfirm},
    {18, 17, {151, 53}, kTabBar},  // tab 2
    {9, 13, {573, 966}, "explore/item_btn"},
    {9, 21, {320, 377}, "confirm_btn"},
    {9, 23, {106, 193}, "explore/bag_btn"},
    {9, 30, {526, 800}, "use_btn"},
    {9, 32, {591, 912}, "box/close_btn"},
    {9, 38, {536, 300}, "loot_btn"},
    {9, 46, {528, 871}, "box/close_btn"},
    {5, 14, {480, 39}, kTabBar},  // tab 5
    {5, 29, {320, 695}, "list/gold_coin_recruit_btn"},
    {5, 31, {435, 456}, "box/confirm_btn"},
    {5, 40, {75, 38}, "back_btn"},
    {5, 42, {320, 873}, "dim_layer"},
    {5, 44, {320, 873}, "list/blood_diamond_recruit_btn"},
    {5, 46, {183, 571}, "hero_recruit"},
    {5, 49, {75, 38}, "back_btn"},
    {5, 51, {75, 38}, "dim_layer"},
    {5, 53, {595, 782}, "cancel_btn"},
    {5, 58, {586, 53}, kTabBar},  // tab 6
    {5, 60, {320, 934}, "formation"},
    {5, 62, {420, 690}, kCard},
    {5, 64, {73, 940}, kCard},
    {6, 17, {586, 53}, kTabBar},  // tab 6
    {6, 19, {320, 592}, "destiny"},
    {6, 26, {320, 565}, "weapon_info_panel/bg"},
    {6, 33, {151, 53}, kTabBar},  // tab 2
    {7, 9, {372, 53}, kTabBar},  // tab 4
    {7, 11, {320, 485}, "arena"},
    {7, 37, {540, 925}, "exchange_reward_btn"},
    {8, 11, {265, 53}, kTabBar},  // tab 3
    {8, 16, {155, 400}, kTheMap},
    {8, 19, {155, 400}, kTheMap},
    {8, 21, {155, 452}, kTheMap},
    {8, 24, {170, 452}, kTheMap},
    {8, 39, {586, 53}, kTabBar},  // tab 6
    {8, 41, {320, 820}, "mercenary_list"},
    {8, 43, {81, 690}, kCard},
    {8, 45, {575, 805}, "preview_node/forge_btn"},
    {8, 62, {446, 293}, "confirm_forge_btn"},
    {8, 67, {593, 892}, "close_btn"},
    {8, 72, {196, 690}, kCard},
    {8, 74, {575, 805}, "preview_node/forge_btn"},
    {8, 81, {320, 343}, "confirm_btn"},
    {8, 92, {588, 856}, "cancel_btn"},
    {8, 94, {265, 53}, kTabBar},  // tab 3
    {10, 15, {586, 53}, kTabBar},  // tab 6
    {10, 17, {320, 820}, "mercenary_list"},
    {10, 19, {72, 690}, kCard},
    {10, 21, {65, 805}, "preview_node/wakeup_btn"},
    {12, 11, {480, 39}, kTabBar},  // tab 5
    {12, 13, {320, 340}, "list/temple_recruit_btn"},
    {13, 17, {372, 53}, kTabBar},  // tab 4
    {13, 19, {320, 685}, "rank"},
    {14, 11, {265, 53}, kTabBar},  // tab 3
    {14, 13, {159, 1022}, "pickaxe_bg"},
    {14, 18, {512, 684}, "tool1/use1_btn"},
    {14, 20, {512, 684}, "tool1/use1_btn"},
    {14, 22, {512, 684}, "tool1/use1_btn"},
    {14, 24, {512, 684}, "tool1/use1_btn"},
    {14, 26, {588, 921}, "close_btn"},
    {14, 33, {482, 191}, "quarry_btn"},
    {14, 40, {486, 835}, "new_project_btn"},
    {14, 57, {449, 267}, "confirm_btn"},
    {20, 11, {440, 630}, "difficulty_panel/normal_btn"},
    {20, 13, {106, 436}, "maze1"},
    {20, 24, {586, 53}, kTabBar},  // tab 6
    {20, 26, {320, 934}, "formation"},
    {20, 39, {320, 171}, "explain_btn"},
    {15, 9, {55, 53}, kTabBar},  // tab 1
    {15, 11, {368, 886}, "merchant_btn"},
    {16, 3, {543, 193}, "explore/levelup_btn"},
    {16, 5, {520, 848}, "template/levelup_btn1"},
    {19, 9, {586, 53}, kTabBar},  // tab 6
    {19, 11, {320, 478}, "fire"},
};
// clang-format on

// Where a press landed: on each node whose listener claimed it, the topmost first, by the names from
// the scene down to it. All but the last of them let it through.
struct Landing {
  engine::Vec2 point{};
  std::vector<std::vector<std::string>> claimants;
  // The mine's own panel showed, and so its map beneath.
  bool on_the_mine = false;
};

std::vector<std::string> NamesDownTo(const engine::Node* node) {
  std::vector<std::string> names;
  for (; node != nullptr; node = node->parent()) {
    if (!node->name().empty()) names.insert(names.begin(), node->name());
  }
  return names;
}

// Whether the control's own name ends the path, and the names before it stand above it in order.
bool IsControl(const std::vector<std::string>& path, std::string_view control) {
  std::vector<std::string> wanted;
  for (size_t from = 0; from <= control.size();) {
    const size_t slash = std::min(control.find('/', from), control.size());
    wanted.emplace_back(control.substr(from, slash - from));
    from = slash + 1;
  }
  if (path.empty() || path.back() != wanted.back()) return false;
  size_t next = 0;
  for (size_t at = 0; at + 1 < path.size() && next + 1 < wanted.size(); ++at) {
    if (path[at] == wanted[next]) ++next;
  }
  return next + 1 == wanted.size();
}

class TouchPoints : public fixture::GameTest {
 protected:
  // A player for whom every feature is open, with mercenaries to spare, on the exploring screen where
  // a won maze event leaves them.
  static void OnTheExploringScreen(rig::Player& player) {
    rig::EnterWorld(player);
    rig::OpenEveryFeature(player, 3);
    rig::OpenExploring(player);
  }

  // What a lesson needs beyond that, as the player's own play would have brought it by then.
  static void ReadyFor(rig::Player& player, int lesson) {
    if (lesson == 6) rig::SetDestinyWeapons(player, {.owned = {6}});
    if (lesson == 9) {
      constexpr int kMerchantBell = 5000003;
      player.SetUp([](server::Context& context) { server::AddItems(context, kMerchantBell, 1); });
    }
    if (lesson == 14) {
      player.SetUp([](server::Context& context) {
        server::Grant(context, rules::REWARD_SOURCE::game_master,
                      {server::MakeReward(rules::RESOURCE_TYPE::ultimate_tool, 4)});
      });
    }
    player.Send(pb::QueryUserBaseInfo{});
    player.world().Settle();
  }

  // Plays the shipped lesson by taps from its start, and answers where each of its presses landed.
  std::map<int, Landing> PlayLesson(rig::Player& player, int lesson) {
    std::map<int, Landing> landings;
    NoviceSubScene& lessons = rig::Lessons(player);
    const engine::Subscription observer = player.engine().input().dispatcher()->ObserveClaims(
        [&](const engine::Touch& touch, std::span<const engine::Node* const> claimants, bool) {
          if (!lessons.IsVisible() || lessons.CanSwallowTouchEvent()) return;
          Landing& landing = landings[lessons.cur_step_index() - 1] = {
              touch.location, {}, player.FindShown("pickaxe_bg") != nullptr};
          for (const engine::Node* claimant : claimants) landing.claimants.push_back(NamesDownTo(claimant));
        });
    if (lesson != 1 && !rig::StartShippedLesson(player, lesson)) return landings;
    for (int taps = 0; lessons.IsVisible() && taps < 200; ++taps) {
      world.Run(0.5);
      if (lessons.IsVisible()) player.Tap({320, 700});
    }
    return landings;
  }
};

// The table holds every press of the script, once. Each lesson, begun where its moment leaves the player
// and tapped through, presses the control that its words point at, on the real screens, with nothing
// above it that keeps the touch.
TEST_F(TouchPoints, EveryPressLandsOnItsControl) {
  {
    rig::Player& reader = world.AddPlayer();
    reader.AwaitScene("login");
    const std::string file = "util/novice_data.json";
    std::set<std::tuple<int, int, float, float>> script;
    for (const auto& [lesson, frames] :
         ParseNoviceScript(file, reader.engine().files().Require(file), reader.services().i18n,
                           reader.scene_manager().screens())) {
      for (size_t frame = 0; frame < frames.size(); ++frame) {
        for (const NoviceStep& step : frames[frame].steps) {
          if (step.type == NOVICE_TYPE::sim_touch)
            script.emplace(lesson, static_cast<int>(frame) + 1, step.x.value_or(0), step.y.value_or(0));
        }
      }
    }
    std::set<std::tuple<int, int, float, float>> table;
    for (const Press& press : kPresses) table.emplace(press.lesson, press.frame, press.point.x, press.point.y);
    EXPECT_EQ(table, script);
    EXPECT_EQ(table.size(), std::size(kPresses)) << "a press is in the table twice";
  }

  std::map<int, std::vector<const Press*>> by_lesson;
  for (const Press& press : kPresses) by_lesson[press.lesson].push_back(&press);
  for (const auto& [lesson, presses] : by_lesson) {
    SCOPED_TRACE(fmt::format("lesson {}", lesson));
    rig::Player& player = world.AddPlayer();
    if (lesson == 1) {
      rig::EnterWorld(player, true);
    } else {
      OnTheExploringScreen(player);
      ReadyFor(player, lesson);
    }
    const std::map<int, Landing> landings = PlayLesson(player, lesson);
    for (const Press* press : presses) {
      SCOPED_TRACE(fmt::format("frame {} at ({}, {})", press->frame, press->point.x, press->point.y));
      const auto landing = landings.find(press->frame);
      if (press->awaiting_screen) {
        std::cout << "lesson " << lesson << ", frame " << press->frame << ": awaiting its screen\n";
        continue;
      }
      if (landing == landings.end()) {
        ADD_FAILURE() << "the lesson never pressed here";
        continue;
      }
      EXPECT_NEAR(landing->second.point.x, press->point.x, 0.5);
      EXPECT_NEAR(landing->second.point.y, press->point.y, 0.5);
      // A list that scrolls, or the formation's swipe, may share the touch from above; a control that
      // takes it keeps it from those below.
      const auto& claimants = landing->second.claimants;
      std::string took;
      for (const auto& claimant : claimants) took += fmt::format(" [{}]", fmt::join(claimant, "/"));
      if (press->control == kTheMap) {
        EXPECT_TRUE(landing->second.on_the_mine);
        EXPECT_TRUE(claimants.empty()) << "nothing above the map may take it; taken by" << took;
      } else {
        EXPECT_TRUE(
            std::ranges::any_of(claimants, [&](const auto& path) { return IsControl(path, press->control); }))
            << "wanted " << press->control << ", taken by" << took;
      }
    }
  }
}

}  // namespace
}  // namespace game
