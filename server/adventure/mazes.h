#pragma once

#include "server/core/routes.h"

namespace server {

void AddMazeRoutes(Routes& routes);

// Puts a new player into the first maze.
void StartMazes(Context& context);
// Pushes it, unless the player holds it already.
void UnlockMaze(Context& context, int maze_id);
bool IsMazeClear(Context& context, int maze_id);

}  // namespace server
