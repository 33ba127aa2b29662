#pragma once

#include "server/core/routes.h"

namespace server {

// Looking at a friend's troop, and fighting it for nothing.
void AddDuelRoutes(Routes& routes);

}  // namespace server
