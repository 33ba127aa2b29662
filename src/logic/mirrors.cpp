#include "logic/mirrors.h"

#include "logic/achievement.h"
#include "logic/adventure.h"
#include "logic/arena.h"
#include "logic/bag.h"
#include "logic/bbs.h"
#include "logic/carnival.h"
#include "logic/check_in.h"
#include "logic/destiny_weapon.h"
#include "logic/game_config.h"
#include "logic/ladder.h"
#include "logic/login.h"
#include "logic/mail.h"
#include "logic/merchant.h"
#include "logic/mining.h"
#include "logic/notice.h"
#include "logic/payment.h"
#include "logic/quest.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "logic/social.h"
#include "logic/store.h"
#include "logic/temple.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "logic/vip.h"

namespace game {

Mirrors::Mirrors(Services& services) {
  const auto make = [&]<class Module>(std::unique_ptr<Module>& module) {
    module = std::make_unique<Module>(services, *this);
  };
  make(achievement);
  make(adventure);
  make(arena);
  make(bag);
  make(bbs);
  make(carnival);
  make(check_in);
  make(destiny_weapon);
  make(game_config);
  make(ladder);
  make(login);
  make(mail);
  make(merchant);
  make(mining);
  make(notice);
  make(payment);
  make(quest);
  make(resource);
  make(reward);
  make(social);
  make(store);
  make(temple);
  make(troop);
  make(user);
  make(vip);
}

Mirrors::~Mirrors() = default;

}  // namespace game
