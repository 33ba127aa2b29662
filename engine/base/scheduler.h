#pragma once

#include <functional>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/subscription.h"

namespace engine {

// Runs callbacks by frame time. Each stays scheduled while its subscription is kept.
class Scheduler {
 public:
  using Tick = std::function<void(double elapsed)>;

  explicit Scheduler(const ErrorBoundary& errors) : errors_(errors) {}

  Subscription EveryFrame(Tick tick) { return Every(0, std::move(tick)); }
  // At most once a frame; `tick` gets the time since its last run.
  Subscription Every(double interval, Tick tick);
  // Once, and never before the next frame.
  Subscription After(double delay, std::function<void()> work);

  void Update(double elapsed);

 private:
  struct Timer {
    double interval;
    bool repeats;
    Tick tick;
    double waited = 0;
  };

  const ErrorBoundary& errors_;
  SubscriberList<Timer> timers_;
};

}  // namespace engine
