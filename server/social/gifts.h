#pragma once

#include "server/core/routes.h"

namespace server {

// A gift brings friendship points to its sender at once, and to the friend by mail. Computer players
// send theirs every day.
void AddGiftRoutes(Routes& routes);

// From any source, up to the daily limit.
int FriendshipPointsToday(Context& context);
void CountFriendshipPoints(Context& context, int64_t gain);

}  // namespace server
