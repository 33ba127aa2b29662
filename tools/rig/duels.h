#pragma once

#include "rig/player.h"
#include "server/rewards.h"

// The way to the duels, by real touches.
namespace rig {

// Grants the player the arena and the ladder, and whatever else is given, and lets the client hear of it.
void OpenDuelsFor(Player& player, const server::Rewards& extra = {});

// From anywhere in the world, through the arena tab to the duels' hub.
void GoToDuels(Player& player);

}  // namespace rig

namespace rig {

// Watches the duel that has just begun to its end, leaves it, and closes whatever rewards it brought. Answers
// whether the player won.
bool WatchDuel(Player& player);

}  // namespace rig
