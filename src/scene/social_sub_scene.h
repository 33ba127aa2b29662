#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/social/social_main_panel.h"

namespace game {

// Hosts the friends screen, and comes back to where it was opened from.
using SocialSubScene = PanelSubScene<SocialMainPanel>;

}  // namespace game
