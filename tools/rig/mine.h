#pragma once

#include <vector>

#include "rig/player.h"
#include "rules/block_codec.h"

namespace game {
class Mining;
class MiningSubScene;
}  // namespace game

// The way into the mine, by real touches.
namespace rig {

// For a player in the world: opens the mine and the quarry to them, and taps the mining tab.
void EnterMine(Player& player);
// The mine's screen, which must be showing.
game::MiningSubScene& ShownMine(Player& player);
// The known blocks beside the tunnel that a dig may break, the deepest first: no golems, bosses or purple gold.
std::vector<rules::Cell> DiggableDeepestFirst(const game::Mining& mining);

}  // namespace rig
