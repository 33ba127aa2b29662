#pragma once

#include "logic/store.h"
#include "scene/panel_sub_scene.h"
#include "ui/store/store_panel.h"

namespace game {

// Hosts the store's list, and leads back to the screen that the store was opened from.
using StoreSubScene = PanelSubScene<StorePanel>;

}  // namespace game
