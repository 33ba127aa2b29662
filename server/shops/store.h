#pragma once

#include "server/core/routes.h"

namespace server {

// Purchases. Under "/store/" the server plays the store, which charges nothing and so sells to anyone;
// under "/payment/" it is the game server again, and credits each of that store's receipts once.
void AddStoreRoutes(Routes& routes);

}  // namespace server
