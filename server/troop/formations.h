/*
 * Registers the handlers for requests that edit or select formations.
 */
#pragma once

#include "server/core/routes.h"

namespace server {

void AddFormationRoutes(Routes& routes);

}  // namespace server
