#pragma once

#include "server/core/routes.h"

namespace server {

int64_t GoldDoorPrice(Context& context);
// The ten-recruits since the last that kept the promise of high quality.
int TenDoorPosition(Context& context);

// The doors, recall from the library, and dismissal.
void AddRecruitingRoutes(Routes& routes);

}  // namespace server
