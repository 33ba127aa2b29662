#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/common/mercenary_screens.h"

namespace game {

class MercenaryMainPanel;
class MercenaryListPanel;
class MercenaryChoosePanel;
class MercenaryFormationPanel;
class MercenaryLevelupPanel;
class MercenaryTransmigrationPanel;
class MercenaryLibraryPanel;
class MercenaryFirePanel;

// The hub starts the feature's music, which plays on under the screens that it opens.
using MercenarySubScene =
    PanelSubScene<MercenaryMainPanel,
                  HostShape{
                      .remember = false, .forwards_update = true, .hides_panel = false, .music = kMercenaryMusic}>;
using MercenaryListSubScene = PanelSubScene<MercenaryListPanel, HostShape{.forwards_update = true}>;
using MercenaryLevelupSubScene = PanelSubScene<MercenaryLevelupPanel, HostShape{.forwards_update = true}>;
using TransmigrationSubScene = PanelSubScene<MercenaryTransmigrationPanel>;
// The library and dismissal hosts hide only themselves: their panels keep their own visibility behind another
// screen.
using MercenaryLibrarySubScene = PanelSubScene<MercenaryLibraryPanel, HostShape{.hides_panel = false}>;
using MercenaryFireSubScene =
    PanelSubScene<MercenaryFirePanel, HostShape{.forwards_update = true, .hides_panel = false}>;
// The editor hears which screen follows it, and keeps its arranging across a visit to the picker.
using FormationSubScene = PanelSubScene<MercenaryFormationPanel, HostShape{.forwards_update = true}>;
// The picker takes its arguments from whoever opens it, and returns there.
using MercenaryChooseSubScene = PanelSubScene<MercenaryChoosePanel, HostShape{.hides_panel = false}>;

}  // namespace game
