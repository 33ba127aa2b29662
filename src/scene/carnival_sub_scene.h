#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/carnival/carnival_panel.h"
#include "ui/home/home_screens.h"

namespace game {

// Hosts the carnival's campaigns; the world's bars stay shown over it, and lead away.
using CarnivalSubScene = PanelSubScene<CarnivalPanel, HostShape{.remember = false}>;

}  // namespace game
