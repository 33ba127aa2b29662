#pragma once

#include "server/core/routes.h"

namespace server {

// Draws other offers and pushes them. Refuses once today's recruit is made.
void RefreshTemple(Context& context);

void AddTempleRoutes(Routes& routes);

}  // namespace server
