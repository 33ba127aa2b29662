/*
 * Opens the duels to a player, leads there by touch and sees a duel through. OpenDuelsFor comes
 * before GoToDuels, and WatchDuel is for the time after a duel has begun, when the world scene's
 * battle room is on show.
 */
#include "rig/duels.h"

#include "protocol/user.pb.h"
#include "rig/world.h"
#include "scene/battle/replay_room.h"
#include "scene/world/world_scene.h"
#include "server/core/context.h"

namespace rig {

// The extra rewards are granted first and the two marks after them, in a single grant. The query
// then tells the client.
void OpenDuelsFor(Player& player, const server::Rewards& extra) {
  server::Rewards rewards = extra;
  for (const rules::PERMANENT_MARK mark : {rules::PERMANENT_MARK::arena, rules::PERMANENT_MARK::ladder})
    rewards.push_back(server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(mark)));
  player.SetUp([&](server::Context& context) { Grant(context, rules::REWARD_SOURCE::game_master, rewards); });
  player.Send(pb::QueryUserBaseInfo{});
}

void GoToDuels(Player& player) {
  // The fourth tab, where the tutorial presses it.
  player.Tap(engine::Vec2{372, 53});
  player.world().Settle();
}

}  // namespace rig

namespace rig {

bool WatchDuel(Player& player) {
  // The casts are to references, so they throw std::bad_cast if another scene is running or the
  // room is of another kind.
  auto& world_scene = dynamic_cast<game::WorldScene&>(*player.scene_manager().RunningScene());
  auto& room = dynamic_cast<game::ReplayRoom&>(*world_scene.battle_room());
  if (!room.IsVisible()) throw engine::Error("no duel is being shown");
  player.world().RunUntil([&] { return room.ui_root().can_leave_battle(); }, 600);
  // Read before the tap that leaves the duel, while the room still shows it.
  const bool won = room.is_winner();
  player.Tap(engine::Vec2{320, 568});
  player.world().Settle();
  // A reward box, and any after it, each closes on its confirm.
  for (int box = 0; box < 8 && player.FindShown("confirm_btn") != nullptr; ++box) {
    // At most eight boxes are closed, so a confirm button that stays on the screen cannot keep the
    // loop going.
    player.Tap("confirm_btn");
    player.world().Settle();
  }
  return won;
}

}  // namespace rig
