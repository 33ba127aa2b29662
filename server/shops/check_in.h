/*
 * Declares the function that adds the check-in requests to the routes.
 */
#pragma once

#include "server/core/routes.h"

namespace server {

void AddCheckInRoutes(Routes& routes);

}  // namespace server
