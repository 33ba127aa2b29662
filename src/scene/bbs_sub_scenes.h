#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/bbs/bbs_screens.h"

namespace game {

// The board's screens come back to where they were opened from.
using BbsSubScene = PanelSubScene<BbsMainPanel, HostShape{.forwards_update = true}>;
using BbsDetailSubScene = PanelSubScene<BbsDetailPanel, HostShape{.forwards_update = true}>;
using BbsNewDisscussSubScene = PanelSubScene<BbsNewDisscussPanel, HostShape{.forwards_update = true}>;

}  // namespace game
