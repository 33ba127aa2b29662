#include "bench/bench.h"
#include "engine/engine.h"
#include "rig/battles.h"
#include "rig/screens.h"
#include "rig/world.h"
#include "scene/battle/replay_room.h"
#include "scene/world/world_scene.h"

namespace bench {

// The middle of a battle of 25 against 25, with figures, effects, numbers and the overlay on the move.
void BattleFrame() {
  rig::World world;
  rig::Player& player = world.AddPlayer();
  rig::EnterWorld(player);
  rig::FillFormation(player, 25);
  world.Settle();
  rig::ReceiveFriendDuel(player, 25, rig::FightBetween(player, 5, 4'000'000, 4'000'000));
  const game::BattleFragment& fragment =
      dynamic_cast<game::ReplayRoom&>(
          *dynamic_cast<game::WorldScene&>(*player.scene_manager().RunningScene()).battle_room())
          .fragment();
  world.RunUntil([&] { return fragment.turn() >= 2; }, 60);
  int draw_calls = 0;
  Report("battle_frame_ratio", FrameRatio([&] {
           world.Step();
           draw_calls = player.engine().Draw(true);
         }));
  Report("battle_draw_calls", draw_calls);
}

}  // namespace bench
