#pragma once

#include "engine/widget/loading_bar.h"
#include "engine/widget/text.h"
#include "ui/panel.h"

namespace game {

// The game's name over a backdrop, a line that says what is happening, and a bar with its percentage.
class LoadingPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override {
    LoadLayout("ui/loading_panel.xml");
    Find<engine::Text>("desc").SetString(i18n().Get("loading_panel_desc"));
  }

  void UpdatePercentage(double percent) {
    Find<engine::LoadingBar>("total_lbar").SetPercent(percent);
    Find<engine::Text>("percentage").SetString(Format("%s%%", {percent}));
  }
};

}  // namespace game
