#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/shop/shop_panel.h"

namespace game {

namespace screen {
struct ShopSubScene {
  static constexpr std::string_view kName = "shop_sub_scene";
};
}  // namespace screen

// Hosts the packs of diamonds, and leads back to the screen that they were opened from.
using ShopSubScene = PanelSubScene<ShopPanel>;

}  // namespace game
