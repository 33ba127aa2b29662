/*
 * Registers the handlers that query, forge and choose destiny weapons.
 */
#pragma once

#include "server/core/routes.h"

namespace server {

void AddDestinyWeaponRoutes(Routes& routes);

}  // namespace server
