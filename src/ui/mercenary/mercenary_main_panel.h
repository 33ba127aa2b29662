#pragma once

#include "ui/panel.h"

namespace game {

// The way into mercenary growth: the formations, the roster, transmigration, the destiny weapons, dismissal and the
// library. The transmigration row counts down the free event while it runs, and the formation row is marked while
// the current formation has room that the roster could fill.
class MercenaryMainPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

 private:
  void RegisterWidgetEvent();
  void WriteCountdown();

  // Left in the transmigration event.
  double duration_ = 0;
};

}  // namespace game
