#pragma once

#include "ui/panel.h"

namespace game {

namespace screen {
struct PaymentMsgboxPanel {
  static constexpr std::string_view kName = "payment_msgbox_panel";

  int product_id = 0;
};
}  // namespace screen

// The box of a pending order, opened by name: it names the pack being bought, and either button ends the question
// through the payment mirror. The world scene asks the same question in its own box when a purchase starts.
class PaymentMsgboxPanel : public Panel {
 public:
  explicit PaymentMsgboxPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show(const screen::PaymentMsgboxPanel& arguments);
};

}  // namespace game
