#pragma once

#include "server/core/routes.h"

namespace server {

void AddVipRoutes(Routes& routes);

// Whether the adventurer pass runs now, and whether the player has ever held one.
bool HasAdventurerPass(Context& context);
bool HasHadAdventurerPass(Context& context);

// Counts bought diamonds towards the pass, and starts it when they reach the target.
void AdvancePass(Context& context, int diamonds);

}  // namespace server
