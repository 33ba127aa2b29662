#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/quest/quest_panel.h"

namespace game {

// Hosts the letters, and comes back to where they were opened from.
using QuestSubScene = PanelSubScene<QuestPanel>;

}  // namespace game
