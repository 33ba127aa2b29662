#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/recruit/recruit_panel.h"
#include "ui/recruit/recruit_screens.h"

namespace game {

// Behind the recruit tab: the doors. It is not remembered, so coming here empties the way back; it passes the
// frame on to the countdowns.
using RecruitSubScene =
    PanelSubScene<RecruitPanel, HostShape{.remember = false, .forwards_update = true, .music = kRecruitMusic}>;

}  // namespace game
