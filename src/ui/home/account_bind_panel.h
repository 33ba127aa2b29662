#pragma once

#include "ui/panel.h"

namespace game {

namespace screen {
struct AccountBindPanel {
  static constexpr std::string_view kName = "account_bind_panel";
};
}  // namespace screen

// Gives a guest's account an e-mail address and a password, so that the leader is not lost with the device.
class AccountBindPanel : public Panel {
 public:
  explicit AccountBindPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();

 private:
  void ShowForm(bool is_register);
  void ShowResultBox(bool is_success);
  void Confirm();
  void OnSdkAnswer(const std::string& json, const std::string& email, const std::string& password);
  void OnAuthResult(const std::string& text_key);
  void OnBindResult(const std::string& result);

  bool is_success_ = false;
};

}  // namespace game
