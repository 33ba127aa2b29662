#pragma once

#include <optional>
#include <string>

#include "server/core/routes.h"

namespace server {

bool HasLeader(Context& context);
const std::string& LeaderName(Context& context);
// The user id of the leader of that name, in any letter case.
std::optional<std::string> FindLeader(Context& context, const std::string& name);

// Leader creation, the base record and the turn of the day. Other players know a player by the user id.
void AddLeaderRoutes(Routes& routes);

}  // namespace server
