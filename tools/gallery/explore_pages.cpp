#include "gallery/gallery.h"
#include "logic/adventure.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "server/rewards.h"
#include "ui/exploring/exploring_screens.h"

namespace gallery {
namespace {

Page Exploring(std::string name, std::function<void(rig::Player&)> then) {
  return {std::move(name), [then = std::move(then)](rig::Player& player) {
            rig::EnterWorld(player);
            rig::LeaveLessonsOut(player);
            rig::OpenExploring(player);
            then(player);
          }};
}

}  // namespace

void AddExplorePages(Pages& pages) {
  pages.push_back(Exploring("explore_panel", [](rig::Player& player) { player.world().Run(2.5); }));
  // The other two layouts of an area's map, which turn its path picture: the second and third areas.
  for (const int area : {2, 3}) {
    pages.push_back(Exploring("explore_panel_map_" + std::to_string(area), [area](rig::Player& player) {
      // By the area list, as a player looks at another area's map.
      player.services().graphic.DispatchEvent(game::event::ShowWorldSubScene{game::screen::AreaChooseSubScene{}});
      player.world().Settle();
      player.services().graphic.DispatchEvent(
          game::event::ShowWorldSubScene{game::screen::ExploringSubScene{.area_id = area}});
      player.world().Run(1.5);
    }));
  }
  // Frames of the strip in sequence, a tenth of a second apart, while monsters arrive and are struck.
  for (int frame = 1; frame <= 4; ++frame) {
    pages.push_back(Exploring("explore_strip_" + std::to_string(frame),
                              [frame](rig::Player& player) { player.world().Run(9 + 0.1 * frame); }));
  }
  // A maze just entered, while its event is still being explored: the button waits unseen.
  pages.push_back(Exploring("explore_panel_exploring", [](rig::Player& player) {
    rig::JumpToMaze(player, 100003);
    player.world().Run(1.5);
  }));
  pages.push_back(Exploring("explore_panel_ready", [](rig::Player& player) {
    rig::AwaitEvent(player);
    player.world().Run(1.2);
  }));
  pages.push_back(Exploring("event_panel", [](rig::Player& player) {
    rig::AwaitEvent(player);
    player.Tap(rig::kEventButton);
    player.world().Run(0.5);
  }));
  pages.push_back(Exploring("event_panel_cost", [](rig::Player& player) {
    // Far on, where the events ask for gold.
    player.SetUp([](server::Context& context) {
      server::Grant(context, rules::REWARD_SOURCE::game_master,
                    {server::MakeReward(rules::REWARD_TYPE::leader_bp, 500'000'000)});
    });
    rig::JumpToMaze(player, 100046);
    player.world().Skip(player.mirrors().adventure->cur_maze_template_info()->event_time);
    rig::AwaitEvent(player);
    player.Tap(rig::kEventButton);
    player.world().Run(0.5);
  }));
  pages.push_back(Exploring("explore_panel_next_maze", [](rig::Player& player) {
    rig::AwaitEvent(player);
    rig::FightEvent(player);
    player.world().Run(1);
  }));
  pages.push_back(Exploring("loot_result_msgbox", [](rig::Player& player) {
    rig::UnlockFeature(player, rules::PERMANENT_MARK::explore_box);
    // A maze of items, whose boxes hold more than coins.
    rig::JumpToMaze(player, 100004);
    player.world().Run(7200);
    player.Tap(rig::kOpenBoxes);
    player.world().Run(0.5);
  }));
  pages.push_back(Exploring("area_choose_panel", [](rig::Player& player) {
    player.Tap("area");
    player.world().Run(0.5);
  }));
  pages.push_back(Exploring("bp_limit_msgbox", [](rig::Player& player) {
    player.services().graphic.DispatchEvent(game::event::ShowWorldSubPanel{game::screen::BpLimitMsgbox{2, 100006}});
    player.world().Run(0.5);
  }));
  pages.push_back(Exploring("loot_info_msgbox", [](rig::Player& player) {
    player.Tap("loot_btn");
    player.world().Run(0.5);
  }));
}

}  // namespace gallery
