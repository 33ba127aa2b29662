#pragma once

#include "server/core/routes.h"

namespace server {

// What a publisher would put on a file host. A package address is "files/CHANNEL/VERSION/": the news
// texts of server/files/ lie in the channel folder, and the bundle in the version folder. A file that the
// publisher has put into the data folder's "published/CHANNEL/VERSION/" is served instead: a version's
// manifest there announces the next version, whose own folder holds what changed.
void AddPublishedFileRoutes(Routes& routes);

}  // namespace server
