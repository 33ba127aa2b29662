#pragma once

#include "ui/panel.h"

namespace game {

// A modal question with a confirm button. The login scene holds one; the world scene opens it by name.
class AlertMsgboxPanel : public Panel {
 public:
  explicit AlertMsgboxPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::AlertMsgboxPanel& arguments);

 private:
  void Confirm();
  void Dismiss();

  std::function<void()> confirm_callback_;
};

}  // namespace game
