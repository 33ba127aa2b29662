#include "lib/q_widget.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"

namespace game {

using engine::Touch;

QWidget::QWidget(engine::Engine& engine, engine::Size size) : Node(engine) {
  SetAnchor({0.5F, 0.5F});
  SetSize(size);
  isTouchInNode = [this](const Touch& touch) {
    return visible() && engine::Rect::Of(this->size()).Contains(ToLocal(touch.location));
  };
  onTouchBegan = [this](const Touch&) { return may_click_ = true; };
  onTouchMoved = [this](const Touch& touch) {
    const engine::Vec2 strayed = touch.location - touch.start;
    if (std::max(std::abs(strayed.x), std::abs(strayed.y)) >= TOUCH_MOVE_CANCELED_DIS) may_click_ = false;
  };
  onTouchEnded = [this](const Touch&) {
    if (may_click_) engine::Notify(onClicked);
  };
}

void QWidget::setEnableTouch(bool on, bool swallow) {
  using engine::Claim;
  touch_listener_.Cancel();
  if (!on) return;
  touch_listener_ = engine().input().dispatcher()->AddTouchListener(*this, {[this, swallow](const Touch& touch) {
    if (touch.phase == engine::TouchPhase::kMoved) engine::Notify(onTouchMoved, touch);
    if (touch.phase == engine::TouchPhase::kEnded) engine::Notify(onTouchEnded, touch);
    if (touch.phase == engine::TouchPhase::kCancelled) engine::Notify(onTouchCancelled, touch);
    const bool takes = touch.phase == engine::TouchPhase::kBegan && isTouchInNode(touch) && onTouchBegan(touch);
    return !takes ? Claim::kPass : swallow ? Claim::kSwallow : Claim::kShare;
  }});
}

}  // namespace game
