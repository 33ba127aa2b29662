#pragma once

#include "protocol/adventure.pb.h"
#include "rules/tables/adventure.h"
#include "server/core/context.h"

namespace server {

// Pays for an attempt at an event of a maze or the mine, and fights its battle if it has one. A loss starts the
// cool-down and doubles the price. Fills in `outcome`; the reward is the caller's to give.
bool AttemptEvent(Context& context, const rules::EventRow& event, pb::SolveAdventureEventRet& outcome);

// The cool-downs and lost attempts on record.
void DescribeAttempts(Context& context, pb::QueryAdventureMazeListRet& reply);

}  // namespace server
