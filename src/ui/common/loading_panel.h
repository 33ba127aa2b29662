#pragma once

#include "engine/widget/loading_bar.h"
#include "engine/widget/text.h"
#include "ui/panel.h"

namespace game {

// A bar with its percentage.
class LoadingPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override { LoadLayout("ui/loading_panel.xml"); }

  void UpdatePercentage(double percent) {
    Find<engine::LoadingBar>("total_lbar").SetPercent(percent);
    Find<engine::Text>("percentage").SetString(Format("%s%%", {percent}));
  }
};

}  // namespace game
