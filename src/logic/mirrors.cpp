#include "logic/mirrors.h"

#include "logic/bbs.h"
#include "logic/carnival.h"
#include "logic/check_in.h"
#include "logic/game_config.h"
#include "logic/login.h"
#include "logic/mail.h"
#include "logic/merchant.h"
#include "logic/notice.h"
#include "logic/payment.h"
#include "logic/quest.h"
#include "logic/social.h"
#include "logic/vip.h"

namespace game {

Mirrors::Mirrors(Services& services) {
  const auto make = [&]<class Module>(std::unique_ptr<Module>& module) {
    module = std::make_unique<Module>(services, *this);
  };
  make(bbs);
  make(carnival);
  make(check_in);
  make(game_config);
  make(login);
  make(mail);
  make(merchant);
  make(notice);
  make(payment);
  make(quest);
  make(social);
  make(vip);
}

Mirrors::~Mirrors() = default;

}  // namespace game
