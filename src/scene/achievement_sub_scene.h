#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/achievement/achievement_panel.h"

namespace game {

namespace screen {
struct AchievementSubScene {
  static constexpr std::string_view kName = "achievement_sub_scene";
};
}  // namespace screen

// Hosts the deeds, and leads back to the screen that they were opened from.
using AchievementSubScene = PanelSubScene<AchievementPanel>;

}  // namespace game
