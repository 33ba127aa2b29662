/*
 * Puts the question about a pending order and hands the answer to the payment mirror: confirm
 * checks the order, either close button cancels it.
 */
#include "ui/shop/payment_msgbox_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "logic/payment.h"
#include "ui/common/simple_msgbox.h"

namespace game {

void PaymentMsgboxPanel::Init() {
  LoadLayout("ui/simple_msgbox.xml");
  // The handlers keep this reference, so the payment mirror must outlive them.
  Payment& payment = *mirrors().payment;
  OnClick("confirm_btn", [this, &payment] {
    payment.CheckOrder();
    Close();
  });
  for (const char* close : {"close1_btn", "close2_btn"}) {
    OnClick(close, [this, &payment] {
      payment.CancelOrder();
      Close();
    });
  }
  Hide();
}

void PaymentMsgboxPanel::Show(const screen::PaymentMsgboxPanel& arguments) {
  // The texts are built from the product at each Show, before the box becomes visible.
  const SimpleMsgbox::Question question = PendingOrderQuestion(i18n(), *mirrors().payment, arguments.product_id);
  SetText("title/name", question.title);
  SetText("desc", question.desc);
  Find<engine::Button>("confirm_btn").SetTitle(question.confirm_txt);
  Find<engine::Button>("close2_btn").SetTitle(question.close_txt);
  Panel::Show();
}

}  // namespace game
