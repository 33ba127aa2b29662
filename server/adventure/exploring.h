#pragma once

#include "server/core/routes.h"

namespace server {

// What time brings in the current maze, whether or not the player is there: income, the way to the event, boxes.
void AddExploringRoutes(Routes& routes);

// Seconds by which a client's clock, which counts in frames, may be ahead of ours.
inline constexpr int kClockSlack = 2;

int MaxBoxNum(Context& context);
// Pushes the new number.
void AddBoxPlaces(Context& context, int places);

}  // namespace server
