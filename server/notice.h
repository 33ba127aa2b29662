/*
 * Declares the function that adds the notice query to the routes.
 */
#pragma once

#include "server/core/routes.h"

namespace server {

void AddNoticeRoutes(Routes& routes);

}  // namespace server
