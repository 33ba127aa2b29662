#pragma once

#include "rig/player.h"
#include "rules/constants.h"

// The ways through the exploring screen, by real touches at the points that the lessons press.
namespace rig {

inline constexpr engine::Vec2 kAdventureTab{151, 53};
inline constexpr engine::Vec2 kEventButton{320, 212};
inline constexpr engine::Vec2 kOpenBoxes{573, 966};
inline constexpr engine::Vec2 kLootResultConfirm{320, 377};

// As if the player had cleared the maze that opens it.
void UnlockFeature(Player& player, rules::PERMANENT_MARK mark);
// Every feature open at once, and the library's first `hires` kinds hired, as a far-advanced player
// would have them.
void OpenEveryFeature(Player& player, int hires);
// As if the player had reached the maze, and enters it.
void JumpToMaze(Player& player, int maze_id);
// As a player who came to the maze by its area's first maze and has grown to win its event: the area open, the
// maze entered, and the leader strong enough.
void ReachMaze(Player& player, int maze_id);
// From the home camp, by the adventure tab.
void OpenExploring(Player& player);
// From whichever screen, closing by the back key any box left open over it, which would take the tab's touch.
void ReturnToExploring(Player& player);
// Runs until the current maze's event may be taken on.
void AwaitEvent(Player& player);
// Takes the event on from the event box, watches or skips its battle, if there is a room for it,
// leaves it, and takes the reward.
void FightEvent(Player& player, bool skip = true);
// Watches or skips the battle that is on its way, if there is a room for it, and leaves it for the
// exploring screen.
void SitThroughBattle(Player& player, bool skip = true);
// Closes the reward boxes that show, by their confirm buttons.
void TakeRewards(Player& player);

}  // namespace rig
