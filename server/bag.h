#pragma once

#include "server/core/routes.h"

namespace server {

// Free cells; rewards may take it below zero.
int BagSpace(Context& context);
int ItemCount(Context& context, int template_id);
// Pushes them. A gain that the player should see goes through `Grant`.
void AddItems(Context& context, int template_id, int64_t count);
// The oldest first, each with a push that takes it out of the client's bag.
void RemoveItems(Context& context, int template_id, int64_t count);

void AddBagRoutes(Routes& routes);

}  // namespace server
