#pragma once

#include "lib/screen.h"

namespace game {

// One stage of the game, such as login or the world. It is its own root node, so it and its panels
// die at the end of the frame in which the next scene entered. It builds itself in `Entered`.
class Scene : public engine::Node, public ScreenBase {
 public:
  Scene(engine::Engine& engine, const ScreenContext& context) : Node(engine), ScreenBase(context) {}

  // Every frame while it runs, after the server clock has moved on.
  void Update(double /*elapsed*/) override {}

  // The app's hooks, which reach only the world scene.
  virtual void DidEnterBackground() {}
  virtual void DidEnterForeground() {}
  virtual void MessageReceive() {}

 protected:
  // Runs the screen's `Init` and adds its root.
  void Attach(Screen& screen, int z) {
    screen.Init();
    AddChild(screen.GetRootNode(), z);
  }
};

}  // namespace game
