#pragma once

#include "logic/temple.h"
#include "scene/panel_sub_scene.h"
#include "ui/temple/temple_panel.h"

namespace game {

// The temple's offers, which count down to the next day; it returns to the screen that it was opened from.
using TempleSubScene = PanelSubScene<TemplePanel, HostShape{.forwards_update = true}>;

}  // namespace game
