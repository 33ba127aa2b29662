#pragma once

#include <functional>

#include "engine/input/dispatcher.h"
#include "engine/scene/node.h"

namespace game {

// A bare touch area with hooks of its own, for overlays and tap-anywhere layers. Unlike the engine's
// widgets it asks only its own visible flag, and tells no list above it of its touches. With the
// default hooks, a touch that never strays 60 points from its start is a click.
class QWidget : public engine::Node {
 public:
  static constexpr float TOUCH_MOVE_CANCELED_DIS = 60;

  explicit QWidget(engine::Engine& engine, engine::Size size = {});

  // Listens on the dispatcher that is current now.
  void setEnableTouch(bool on, bool swallow = false);

  // Each may be replaced. A touch that the system cancels calls only `onTouchCancelled`.
  std::function<bool(const engine::Touch&)> isTouchInNode;
  // Answers whether the widget takes the touch.
  std::function<bool(const engine::Touch&)> onTouchBegan;
  std::function<void(const engine::Touch&)> onTouchMoved;
  std::function<void(const engine::Touch&)> onTouchEnded;
  std::function<void()> onClicked;
  std::function<void(const engine::Touch&)> onTouchCancelled;

 private:
  bool may_click_ = false;
  engine::Subscription touch_listener_;
};

}  // namespace game
