#pragma once

#include "protocol/duels.pb.h"
#include "server/battle/battle.h"
#include "server/core/context.h"

namespace server {

// A person or a computer player, as others see and fight them.
struct Duelist {
  pb::RivalInfo info;
  Fighter fighter;
};

Duelist DuelistOf(Context& context, const std::string& user_id);

// The player's current formation attacks. Counts towards their statistics.
Battle Attack(Context& context, const Fighter& enemy);

}  // namespace server
