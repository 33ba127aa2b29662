#pragma once

#include "server/core/routes.h"

namespace server {

// One letter to the leader a day, until all have come.
void AddLetterRoutes(Routes& routes);

}  // namespace server
