#pragma once

#include <string>

#include "server/core/context.h"

namespace server {

enum class SessionState { kValid, kReplaced, kUnknown };

// Puts out the player's earlier session and answers the new one's token.
std::string OpenSession(Context& player, const std::string& account_id, const std::string& lang);

SessionState CheckSession(Records& records, const std::string& user_id, const std::string& token);

}  // namespace server
