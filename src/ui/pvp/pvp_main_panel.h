#pragma once

#include "ui/panel.h"

namespace game {

// The duels' front door: the ladder with the player's rank, and the arena with the time left on its round.
class PvpMainPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

 private:
  // Until the arena deals its next round; never below 0.
  double duration_ = 0;
};

}  // namespace game
