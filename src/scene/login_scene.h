#pragma once

#include "scene/scene.h"
#include "ui/common/alert_msgbox_panel.h"
#include "ui/common/prompt_panel.h"
#include "ui/common/simple_msgbox.h"
#include "ui/login/login_panel.h"

namespace game {

namespace screen {
struct LoginScene {
  static constexpr std::string_view kName = "login";

  // Why the player was logged out, to show as a prompt.
  std::optional<std::string> logout_message;
};
}  // namespace screen

// Where every visit begins: it readies the wire and the mirrors for the next player, hosts the login
// panel, and turns the outcome of a login into the next scene or a box.
class LoginScene : public Scene {
 public:
  LoginScene(engine::Engine& engine, const ScreenContext& context, screen::LoginScene arguments)
      : Scene(engine, context), arguments_(std::move(arguments)) {}

  void Update(double elapsed) override;

 protected:
  void Entered() override;

 private:
  void AddBackground();
  void RegisterEvent();
  void StartAudio();
  void OnServerList(bool fetched);
  void OnLoginResult(const std::string& result);

  screen::LoginScene arguments_;
  LoginPanel login_panel_{context()};
  SimpleMsgbox msgbox_{context()};
  PromptPanel prompt_panel_{context()};
  AlertMsgboxPanel alert_{context()};
  engine::Subscription back_key_;
};

}  // namespace game
