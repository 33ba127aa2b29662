#pragma once

#include "server/core/routes.h"

namespace server {

// Turns an account into a session on one of the listed servers.
void AddLoginRoutes(Routes& routes);

}  // namespace server
