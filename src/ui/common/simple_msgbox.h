#pragma once

#include "ui/panel.h"

namespace game {

class I18n;
class Payment;

// A box with two buttons of free texts. Whoever needs one makes and attaches their own.
class SimpleMsgbox : public Panel {
 public:
  struct Question {
    std::string title;
    std::string desc;
    std::string confirm_txt;
    // Empty keeps the one shown last.
    std::string close_txt;
    std::function<void()> callback;
    // Without one, closing leaves the app.
    std::function<void()> close_callback;
  };

  using Panel::Panel;

  void Init() override { Init(nullptr); }
  // On the given node, or on its own layout.
  void Init(std::shared_ptr<engine::Node> root_node);
  void Show(Question question);

 private:
  void Confirm();
  void Dismiss();

  std::function<void()> callback_;
  std::function<void()> close_callback_;
};

// The question of a purchase that has started: the pack's name, and the payment mirror's two answers.
SimpleMsgbox::Question PendingOrderQuestion(const I18n& i18n, Payment& payment, int product_id);

}  // namespace game
