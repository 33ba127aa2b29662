#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/achievement/achievement_panel.h"
#include "ui/home/home_screens.h"

namespace game {

// Hosts the deeds, and leads back to the screen that they were opened from.
using AchievementSubScene = PanelSubScene<AchievementPanel>;

}  // namespace game
