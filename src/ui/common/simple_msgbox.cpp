/*
 * Asks one question with two outcomes: the confirm button runs one callback, and both close
 * buttons run the other or, when there is none, leave the app. The callbacks are kept from Show
 * until the tap that uses them, and PendingOrderQuestion fills in the question for a purchase
 * under way.
 */
#include "ui/common/simple_msgbox.h"

#include <utility>

#include "engine/widget/button.h"
#include "logic/payment.h"
#include "util/i18n.h"

namespace game {

void SimpleMsgbox::Init(std::shared_ptr<engine::Node> root_node) {
  root_node ? SetRootNode(std::move(root_node)) : LoadLayout("ui/simple_msgbox.xml");
  Find("confirm_btn").OnRelease([this] { Confirm(); });
  Find("close1_btn").OnRelease([this] { Dismiss(); });
  Find("close2_btn").OnRelease([this] { Dismiss(); });
  Hide();
}

void SimpleMsgbox::Show(Question question) {
  Find<engine::Text>("title/name").SetString(question.title);
  Find<engine::Text>("desc").SetString(question.desc);
  Find<engine::Button>("confirm_btn").SetTitle(question.confirm_txt);
  if (!question.close_txt.empty()) Find<engine::Button>("close2_btn").SetTitle(question.close_txt);
  callback_ = std::move(question.callback);
  close_callback_ = std::move(question.close_callback);
  Panel::Show();
}

void SimpleMsgbox::Confirm() {
  Hide();
  // The box is hidden and the member emptied before the call, so that the callback may itself ask
  // a new question here without losing it.
  engine::Notify(std::exchange(callback_, nullptr));
}

void SimpleMsgbox::Dismiss() {
  Hide();
  close_callback_ ? std::exchange(close_callback_, nullptr)() : services().LeaveApp();
}

// Both answers hold payment by reference, so it must outlive the question. An unknown product
// leaves the name empty.
SimpleMsgbox::Question PendingOrderQuestion(const I18n& i18n, Payment& payment, int product_id) {
  const ProductInfo* product = payment.GetProductInfo(product_id);
  return {i18n.Get("payment_order_title"),      i18n.Format("payment_order_desc", {product ? product->name : ""}),
          i18n.Get("payment_order_btn1"),       i18n.Get("payment_order_btn2"),
          [&payment] { payment.CheckOrder(); }, [&payment] { payment.CancelOrder(); }};
}

}  // namespace game
