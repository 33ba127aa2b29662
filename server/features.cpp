/*
 * Gathers the server's features into one routing table. AddFeatures hands the same Routes to one
 * Add function after another, and each enters what it handles there, so a feature left out of the
 * list answers nothing. The calls fall into two groups around AddLeaderRoutes, which puts the turn
 * of the day at the front of the hooks that run before each request. Within a group the names run
 * in alphabetical order.
 */
#include "server/account_service.h"
#include "server/accounts.h"
#include "server/achievements.h"
#include "server/adventure/exploring.h"
#include "server/adventure/mazes.h"
#include "server/bag.h"
#include "server/binding.h"
#include "server/carnival/carnival.h"
#include "server/carnival/gift_codes.h"
#include "server/carnival/tokens.h"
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
#include "server/shops/check_in.h"
#include "server/shops/merchant.h"
#include "server/shops/store.h"
#include "server/shops/vip.h"
#include "server/social/board.h"
#include "server/social/duels.h"
#include "server/social/friends.h"
#include "server/social/gifts.h"
#include "server/social/letters.h"
#include "server/social/mail.h"
#include "server/troop/destiny_weapons.h"
#include "server/troop/formations.h"
#include "server/troop/growth.h"
#include "server/troop/recruiting.h"
#include "server/troop/roster.h"
#include "server/troop/temple.h"
#include "server/wallet.h"

namespace server {

// Fills the table it is given and returns nothing, so call it before the table is put to use, and
// once for each table.
void AddFeatures(Routes& routes) {
  AddAccountRoutes(routes);
  AddAccountServiceRoutes(routes);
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
  // Inserts TurnDay at the front of before_each, ahead even of hooks entered by the calls above. A
  // later call that also inserted at the front would run before the day has turned.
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

  // After the leader's, so that their hooks find the day already turned.
  AddBoardRoutes(routes);
  AddCarnivalRoutes(routes);
  AddCheckInRoutes(routes);
  AddDuelRoutes(routes);
  AddFriendRoutes(routes);
  AddGiftCodeRoutes(routes);
  AddGiftRoutes(routes);
  AddLetterRoutes(routes);
  AddMailRoutes(routes);
  AddMerchantRoutes(routes);
  AddStoreRoutes(routes);
  AddTokenRoutes(routes);
  AddVipRoutes(routes);
}

}  // namespace server
