#pragma once

#include "scene/panel_sub_scene.h"
#include "ui/carnival/carnival_panel.h"

namespace game {

namespace screen {
struct CarnivalSubScene {
  static constexpr std::string_view kName = "carnival_sub_scene";
};
}  // namespace screen

// Hosts the carnival's campaigns; the world's bars stay shown over it, and lead away.
using CarnivalSubScene = PanelSubScene<CarnivalPanel, HostShape{.remember = false}>;

}  // namespace game
