/*
 * Drives one form that serves both for logging in and for registering, with is_show_register_
 * deciding which. Show switches the mode and resets texts, hints and keyboard; Confirm sends the
 * two fields to SignUp or SignIn. While a field is being edited, Focus raises the form and marks
 * the field, and Unfocus undoes both.
 */
#include "ui/login/account_form.h"

#include "engine/skeleton/skeleton.h"
#include "logic/login.h"

namespace game {
namespace {

// Clear of an on-screen keyboard.
constexpr float kRaise = 220;

}  // namespace

void AccountForm::Init() {
  inputs_ = {{{&Find("username_bg"), &Find<engine::TextField>("username_bg/textfield"), &Find("desc3")},
              {&Find("password_bg"), &Find<engine::TextField>("password_bg/textfield"), &Find("desc4")}}};
  for (const Input& input : inputs_) {
    // The handler keeps a reference to the element of inputs_, not to a copy, so the array must
    // stay in place once this loop has run.
    input.field->OnEdit([this, &input](engine::EditEvent event) {
      if (event == engine::EditEvent::kKeyboardOpened) Focus(input);
      if (event == engine::EditEvent::kKeyboardClosed) Unfocus();
    });
  }
  const auto focus = services().skeleton_manager.GetNode("choose_focus");
  focus->SetVisible(false);
  // The marker shares a parent with the backgrounds, so Focus can use a background's position for
  // it unchanged.
  inputs_[0].background->parent()->AddChild(focus);
  focus_tracker_ = SkeletonManager::CreateFocusTracker(focus, "login_input_box");
  // Taken before any raise. Focus and Unfocus both count from it, so going from one field to the
  // other raises the form by 220 once, not twice.
  rest_y_ = root().position().y;

  OnClick("btn2", [this] { Confirm(); });
  Find("btn1").OnRelease([this] { Show(!is_show_register_); });
  Find("close_btn").OnRelease([this] { Hide(); });
}

void AccountForm::Show(bool is_register) {
  const auto& [account, password] = mirrors().login->GetAccoutAndPwd();
  // Registering empties the field. Logging in fills it from the stored account if there is one,
  // and otherwise leaves what was typed; the condition also guards the dereference.
  if (is_register || account) inputs_[0].field->SetString(is_register ? "" : *account);
  if (is_register || password) inputs_[1].field->SetString(is_register ? "" : *password);
  const std::string& title = i18n().Get(is_register ? "account_register_title" : "account_login_title");
  SetText("title/name", title);
  SetText("btn2", title);
  SetText("btn1", i18n().Get(is_register ? "account_switch1" : "account_switch2"));
  for (const Input& input : inputs_) {
    input.field->CloseKeyboard();
    input.hint->SetVisible(is_register);
  }
  is_show_register_ = is_register;
  // Puts the form back at its resting height, whether or not closing the keyboard reported an
  // event.
  Unfocus();
  Panel::Show();
}

void AccountForm::Update(double /*elapsed*/) {
  if (IsVisible()) focus_tracker_->Update();
}

void AccountForm::Focus(const Input& input) {
  input.hint->SetVisible(false);
  focus_tracker_->Bind("login_input", input.background->position(), engine::Share(*input.background));
  root().SetY(rest_y_ + kRaise);
}

void AccountForm::Unfocus() {
  focus_tracker_->Hide();
  root().SetY(rest_y_);
}

void AccountForm::Confirm() {
  const std::string& name = inputs_[0].field->string();
  const std::string& password = inputs_[1].field->string();
  is_show_register_ ? mirrors().login->SignUp(name, password) : mirrors().login->SignIn(name, password);
}

}  // namespace game
