#include "logic/mirrors.h"

#include "logic/adventure.h"
#include "logic/arena.h"
#include "logic/game_config.h"
#include "logic/ladder.h"
#include "logic/login.h"
#include "logic/mining.h"
#include "logic/notice.h"

namespace game {

Mirrors::Mirrors(Services& services) {
  const auto make = [&]<class Module>(std::unique_ptr<Module>& module) {
    module = std::make_unique<Module>(services, *this);
  };
  make(adventure);
  make(arena);
  make(game_config);
  make(ladder);
  make(login);
  make(mining);
  make(notice);
}

Mirrors::~Mirrors() = default;

}  // namespace game
