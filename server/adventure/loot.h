#pragma once

#include "rules/tables/adventure.h"
#include "server/rewards.h"

namespace server {

// Includes the features and formation places that the maze unlocks.
Rewards MazeEventLoot(Context& context, const rules::AdventureMazeRow& maze);
Rewards BoxLoot(Context& context, const rules::AdventureMazeRow& maze);

// Appends `more`, adding up the amounts of each resource so that it is shown once.
void Gather(Rewards& rewards, const Rewards& more);

}  // namespace server
