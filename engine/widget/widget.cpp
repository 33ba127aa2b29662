/*
 * Takes touches and wheel turns from the dispatcher and decides which belong to a widget. The
 * listener is made when touch is first enabled; from then on each event is tested against the
 * widget's area, shown to the widget and its ancestors, and a touch then goes to `Touched` and the
 * handlers, in that order.
 */
#include "engine/widget/widget.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"

namespace engine {

Widget::Widget(Engine& engine) : Node(engine), dispatcher_(engine.input().dispatcher()) {}

// The handlers and the state of a touch under way are not copied. The copy needs a listener of its
// own, since the original's is bound to the original.
Widget::Widget(const Widget& other)
    : Node(other),
      background_(other.background_),
      touch_enabled_(other.touch_enabled_),
      swallows_(other.swallows_),
      enabled_(other.enabled_),
      touch_margin_(other.touch_margin_),
      dispatcher_(engine().input().dispatcher()) {
  Listen();
}

void Widget::OnTouch(TouchHandler handler) {
  on_touch_ = std::move(handler);
  SetTouchEnabled(true);
}

void Widget::OnRelease(std::function<void()> handler) {
  on_release_ = std::move(handler);
  SetTouchEnabled(true);
}

bool Widget::HitTest(Vec2 world) const {
  const Vec2 margin(touch_margin_);
  if (!IsShown() || !Rect::Between(-margin, size().ToVec2() + margin).Contains(ToLocal(world))) return false;
  for (const Node* node = this; node != nullptr; node = node->parent()) {
    const auto* widget = dynamic_cast<const Widget*>(node);
    if (widget != nullptr && !widget->enabled_) return false;
    // Its own clipping is left out, because the touch margin reaches past its rectangle.
    if (node != this && node->clips() && !node->WorldBounds().Contains(world)) return false;
  }
  return Rect::Of(engine().view().design_size()).Contains(world);
}

// Starts with the widget itself, goes up to the root and stops at the first that answers true.
template <class Ask>
bool Widget::AskAncestors(Ask&& ask) {
  for (Node* node = this; node != nullptr; node = node->parent()) {
    auto* widget = dynamic_cast<Widget*>(node);
    if (widget != nullptr && ask(*widget)) return true;
  }
  return false;
}

void Widget::Listen() {
  // Once made, the listener stays: a touch under way must still be brought to its end.
  if (!touch_enabled_ || listener_) return;
  listener_ = dispatcher_->AddTouchListener(
      *this,
      {.on_touch = [this](const Touch& touch) { return HandleTouch(touch); },
       .on_wheel =
           [this](Vec2 location, float notches) {
             return touch_enabled_ && HitTest(location) &&
                    (AskAncestors([&](Widget& widget) { return widget.InterceptWheel(notches); }) || swallows_);
           }});
}

Claim Widget::HandleTouch(Touch touch) {
  const bool began = touch.phase == TouchPhase::kBegan;
  const bool inside = touch_enabled_ && HitTest(touch.location);
  // A second finger is let through while the first is still down.
  if (began && (!inside || has_finger_)) return Claim::kPass;

  // Every list above hears of the touch, also when a nearer one drags with it.
  bool dragged = false;
  AskAncestors([&](Widget& widget) {
    dragged |= widget.InterceptTouch(touch);
    // Never true, so that the walk reaches every ancestor.
    return false;
  });
  // Set before the handlers run, so that they see the new state. An ended or cancelled touch frees
  // the widget for the next finger.
  has_finger_ = began || touch.phase == TouchPhase::kMoved;
  pressed_ = has_finger_ && inside && !dragged;
  // Changes only our own copy, after the ancestors have seen the touch as it came.
  if (touch.phase == TouchPhase::kEnded && (!inside || dragged)) touch.phase = TouchPhase::kCancelled;

  engine().errors().Guard([&] {
    Touched(touch);
    Notify(on_touch_, touch);
    if (touch.phase == TouchPhase::kEnded) Notify(on_release_);
  });
  // Only the start of a touch is claimed.
  return !began ? Claim::kPass : swallows_ ? Claim::kSwallow : Claim::kShare;
}

void Widget::Draw(Canvas& canvas, const Transform& world, Color color) {
  if (background_.a != 0) canvas.Fill(Rect::Of(size()), world, background_ * color);
}

}  // namespace engine
