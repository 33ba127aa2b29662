#pragma once

#include "scene/scene.h"
#include "ui/common/prompt_panel.h"

namespace game {

namespace screen {
struct LoginScene {
  static constexpr std::string_view kName = "login";

  // Why the player was logged out, to show as a prompt.
  std::optional<std::string> logout_message;
};
}  // namespace screen

// Where every visit begins: it readies the wire and the mirrors for the next player.
class LoginScene : public Scene {
 public:
  LoginScene(engine::Engine& engine, const ScreenContext& context, screen::LoginScene arguments)
      : Scene(engine, context), arguments_(std::move(arguments)) {}

  void Update(double elapsed) override { prompt_panel_.Update(elapsed); }

 protected:
  void Entered() override;

 private:
  screen::LoginScene arguments_;
  PromptPanel prompt_panel_{context()};
};

}  // namespace game
