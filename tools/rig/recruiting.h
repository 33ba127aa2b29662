#pragma once

#include "rig/player.h"
#include "server/rewards.h"

// The way to the recruiting doors, by real touches.
namespace rig {

// Grants the player the recruiting, the temple unless told not to (the magic door opens with it), and whatever else
// is given, and lets the client hear of it.
void OpenRecruitingFor(Player& player, const server::Rewards& extra = {}, bool temple = true);

// From anywhere in the world, through the recruit tab to the doors.
void GoToRecruiting(Player& player);

// Sits through the reveal that has just begun, leaves it by its backdrop, and closes the pages of new faces on
// the way. Answers how many cards it showed.
int WatchReveal(Player& player);

}  // namespace rig
