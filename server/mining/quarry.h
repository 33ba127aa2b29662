#pragma once

#include "server/core/routes.h"

namespace server {

// The queue of projects that turn digs and time into ore.
void AddQuarryRoutes(Routes& routes);

}  // namespace server
