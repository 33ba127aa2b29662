#pragma once

#include "server/core/routes.h"

namespace server {

// Finding, making and losing friends. Computer players accept at once.
void AddFriendRoutes(Routes& routes);

bool IsFriend(Context& context, const std::string& user_id);

}  // namespace server
