#pragma once

#include "server/core/routes.h"

namespace server {

// Rounds of nine rivals, and the medal shop.
void AddArenaRoutes(Routes& routes);

// When the running round ends; 0 before the first.
int64_t ArenaRefreshTime(Context& context);
// Starts a new round and pushes it.
void RenewArenaRivals(Context& context);

}  // namespace server
