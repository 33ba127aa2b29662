#include "engine/input/input.h"
#include "gallery/gallery.h"
#include "rig/destiny.h"
#include "rig/recruiting.h"
#include "rig/screens.h"
#include "scene/leader_weapon_sub_scene.h"
#include "server/core/context.h"
#include "server/rewards.h"
#include "ui/common/mercenary_screens.h"

namespace gallery {
namespace {

namespace screen = game::screen;

// Three weapons, of which the third is worn, and a forge made.
const rig::DestinyWeapons kSome{.owned = {6, 1, 3}, .level = 1, .worn = 3};

// The picture is taken so long after the last step.
Page InCamp(std::string name, rig::DestinyWeapons weapons, const std::function<void(rig::Player&)>& then,
            double after = 1) {
  return {std::move(name), [weapons = std::move(weapons), then, after](rig::Player& player) {
            rig::EnterWorld(player);
            player.SetUp([](server::Context& context) {
              server::Grant(context, rules::REWARD_SOURCE::game_master,
                            {server::MakeReward(rules::RESOURCE_TYPE::copper, 40),
                             server::MakeReward(rules::RESOURCE_TYPE::ruby, 1),
                             server::MakeReward(rules::RESOURCE_TYPE::soul_chip, 2'400)});
            });
            rig::SetDestinyWeapons(player, weapons);
            player.world().Settle();
            then(player);
            player.world().Run(after);
          }};
}

void OpenHall(rig::Player& player) {
  // The mercenary tab, then the hub's destiny weapon row, where the lessons press them.
  player.Tap({586, 53});
  player.Tap({320, 592});
}

void Open(rig::Player& player, game::ScreenRequest panel) {
  player.services().graphic.DispatchEvent(game::event::ShowWorldSubPanel{std::move(panel)});
  player.world().Settle();
}

void OpenTemple(rig::Player& player) {
  // A lord and a king, two legends and three heroes.
  rig::SetTempleOffers(player, {23000001, 19000007, 15000009, 16000010, 13000007, 15000005, 16000006});
  player.world().Settle();
  // The temple door of the recruit screen, where the lesson presses it.
  rig::GoToRecruiting(player);
  player.Tap({320, 340});
}

}  // namespace

void AddDestinyPages(Pages& pages) {
  pages.push_back(InCamp("leader_weapon_panel", kSome, OpenHall));
  // The leader's summary over the roster, which tells of the worn weapon's skill: the longest of them.
  pages.push_back(
      InCamp("mercenary_list_panel_destiny", {.owned = {6, 1, 3}, .level = 1, .worn = 6}, [](rig::Player& player) {
        player.Tap({586, 53});
        player.Tap({320, 820});
        player.Tap({72, 690});
      }));
  pages.push_back(InCamp("leader_weapon_panel_locked", kSome, [](rig::Player& player) {
    OpenHall(player);
    player.Tap("weapon8");
  }));
  // The sixth weapon, shown first, taken up where the lesson taps the pane, as its flash spreads.
  pages.push_back(InCamp(
      "leader_weapon_panel_worn", kSome,
      [](rig::Player& player) {
        OpenHall(player);
        player.Tap({320, 565});
      },
      0.15));
  pages.push_back(
      InCamp("destiny_forge_panel", kSome, [](rig::Player& player) { Open(player, screen::DestinyForgePanel{}); }));
  pages.push_back(InCamp("destiny_forge_panel_short", {.owned = {6, 1}, .level = 2},
                         [](rig::Player& player) { Open(player, screen::DestinyForgePanel{}); }));
  pages.push_back(InCamp("destiny_forge_panel_top", {.owned = {6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 11}, .level = 10},
                         [](rig::Player& player) { Open(player, screen::DestinyForgePanel{}); }));
  pages.push_back(InCamp("destiny_weapon_list_panel", kSome, [](rig::Player& player) {
    Open(player, screen::DestinyForgePanel{});
    player.Tap("more_destiny_btn");
  }));
  pages.push_back(InCamp("temple_panel", {}, OpenTemple));
  pages.push_back(InCamp("temple_panel_explain", {}, [](rig::Player& player) {
    OpenTemple(player);
    // Held down while the picture is taken.
    player.engine().input().BeginTouch(1, player.Find("title_bg").WorldBounds().center());
  }));
  pages.push_back(InCamp("temple_panel_revived", {}, [](rig::Player& player) {
    OpenTemple(player);
    player.Tap("group1/slot1/exchange_btn");
    player.Tap("confirm_btn");
    rig::WatchReveal(player);
  }));
}

}  // namespace gallery
