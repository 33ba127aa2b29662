#pragma once

#include "ui/common/panel_util.h"
#include "ui/panel.h"

namespace game {

// The forge of the leader's shared destiny level: which of the ten weapons are forged, the one that the next forge
// wakes, the bonus to the leader's battle points now and after it, and what it costs. The server judges the
// materials, so the forge button stays lit while any are short.
class DestinyForgePanel : public Panel {
 public:
  explicit DestinyForgePanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();

 private:
  void ShowSlots(int level);

  panel_util::CostIcons cost_icons_;
};

}  // namespace game
