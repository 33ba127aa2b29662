#pragma once

#include <map>
#include <string>
#include <vector>

#include "protocol/reward.pb.h"
#include "server/core/routes.h"

namespace server {

void AddMailRoutes(Routes& routes);

// Sends the player a mail of one of the `rules::MAIL_TEMPLATE`s, whose "[KEY]"s `values` fill. Opening it
// grants the attachments; unopened, it is thrown away after seven days.
void SendMail(Context& context, int tpl_id, const std::map<std::string, std::string>& values,
              const std::vector<pb::RewardInfo>& attachments = {});

}  // namespace server
