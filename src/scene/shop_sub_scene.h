#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/home/home_screens.h"
#include "ui/shop/shop_panel.h"

namespace game {

// Hosts the packs of diamonds, and leads back to the screen that they were opened from.
using ShopSubScene = PanelSubScene<ShopPanel>;

}  // namespace game
