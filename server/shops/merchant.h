#pragma once

#include "server/core/routes.h"

namespace server {

void AddMerchantRoutes(Routes& routes);

// Draws a new set of orders for nothing, and tells the client.
void RefreshMerchant(Context& context);

}  // namespace server
