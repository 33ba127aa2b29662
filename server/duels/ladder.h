#pragma once

#include "server/core/routes.h"

namespace server {

// One ranking for the whole world. Computer players hold it at first; people join at its foot.
void AddLadderRoutes(Routes& routes);

// 0 until the player has looked at the ladder.
int LadderRank(Context& context);
// Renews the challenges and mails the reward for the rank.
void TurnLadderDay(Context& context);

}  // namespace server
