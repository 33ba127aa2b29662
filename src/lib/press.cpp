/*
 * Turns touch phases and elapsed time into calls of an action, either once after a long hold or
 * repeatedly during it and on release. `Track` sets up or drops the state that `Update` reads, so
 * the owner has to feed both. A finger that strays ends the press until a new touch begins.
 */
#include "lib/press.h"

#include <cmath>
#include <utility>

#include "engine/base/subscription.h"

namespace game {
namespace {

bool Held(const PressShape& shape, double held) {
  return shape.at_least ? held >= shape.seconds : held > shape.seconds;
}

bool Strayed(const PressShape& shape, engine::Vec2 start, engine::Vec2 now) {
  // Each axis is measured alone: with a tolerance of 20, a move of 15 by 18 still counts as still.
  const engine::Vec2 moved = now - start;
  return std::abs(moved.y) > shape.tolerance || (!shape.vertical_only && std::abs(moved.x) > shape.tolerance);
}

}  // namespace

void LongPress::Track(const engine::Touch& touch) {
  switch (touch.phase) {
    case engine::TouchPhase::kBegan:
      pending_ = true;
      held_ = 0;
      start_ = touch.location;
      break;
    case engine::TouchPhase::kMoved:
      if (Strayed(shape_, start_, touch.location)) pending_ = false;
      break;
    case engine::TouchPhase::kEnded:
    case engine::TouchPhase::kCancelled: pending_ = false; break;
  }
}

void LongPress::Update(double elapsed) {
  if (!pending_) return;
  held_ += elapsed;
  if (!Held(shape_, held_)) return;
  // Cleared first, so the action runs once however long the finger stays.
  pending_ = false;
  engine::Notify(on_long_press_);
}

void HoldRepeat::Track(const engine::Touch& touch) {
  switch (touch.phase) {
    case engine::TouchPhase::kBegan:
      live_ = repeating_ = true;
      held_ = since_act_ = 0;
      if (clock_) pressed_at_ = clock_();
      start_ = touch.location;
      break;
    case engine::TouchPhase::kMoved:
      if (Strayed(shape_, start_, touch.location)) live_ = false;
      break;
    case engine::TouchPhase::kEnded:
    case engine::TouchPhase::kCancelled:
      // Read again here, since the last `Update` may lie well before the release.
      if (clock_ && live_) held_ = clock_() - pressed_at_;
      if (std::exchange(live_, false) && held_ <= pace_.release_within) engine::Notify(act_);
      break;
  }
}

void HoldRepeat::Update(double elapsed) {
  if (!live_ || !repeating_) return;
  held_ = clock_ ? clock_() - pressed_at_ : held_ + elapsed;
  if (!Held(shape_, held_)) return;
  if (pace_.interval <= 0) return engine::Notify(act_);
  // Frames do not divide the interval exactly; a step that is due to within a hair is taken now.
  constexpr double kHair = 1e-9;
  since_act_ += elapsed;
  if (since_act_ + kHair < pace_.interval) return;
  // The remainder carries over, which keeps the average pace.
  since_act_ -= pace_.interval;
  engine::Notify(act_);
}

}  // namespace game
