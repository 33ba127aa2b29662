/*
 * Declares the hook-up for the request that reads game settings.
 */
#pragma once

#include "server/core/routes.h"

namespace server {

void AddGameConfigRoutes(Routes& routes);

}  // namespace server
