#pragma once

#include "server/core/routes.h"

namespace server {

// The store of goods for blood diamonds.
void AddGoodsRoutes(Routes& routes);

}  // namespace server
