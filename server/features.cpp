#include "server/accounts.h"
#include "server/binding.h"
#include "server/core/routes.h"
#include "server/game_config.h"
#include "server/login.h"
#include "server/notice.h"
#include "server/published_files.h"

namespace server {

void AddFeatures(Routes& routes) {
  AddAccountRoutes(routes);
  AddBindingRoutes(routes);
  AddGameConfigRoutes(routes);
  AddLoginRoutes(routes);
  AddNoticeRoutes(routes);
  AddPublishedFileRoutes(routes);
}

}  // namespace server
