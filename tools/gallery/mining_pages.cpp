/*
 * Builds the gallery's mining pages, each pairing a name with a function that drives a rig player
 * to the wanted screen. Those functions run only when a page is opened. Each enters the world
 * first, changes the server's state if the page needs it, then enters the mine and taps or
 * dispatches its way onward. The last run of the world gives the screen time to appear.
 */
#include "engine/input/input.h"
#include "gallery/gallery.h"
#include "rig/mine.h"
#include "rig/screens.h"
#include "server/rewards.h"
#include "server/state/adventure.pb.h"
#include "ui/mining/mining_screens.h"

namespace gallery {

namespace {

// A box that the mine opens over itself.
Page OverMine(std::string name, const game::ScreenRequest& panel) {
  // The request is captured by copy: callers pass temporaries, which are gone by the time the page
  // is opened.
  return {std::move(name), [panel](rig::Player& player) {
            rig::EnterWorld(player);
            rig::EnterMine(player);
            player.services().graphic.DispatchEvent(game::event::ShowWorldSubPanel{panel});
            player.world().Run(1);
          }};
}

}  // namespace

void AddMiningPages(Pages& pages) {
  pages.push_back({"mining_main_panel", [](rig::Player& player) {
                     rig::EnterWorld(player);
                     // Something of everything the tips count, and veins that sparkle.
                     player.SetUp([](server::Context& context) {
                       *context.Edit<state::Mine>().mutable_blocks() +=
                           "2,3,23|3,4,25|4,3,8|5,5,19|4,5,21|-6,4,22|-5,3,27|6,3,28|-6,6,30|1,1,11|2,1,7|-1,5,18|";
                     });
                     // Entered after the edit above, so that the mine opens on a state that
                     // already holds the added blocks.
                     rig::EnterMine(player);
                     // The first vein, dug and waiting to be collected.
                     player.Tap({155, 400});
                     player.world().Run(2);
                   }});
  pages.push_back({"quarry_panel", [](rig::Player& player) {
                     rig::EnterWorld(player);
                     rig::EnterMine(player);
                     player.Tap({482, 191});
                     player.world().Run(1);
                   }});
  pages.push_back({"quarry_panel_busy", [](rig::Player& player) {
                     rig::EnterWorld(player);
                     player.SetUp([](server::Context& context) {
                       // Granted before the mine is entered, so the taps below find the chips and
                       // pickaxes already there.
                       server::Grant(context, rules::REWARD_SOURCE::game_master,
                                     {server::MakeReward(rules::RESOURCE_TYPE::soul_chip, 600),
                                      server::MakeReward(rules::REWARD_TYPE::pickaxe_count, 60)});
                     });
                     rig::EnterMine(player);
                     player.Tap({482, 191});
                     // Unlock the second slot, and queue a short project and a longer one.
                     player.Tap({486, 710});
                     player.Tap({435, 456});
                     // The point that brings up the box in new_project_msgbox. The second slot's
                     // point is tapped twice: once to unlock it, and again, after this project, to
                     // fill it.
                     player.Tap({486, 835});
                     player.Tap({449, 267});
                     player.Tap({486, 710});
                     player.Tap({320, 648});
                     player.Tap({449, 267});
                     // The world runs before the touch begins, and the touch is not ended here, so
                     // the finger is still down when the function returns.
                     player.world().Run(1);
                     // A finger held on the first slot explains it.
                     player.engine().input().BeginTouch(5, {70, 840});
                   }});
  pages.push_back({"new_project_msgbox", [](rig::Player& player) {
                     rig::EnterWorld(player);
                     rig::EnterMine(player);
                     player.Tap({482, 191});
                     player.Tap({486, 835});
                     player.world().Run(1);
                   }});
  pages.push_back(OverMine("mining_refresh_msgbox", game::screen::MiningRefreshMsgbox{}));
  pages.push_back(OverMine("ore_bag_panel", game::screen::OreBagPanel{}));
  pages.push_back(OverMine("ore_bag_panel_tools", game::screen::OreBagPanel{.tab = 2}));
}

}  // namespace gallery
