#pragma once

#include "logic/arena.h"
#include "logic/ladder.h"
#include "scene/panel_sub_scene.h"
#include "ui/home/home_screens.h"
#include "ui/pvp/arena_main_panel.h"
#include "ui/pvp/ladder_main_panel.h"
#include "ui/pvp/pvp_main_panel.h"

namespace game {

// Behind the arena tab: the hub that leads to the ladder and the arena. It is not remembered, so coming here
// empties the way back, and its music plays on in both of them.
using PvpSubScene =
    PanelSubScene<PvpMainPanel, HostShape{.remember = false, .forwards_update = true, .music = kPvpMusic}>;
// The arena's round of nine, and the ladder's ten rivals; the way back leads to where they were opened from.
using ArenaSubScene = PanelSubScene<ArenaMainPanel, HostShape{.forwards_update = true}>;
using LadderSubScene = PanelSubScene<LadderMainPanel, HostShape{.forwards_update = true}>;

}  // namespace game
