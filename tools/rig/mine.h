#pragma once

#include "rig/player.h"

namespace game {
class MiningSubScene;
}

// The way into the mine, by real touches.
namespace rig {

// For a player in the world: opens the mine and the quarry to them, and taps the mining tab.
void EnterMine(Player& player);
// The mine's screen, which must be showing.
game::MiningSubScene& ShownMine(Player& player);

}  // namespace rig
