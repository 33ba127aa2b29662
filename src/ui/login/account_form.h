#pragma once

#include <array>

#include "engine/widget/text_field.h"
#include "ui/panel.h"

namespace game {

// The login panel's form for a name and a password: to sign in, or to register.
class AccountForm : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show(bool is_register);
  void Update(double elapsed) override;

 private:
  struct Input {
    engine::Node* background;
    engine::TextField* field;
    // Shown over the empty field while registering.
    engine::Node* hint;
  };

  void Focus(const Input& input);
  void Unfocus();
  void Confirm();

  std::array<Input, 2> inputs_{};
  std::unique_ptr<FocusTracker> focus_tracker_;
  float rest_y_ = 0;
  bool is_show_register_ = false;
};

}  // namespace game
