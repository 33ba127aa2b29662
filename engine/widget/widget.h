#pragma once

#include <functional>
#include <memory>

#include "engine/input/dispatcher.h"
#include "engine/scene/node.h"

namespace engine {

// A node that can be touched, and a plain container or coloured rectangle by itself. It listens on
// the dispatcher that was current when it was made, and follows one finger at a time.
class Widget : public Node {
 public:
  using TouchHandler = std::function<void(const Touch&)>;

  explicit Widget(Engine& engine);

  // Fills the rectangle behind the children. Clear at first.
  void SetBackground(Color color) { background_ = color; }
  Color background() const { return background_; }

  bool touch_enabled() const { return touch_enabled_; }
  void SetTouchEnabled(bool enabled) {
    touch_enabled_ = enabled;
    Listen();
  }
  // Whether a touch that this widget takes is kept from those below. On at first.
  void SetSwallowsTouches(bool swallows) { swallows_ = swallows; }
  // A disabled widget and its descendants let touches through.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Reaches so many points past the rectangle, for controls that look smaller than a finger.
  void SetTouchMargin(float points) { touch_margin_ = points; }

  // Both replace their earlier handler and enable touch. A touch ends as kEnded if the finger lifts
  // inside the widget without having scrolled a list, and as kCancelled otherwise.
  void OnTouch(TouchHandler handler);
  void OnRelease(std::function<void()> handler);

  bool pressed() const { return pressed_; }
  // Whether a finger at that point is on the widget: shown, enabled and not clipped away.
  bool HitTest(Vec2 world) const;

 protected:
  Widget(const Widget& other);
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new Widget(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;

  // For subclasses, before the handlers run.
  virtual void Touched(const Touch& /*touch*/) {}
  // Sees the touches of this widget and its descendants; answers whether it is dragging with one.
  virtual bool InterceptTouch(const Touch& /*touch*/) { return false; }
  // Answers whether the turn of the wheel over this widget or a descendant was used.
  virtual bool InterceptWheel(float /*notches*/) { return false; }

 private:
  void Listen();
  Claim HandleTouch(Touch touch);
  template <class Ask>
  bool AskAncestors(Ask&& ask);

  Color background_ = kClear;
  bool touch_enabled_ = false;
  bool swallows_ = true;
  bool enabled_ = true;
  float touch_margin_ = 0;

  std::shared_ptr<Dispatcher> dispatcher_;
  Subscription listener_;
  bool has_finger_ = false;
  bool pressed_ = false;
  TouchHandler on_touch_;
  std::function<void()> on_release_;
};

}  // namespace engine
