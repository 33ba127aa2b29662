#pragma once

#include "server/core/routes.h"

namespace server {

// Tells the client the campaigns and its progress on them, and pays their rewards.
void AddCarnivalRoutes(Routes& routes);

}  // namespace server
