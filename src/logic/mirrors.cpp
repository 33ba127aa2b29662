#include "logic/mirrors.h"

#include "logic/game_config.h"

namespace game {

Mirrors::Mirrors(Services& services) {
  const auto make = [&]<class Module>(std::unique_ptr<Module>& module) {
    module = std::make_unique<Module>(services, *this);
  };
  make(game_config);
}

Mirrors::~Mirrors() = default;

}  // namespace game
