#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/input/dispatcher.h"
#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace game {

class ShaderManager;

// A bare touch area with hooks of its own, for overlays and tap-anywhere layers. Unlike the engine's
// widgets it asks only its own visible flag, and tells no list above it of its touches. With the
// default hooks, a touch that never strays 60 points from its start is a click.
//
// It also carries the library's timed calls and canned effects: shakes for hits, an endless hop, a
// springy press that clicks late, and a grey look. They are built from the engine's actions, so they
// stop with the node.
class QWidget : public engine::Node {
 public:
  static constexpr float TOUCH_MOVE_CANCELED_DIS = 60;
  static constexpr int ACTION_TAG_JUMP = 100;
  static constexpr int ACTION_TAG_POP = 200;
  static constexpr int ACTION_TAG_POPCLOSE = 300;
  static constexpr int ACTION_TAG_SHAKE = 400;
  static constexpr int ZORDER_UI = 120000;

  explicit QWidget(engine::Engine& engine, engine::Size size = {});

  // Listens on the dispatcher that is current now.
  void setEnableTouch(bool on, bool swallow = false);

  // Each may be replaced. A touch that the system cancels calls none of them.
  std::function<bool(const engine::Touch&)> isTouchInNode;
  // Answers whether the widget takes the touch.
  std::function<bool(const engine::Touch&)> onTouchBegan;
  std::function<void(const engine::Touch&)> onTouchMoved;
  std::function<void(const engine::Touch&)> onTouchEnded;
  std::function<void()> onClicked;

  // Calls `function` after `delay` seconds, then every `interval` seconds if it is above 0. Only the
  // last one started is remembered, for `stopCallFunc`.
  void runCallFunc(std::function<void()> function, double delay, double interval = 0);
  void stopCallFunc();
  // Calls `function` once after `delay`, carried by a throw-away node under `parent`.
  static void startFunc(std::function<void()> function, double delay, engine::Node& parent);

  void pop(engine::Node& owner);
  // Fades in over a second, in the middle of the screen; the widget must already be in the scene.
  void show();
  void popClose();

  // Eight quick steps sideways and back.
  void shake();
  // A heavy shake of `amplitude` points across, and more up and down on a tall screen.
  void crit2(float amplitude);
  void jump(bool on);
  // Springs to `scale`; 0.1 seconds in, clicks if `click` and the touch was not given up.
  void scaleTo(double duration, float scale, bool click);
  // The widget's own pictures in grey, or as they are.
  void gray(const ShaderManager& shaders);
  void normal();

  bool isShaking = false;
  bool jumping = false;
  float initx = 0;
  float inity = 0;
  std::optional<float> oldScale;
  bool isDeath = false;
  // Cleared by a move that gives up the touch.
  bool enable = true;
  bool isUsing = false;
  // A node that covers the widget while it is pressed.
  std::shared_ptr<engine::Node> mask;

 private:
  // Each timed call has a tag of its own, so that stopping one leaves the others.
  int call_func_tag_ = 0;
  int next_call_func_tag_ = 1000;

  bool may_click_ = false;
  engine::Subscription touch_listener_;
};

}  // namespace game
