#pragma once

#include "scene/scene.h"

namespace game {

namespace screen {
struct LogoScene {
  static constexpr std::string_view kName = "logo";
};
}  // namespace screen

// Shows the logo for one frame, and goes on to the login scene.
class LogoScene : public Scene {
 public:
  using Scene::Scene;

  void Update(double elapsed) override;

 protected:
  void Entered() override;

 private:
  bool left_ = false;
};

}  // namespace game
