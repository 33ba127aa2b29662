#pragma once

#include "server/core/routes.h"

namespace server {

// Tells the client the campaigns and its progress on them, and pays their rewards.
void AddCarnivalRoutes(Routes& routes);

// Pushes the player's changed progress: a lone counter's change as an update, any other as the whole
// record. Progress is made of the player's records alone, so after each request that changed none
// there is none to tell; a change made outside a request tells it itself.
void TellCarnivalProgress(Context& context);

}  // namespace server
