#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/common/mercenary_screens.h"
#include "ui/destiny/leader_weapon_panel.h"

namespace game {

// The leader's destiny weapons, opened from the mercenary hub, to which it returns.
using LeaderWeaponSubScene = PanelSubScene<LeaderWeaponPanel>;

}  // namespace game
