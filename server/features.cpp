#include "server/accounts.h"
#include "server/core/routes.h"
#include "server/game_config.h"
#include "server/login.h"
#include "server/published_files.h"

namespace server {

void AddFeatures(Routes& routes) {
  AddAccountRoutes(routes);
  AddGameConfigRoutes(routes);
  AddLoginRoutes(routes);
  AddPublishedFileRoutes(routes);
}

}  // namespace server
