#pragma once

#include "server/core/context.h"
#include "server/state/adventure.pb.h"

namespace server {

// The player's record, with the digs regained up to now.
state::Miner& RestedMiner(Context& context);
int MaxDigs(Context& context);
// Seconds gathered towards the next dig.
int DigRecoverTime(Context& context);
// Refuses with "not_enough_count". The reply has to tell the new count.
void SpendDigs(Context& context, int count);

// These push the change. Digs that are given may pass the maximum.
void AddDigs(Context& context, int count);
void AddMaxDigs(Context& context, int count);
void UpgradePickaxe(Context& context, int pickaxe_id);

}  // namespace server
