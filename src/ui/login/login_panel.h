#pragma once

#include <optional>

#include "ui/login/account_form.h"
#include "ui/login/server_list_panel.h"

namespace game {

namespace event {
struct ShowAuthResult;
struct ShowLoginResult;
}  // namespace event

// The sign-in screen: the ways to sign in, and then the chosen server with the news.
class LoginPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Update(double elapsed) override;

  // Back to the sign-in buttons, with everything else put away.
  void ShowBottom();
  // In uniform builds, the tap-to-continue layer instead.
  void showButtons(bool visible);
  void ShowLogin() { account_form_->Show(false); }
  // Shows the spinner for so many seconds; 0 hides it.
  void SetLoadingTime(double seconds);
  // Points the hot update at the test channel, or back.
  void changeCheatMode();

 private:
  bool OffersGuestPlay() const;
  void AddTapLayer();
  void AddTestSwitch();
  void RegisterWidgetEvent();
  void OnAuthResult(const event::ShowAuthResult& result);
  void OnLoginResult(const event::ShowLoginResult& result);
  void OpenServerNode();
  void ChooseServer(const ServerInfo& server);
  void ShowNews(const std::string& text);
  void GoBack();

  std::optional<AccountForm> account_form_;
  std::optional<ServerListPanel> server_list_panel_;
  engine::Node* tap_layer_ = nullptr;
  int server_id_ = 0;
  double loading_time_ = 0;
  int corner_taps_ = 0;
};

}  // namespace game
