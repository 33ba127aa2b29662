#include "server/accounts.h"
#include "server/achievements.h"
#include "server/adventure/exploring.h"
#include "server/adventure/mazes.h"
#include "server/bag.h"
#include "server/binding.h"
#include "server/core/routes.h"
#include "server/duels/arena.h"
#include "server/duels/ladder.h"
#include "server/game_config.h"
#include "server/goods.h"
#include "server/leader.h"
#include "server/login.h"
#include "server/mining/digging.h"
#include "server/mining/mine.h"
#include "server/mining/quarry.h"
#include "server/notice.h"
#include "server/published_files.h"
#include "server/troop/destiny_weapons.h"
#include "server/troop/formations.h"
#include "server/troop/growth.h"
#include "server/troop/recruiting.h"
#include "server/troop/roster.h"
#include "server/troop/temple.h"
#include "server/wallet.h"

namespace server {

void AddFeatures(Routes& routes) {
  AddAccountRoutes(routes);
  AddAchievementRoutes(routes);
  AddArenaRoutes(routes);
  AddBagRoutes(routes);
  AddBindingRoutes(routes);
  AddDestinyWeaponRoutes(routes);
  AddDiggingRoutes(routes);
  AddExploringRoutes(routes);
  AddFormationRoutes(routes);
  AddGameConfigRoutes(routes);
  AddGoodsRoutes(routes);
  AddGrowthRoutes(routes);
  AddLadderRoutes(routes);
  AddLeaderRoutes(routes);
  AddLoginRoutes(routes);
  AddMazeRoutes(routes);
  AddMineRoutes(routes);
  AddNoticeRoutes(routes);
  AddPublishedFileRoutes(routes);
  AddQuarryRoutes(routes);
  AddRecruitingRoutes(routes);
  AddRosterRoutes(routes);
  AddTempleRoutes(routes);
  AddWalletRoutes(routes);
}

}  // namespace server
