#pragma once

#include <string>

#include "server/core/routes.h"

namespace server {

// The running or next window of free transmigration, as the client's setting: "ids|start|end".
std::string FreeTransmigrationSetting(Context& context);

void AddGrowthRoutes(Routes& routes);

}  // namespace server
