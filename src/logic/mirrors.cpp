#include "logic/mirrors.h"

#include "logic/game_config.h"
#include "logic/login.h"
#include "logic/notice.h"

namespace game {

Mirrors::Mirrors(Services& services) {
  const auto make = [&]<class Module>(std::unique_ptr<Module>& module) {
    module = std::make_unique<Module>(services, *this);
  };
  make(game_config);
  make(login);
  make(notice);
}

Mirrors::~Mirrors() = default;

}  // namespace game
