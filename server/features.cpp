#include "server/accounts.h"
#include "server/binding.h"
#include "server/carnival/carnival.h"
#include "server/carnival/gift_codes.h"
#include "server/carnival/tokens.h"
#include "server/core/routes.h"
#include "server/game_config.h"
#include "server/login.h"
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

namespace server {

void AddFeatures(Routes& routes) {
  AddAccountRoutes(routes);
  AddBindingRoutes(routes);
  AddGameConfigRoutes(routes);
  AddLoginRoutes(routes);
  AddNoticeRoutes(routes);
  AddPublishedFileRoutes(routes);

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
