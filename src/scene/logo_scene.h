#pragma once

#include "lib/scene_screens.h"
#include "scene/scene.h"

namespace game {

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
