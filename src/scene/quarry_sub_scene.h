#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/mining/mining_screens.h"
#include "ui/mining/quarry_panel.h"

namespace game {

// The quarry's screen, opened from the mine, to which its back button returns.
using QuarrySubScene = PanelSubScene<QuarryPanel, HostShape{.forwards_update = true}>;

}  // namespace game
