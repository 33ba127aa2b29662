/*
 * Registers the request by which a player redeems a gift code.
 */
#pragma once

#include "server/core/routes.h"

namespace server {

void AddGiftCodeRoutes(Routes& routes);

}  // namespace server
