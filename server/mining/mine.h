#pragma once

#include "rules/block_codec.h"
#include "server/core/routes.h"

namespace server {

// The map, its renewal, and the tools of the ore bag.
void AddMineRoutes(Routes& routes);

// Gives a new player a mine and all their digs.
void StartMine(Context& context);
// A fresh mine ahead of its time. Pushes it.
void RenewMine(Context& context);

rules::BlockMap KnownMap(Context& context);
// The golems in sight.
int GolemNum(const rules::BlockMap& map);

}  // namespace server
