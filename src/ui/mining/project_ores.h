#pragma once

#include "engine/scene/node.h"
#include "rules/config_manager.h"

namespace game {

// Fills the frames "get_ore1" to "get_ore3" below `parent` with the ores that a quarry project may pay, each on the
// tint of its quality, and hides the frames beyond them.
void ShowProjectOres(const rules::ConfigManager& tables, engine::Node& parent, const rules::MiningQuarryRow& row);

}  // namespace game
