#include <fmt/format.h>

#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "protocol/user.pb.h"
#include "rig/battles.h"
#include "rig/destiny.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "scene/novice/novice_sub_scene.h"
#include "scene/world/world_scene.h"
#include "server/rewards.h"

namespace game {
namespace {

// A frame that lights part of a screen while its words speak of what lies there: each thing named must lie
// within the hole once it has come to rest, its letters where it is a text. A hole over a larger control, such
// as the weapon pane, names instead what must stand under its middle, where the pointer points.
struct Lit {
  int lesson;
  int frame;
  std::vector<std::string_view> inside;
  std::string_view under_the_middle;
};

const Lit kLit[] = {
    // "That button at the lower left picks the next area."
    {2, 23, {"area"}, {}},
    // "Up top are your troop's battle points, and next to them your gold."
    {2, 25, {"top/bp_value", "top/coin_value"}, {}},
    // Confirm in the compare box, whole, in both formation lessons.
    {4, 30, {"preview_node/forge_btn"}, {}},
    {18, 14, {"preview_node/forge_btn"}, {}},
    // "See the stars up top?": the bar of nine wins; then the prizes of one, four and nine wins beside it.
    {7, 25, {"title_bg/wins_bg"}, {}},
    {7, 27, {"title_bg/wins_bg", "title_bg/reward_icon1", "title_bg/reward_icon2", "title_bg/reward_icon3"}, {}},
    // "To the Medal Shop".
    {7, 36, {"exchange_reward_btn"}, {}},
    // "Down here: the soul chips you hold, and when the next revival is ready."
    {12, 17, {"bottom/soul_chip_num", "bottom/desc"}, {}},
    // The ladder's strip: the rank, the challenges left, the cool-down; the rules' corner; the top ten's crest.
    {13, 27, {"top/rank_value"}, {}},
    {13, 29, {"top/challenge_num"}, {}},
    {13, 31, {"top/cd"}, {}},
    {13, 33, {"look_rule_btn"}, {}},
    {13, 37, {"top_ten_rank_btn"}, {}},
    // The formation's strip, property by property.
    {20, 30, {"property/speed"}, {}},
    {20, 32, {"property/defense"}, {}},
    {20, 34, {"property/dodge"}, {}},
    {20, 36, {"property/authority"}, {}},
    // "Tap a maze": the first maze's house under the pointer.
    {20, 12, {}, "maze1"},
    // "Tap the weapon": the weapon itself under the pointer.
    {6, 25, {}, "weapon_info_panel/weapon_icon"},
    // The new project's bands: the duration with what it brings, the depth, the cost.
    {14, 44, {"time1", "time3", "time_select", "project_name", "get_ore1", "get_ore3"}, {}},
    // "The longer the crew works, the more ore it brings back."
    {14, 46, {"time1", "time3", "get_ore1", "get_ore3"}, {}},
    {14, 52, {"depth1", "depth4"}, {}},
    {14, 54, {"pickaxe_cost", "tnt_cost"}, {}},
};

class HoleTargets : public fixture::GameTest {
 protected:
  // Where the lesson's moment leaves the player, with what the lesson uses at hand.
  static void ReadyFor(rig::Player& player, int lesson) {
    rig::EnterWorld(player);
    rig::OpenEveryFeature(player, 3);
    // The slots before the one that the formation lessons fill.
    if (lesson == 18) rig::FillFormation(player, 2);
    if (lesson == 6) rig::SetDestinyWeapons(player, {.owned = {6}});
    if (lesson == 12) rig::SetTempleOffers(player, {23000001, 19000007, 15000009, 16000010, 13000007});
    // Lesson 20 follows the win over the seventh area's boss, whose map it points into.
    if (lesson == 20) rig::ReachMaze(player, 100035);
    if (lesson == 14) {
      player.SetUp([](server::Context& context) {
        server::Grant(context, rules::REWARD_SOURCE::game_master,
                      {server::MakeReward(rules::RESOURCE_TYPE::ultimate_tool, 4)});
      });
      player.Send(pb::QueryUserBaseInfo{});
    }
    rig::OpenExploring(player);
    rig::AwaitEvent(player);
    rig::FightEvent(player);
  }

  static engine::Rect Ink(rig::Player& player, std::string_view path) {
    const engine::Node& node = player.Find(path);
    if (const auto* text = dynamic_cast<const engine::Text*>(&node)) return text->ToWorld().Apply(text->TextRect());
    return node.WorldBounds();
  }

  // Plays the shipped lesson by taps, and checks each listed frame of it once its hole is at rest.
  void Check(rig::Player& player, int lesson, const std::vector<const Lit*>& lit) {
    NoviceSubScene& lessons = rig::Lessons(player);
    ASSERT_TRUE(rig::StartShippedLesson(player, lesson));

    std::set<int> checked;
    int shown = 0;
    double began = 0;
    for (int taps = 0; lessons.IsVisible() && taps < 200; ++taps) {
      // Until the frame that shows has rested long enough to be checked: a tap any sooner would pass it unseen.
      for (int step = 0; (step < 30 || world.now() - began < 0.35) && step < 120 && lessons.IsVisible(); ++step) {
        world.Step();
        const int frame = lessons.cur_step_index() - 1;
        if (frame != shown) {
          shown = frame;
          began = world.now();
        }
        const auto entry = std::ranges::find_if(lit, [&](const Lit* each) { return each->frame == frame; });
        // A waiting frame holds its hole still, once it has faded in, until the tap.
        if (entry == lit.end() || world.now() - began < 0.3 || !checked.insert(frame).second) continue;
        SCOPED_TRACE(fmt::format("frame {}", frame));
        constexpr float kSlack = 4;
        const engine::Rect hole = lessons.mask_node().WorldBounds();
        for (const std::string_view path : (*entry)->inside) {
          const engine::Rect ink = Ink(player, path);
          EXPECT_TRUE(ink.x >= hole.x - kSlack && ink.right() <= hole.right() + kSlack &&
                      ink.y >= hole.y - kSlack && ink.top() <= hole.top() + kSlack)
              << path << " at x " << ink.x << " to " << ink.right() << ", y " << ink.y << " to " << ink.top()
              << " leaves the hole x " << hole.x << " to " << hole.right() << ", y " << hole.y << " to "
              << hole.top();
        }
        if (!(*entry)->under_the_middle.empty()) {
          EXPECT_TRUE(Ink(player, (*entry)->under_the_middle).Contains(hole.center()))
              << (*entry)->under_the_middle << " is not under the hole's middle";
        }
      }
      if (lessons.IsVisible()) player.Tap({320, 700});
    }
    for (const Lit* entry : lit)
      EXPECT_TRUE(checked.contains(entry->frame)) << "frame " << entry->frame << " unseen";
  }
};

TEST_F(HoleTargets, WhatALessonLightsLiesWithinItsHole) {
  std::map<int, std::vector<const Lit*>> by_lesson;
  for (const Lit& entry : kLit) by_lesson[entry.lesson].push_back(&entry);
  for (const auto& [lesson, lit] : by_lesson) {
    SCOPED_TRACE(fmt::format("lesson {}", lesson));
    rig::Player& player = world.AddPlayer();
    ReadyFor(player, lesson);
    Check(player, lesson, lit);
  }
}

}  // namespace
}  // namespace game
