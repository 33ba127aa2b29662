#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/exploring/area_choose_panel.h"
#include "ui/exploring/exploring_screens.h"

namespace game {

// The full-screen list of areas. It comes back to the screen that it was opened from.
using AreaChooseSubScene = PanelSubScene<AreaChoosePanel, HostShape{.hides_panel = false}>;

}  // namespace game
