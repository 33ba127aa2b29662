#pragma once

#include <functional>
#include <limits>

#include "engine/input/dispatcher.h"

namespace game {

// How far a finger may wander before a press no longer counts, and how long it must stay.
struct PressShape {
  // Held strictly longer than this; or, with `at_least`, this long or longer.
  double seconds = 0.5;
  bool at_least = false;
  // Moving strictly farther than this from the start abandons the press.
  float tolerance = 20;
  // Only vertical moves abandon it, so that a press inside a list ends when the list scrolls.
  bool vertical_only = false;
};

// A finger held still on a card, as the screens that open a mercenary's page from their lists use it. The screen
// hands it the card's touches and its own frame time; the press fires at most once per touch.
class LongPress {
 public:
  explicit LongPress(std::function<void()> on_long_press, PressShape shape = {})
      : shape_(shape), on_long_press_(std::move(on_long_press)) {}

  // Every touch of the pressed widget: a beginning starts the wait, a move too far or an end drops it.
  void Track(const engine::Touch& touch);
  // For a screen that turns the touch into something else, such as a swipe.
  void Stop() { pending_ = false; }
  bool pending() const { return pending_; }
  // From the screen's `Update`, so that the wait stands still while the screen is inactive.
  void Update(double elapsed);

 private:
  PressShape shape_;
  std::function<void()> on_long_press_;
  bool pending_ = false;
  double held_ = 0;
  engine::Vec2 start_{0, 0};
};

// How often a held button repeats, and whether a long hold still acts when it is let go.
struct RepeatPace {
  // Between two acts while held; with 0 it acts on every frame.
  double interval = 0;
  // A release acts only when the finger was down no longer than this.
  double release_within = std::numeric_limits<double>::infinity();
};

// A button that acts once when let go, and keeps acting while it is held past the threshold: on every frame, as the
// level-up rows do, where the action itself sets the pace by refusing while its last request is unanswered; or at
// its own pace, as the store's quantity does.
class HoldRepeat {
 public:
  // With a clock, the hold lasts from the clock's reading when the finger came down to its reading now, whatever
  // the frame times; without one, it is the sum of the frame times that `Update` is handed.
  explicit HoldRepeat(std::function<void()> act, PressShape shape = {.vertical_only = true}, RepeatPace pace = {},
                      std::function<double()> clock = {})
      : shape_(shape), pace_(pace), act_(std::move(act)), clock_(std::move(clock)) {}

  // A cancelled touch that was not abandoned acts like a release.
  void Track(const engine::Touch& touch);
  bool live() const { return live_; }
  // Ends the repeating while the finger stays, as at a limit; the release then acts as after a short hold.
  void Stop() { repeating_ = false; }
  // Repeats only while the screen calls it; a screen whose tab never repeats does not.
  void Update(double elapsed);

 private:
  PressShape shape_;
  RepeatPace pace_;
  std::function<void()> act_;
  std::function<double()> clock_;
  bool live_ = false;
  bool repeating_ = false;
  double held_ = 0;
  double pressed_at_ = 0;
  double since_act_ = 0;
  engine::Vec2 start_{0, 0};
};

}  // namespace game
