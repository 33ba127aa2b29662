#pragma once

#include "server/core/routes.h"

namespace server {

// What a publisher would put on a file host. A package address is "files/CHANNEL/VERSION/": the news
// texts of server/files/ lie in the channel folder, and the bundle in the version folder.
void AddPublishedFileRoutes(Routes& routes);

}  // namespace server
