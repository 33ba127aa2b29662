/*
 * Drives a simulated player through the exploring screen and prepares the server state that such a
 * run needs. The set-up functions change the state inside SetUp first and only then send a
 * message, so the request meets the new state. The others work by taps and the back key, and read
 * their progress from which nodes are shown. An event runs from AwaitEvent to FightEvent, which
 * passes through SitThroughBattle and ends in TakeRewards.
 */
#include "rig/exploring.h"

#include "engine/input/input.h"
#include "logic/adventure.h"
#include "protocol/adventure.pb.h"
#include "protocol/game_config.pb.h"
#include "protocol/user.pb.h"
#include "rig/world.h"
#include "rules/config_manager.h"
#include "server/adventure/mazes.h"
#include "server/rewards.h"
#include "server/troop/roster.h"

namespace rig {
namespace {

constexpr engine::Vec2 kLeaveBattle{320, 568};
constexpr double kLeaveTry = 0.5;
// Compared with the sum of the kLeaveTry steps: at 0.5 a step, the throw comes once the count
// reaches 600.5.
constexpr double kBattleDeadline = 600;
constexpr int kMostRewardBoxes = 4;
constexpr int kMostBoxes = 4;

}  // namespace

void UnlockFeature(Player& player, rules::PERMANENT_MARK mark) {
  player.SetUp([&](server::Context& context) {
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(mark))});
  });
  player.Send(pb::QueryUserBaseInfo{});
}

void OpenEveryFeature(Player& player, int hires) {
  player.SetUp([&](server::Context& context) {
    server::Rewards features;
    for (const auto mark : rules::AllOf<rules::PERMANENT_MARK>())
      features.push_back(server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(mark)));
    server::Grant(context, rules::REWARD_SOURCE::game_master, features);
    const auto& library = player.services().config_manager().mercenary_library_config;
    // Both bounds count: 5 hires from a library of 3 rows adds 3. A negative count turns into a
    // huge size_t, so the library's size alone ends the loop.
    for (size_t i = 0; i < static_cast<size_t>(hires) && i < library.size(); ++i)
      server::AddMercenary(context, library[i]->ID);
  });
  player.Send(pb::GameConfig{});
  player.world().Settle();
}

void JumpToMaze(Player& player, int maze_id) {
  // The unlock has to precede the enter message, which names the same maze.
  player.SetUp([&](server::Context& context) { server::UnlockMaze(context, maze_id); });
  pb::EnterAdventureMaze enter;
  enter.set_maze_id(maze_id);
  player.Send(enter);
}

void ReachMaze(Player& player, int maze_id) {
  constexpr int kMight = 500'000'000;
  player.SetUp([&](server::Context& context) {
    const rules::ConfigManager& tables = context.tables();
    const rules::AdventureIncomeRow& income =
        tables.adventure_income_config.At(tables.adventure_maze_config.At(maze_id).income_id);
    const rules::AreaInfoRow& area = tables.area_info_config.At(income.area_id);
    // The first maze opens the area's difficulty, as it does for whoever enters the area.
    if (const auto* first = area.FindMaze(income.difficulty, rules::MAZE_TYPE::exp))
      server::UnlockMaze(context, first->ID);
    // Granted before the maze is entered, so the leader already has the strength on arrival.
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::REWARD_TYPE::leader_bp, kMight)});
  });
  JumpToMaze(player, maze_id);
  player.Send(pb::GameConfig{});
  player.world().Settle();
}

void OpenExploring(Player& player) {
  player.Tap(kAdventureTab);
  player.world().RunUntil([&] { return player.FindShown("explore/clip_layer") != nullptr; });
}

void ReturnToExploring(Player& player) {
  // Stops as soon as no mask shows, and after four presses at the latest, so a box that ignores
  // the back key cannot hold the loop forever.
  for (int boxes = 0; boxes < kMostBoxes && player.FindShown("mask") != nullptr; ++boxes) {
    player.engine().input().PressBack();
    player.world().Settle();
  }
  if (player.FindShown("explore/clip_layer") == nullptr) OpenExploring(player);
}

void AwaitEvent(Player& player) {
  const game::Adventure& adventure = *player.mirrors().adventure;
  const double need = adventure.cur_maze_template_info()->event_time;
  player.world().RunUntil(
      [&] {
        // The state and the countdown are not enough: FightEvent taps a fixed point, so the button
        // must be on screen too.
        return adventure.maze_event_status() == game::Adventure::EventStatus::explored_but_not_solve &&
               adventure.GetCurEventCD() <= 0 && player.FindShown("explore/event_btn") != nullptr;
      },
      need + 5);
}

void FightEvent(Player& player, bool skip) {
  player.Tap(kEventButton);
  // The tap below goes by name, so the event box must have come up first.
  player.world().RunUntil([&] { return player.FindShown("confirm_btn") != nullptr; });
  player.Tap("confirm_btn");
  SitThroughBattle(player, skip);
  TakeRewards(player);
}

void SitThroughBattle(Player& player, bool skip) {
  const auto back = [&] { return player.FindShown("explore/clip_layer") != nullptr; };
  // A battle room, when there is one, replays the battle; without one the battle is over at once.
  for (double waited = 0; !back(); waited += kLeaveTry) {
    if (waited > kBattleDeadline) throw engine::Error("the battle was never left");
    player.world().Run(kLeaveTry);
    // The screen may have come back during the run just made; without this second test the tap
    // would land on the exploring screen.
    if (back()) break;
    // Skipping is for those whom the room offers it; a tap leaves once the result shows, and does
    // nothing before.
    player.Tap(skip && player.FindShown("skip_btn") != nullptr ? player.Find("skip_btn").WorldBounds().center()
                                                               : kLeaveBattle);
  }
  player.world().Settle();
}

void TakeRewards(Player& player) {
  // The reward boxes come one after the other: items first, then what is special.
  for (int box = 0; box < kMostRewardBoxes && player.FindShown("confirm_btn") != nullptr; ++box) {
    player.Tap("confirm_btn");
    // Gives the next box time to appear before the loop looks for its button. With two boxes, the
    // third look finds none and ends the loop; with none at the start, nothing is tapped.
    player.world().Run(kLeaveTry);
  }
}

}  // namespace rig
