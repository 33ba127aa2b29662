#pragma once

#include "server/core/routes.h"

namespace server {

// The message board, and the comments on mercenaries and mazes.
void AddBoardRoutes(Routes& routes);

}  // namespace server
