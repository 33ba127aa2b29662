#pragma once

#include "server/core/routes.h"

namespace server {

// Moves a guest's leader to an account with a name.
void AddBindingRoutes(Routes& routes);

}  // namespace server
