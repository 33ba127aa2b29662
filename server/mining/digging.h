#pragma once

#include "server/core/routes.h"

namespace server {

// Digging, blasting, collecting, and the fights with what lives in the rock.
void AddDiggingRoutes(Routes& routes);

}  // namespace server
