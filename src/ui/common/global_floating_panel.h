#pragma once

#include "ui/panel.h"

namespace game {

// The bubble with a name and a description that stands above the finger while an icon is pressed.
class GlobalFloatingPanel : public Panel {
 public:
  explicit GlobalFloatingPanel(const ScreenContext& context) : Panel(context, Kind::kFloating) {}

  void Init() override;
  void Show(const screen::GlobalFloatingPanel& arguments);

 private:
  float bg_init_width_ = 0;
};

}  // namespace game
