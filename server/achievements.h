/*
 * Connects the requests for listing achievements and claiming their rewards.
 */
#pragma once

#include "server/core/routes.h"

namespace server {

void AddAchievementRoutes(Routes& routes);

}  // namespace server
