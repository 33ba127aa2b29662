#pragma once

#include <optional>
#include <string>

#include "protocol/social.pb.h"
#include "server/core/context.h"

namespace server {

// A real player or a computer player, as others see them. Nothing for an id without a leader.
std::optional<pb::FriendInfo> Describe(Context& context, const std::string& user_id);
bool IsComputerPlayer(const std::string& user_id);
pb::FriendInfo AnyComputerPlayer(Context& context);

}  // namespace server
