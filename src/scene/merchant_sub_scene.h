#pragma once

#include "logic/merchant.h"
#include "scene/panel_sub_scene.h"
#include "ui/merchant/merchant_panel.h"

namespace game {

// Hosts the merchant's orders, and leads back to the screen that it was opened from.
using MerchantSubScene = PanelSubScene<MerchantPanel, HostShape{.forwards_update = true}>;

}  // namespace game
