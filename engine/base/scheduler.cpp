/*
 * Adds up frame time for each timer and runs those whose interval has passed.
 */
#include "engine/base/scheduler.h"

#include <utility>

namespace engine {

Subscription Scheduler::Every(double interval, Tick tick) { return timers_.Add({interval, true, std::move(tick)}); }

Subscription Scheduler::After(double delay, std::function<void()> work) {
  return timers_.Add({delay, false, [work = std::move(work)](double) { work(); }});
}

void Scheduler::Update(double elapsed) {
  for (const auto& slot : timers_.Snapshot()) {
    Timer& timer = slot->entry;
    timer.waited += elapsed;
    if (!slot->alive() || timer.waited < timer.interval) continue;
    // Expires before its work runs, so it fires once even while its subscription is kept.
    if (!timer.repeats) slot->token.reset();
    // Passes the whole wait: with interval 1 and frames of 0.75, the tick gets 1.5.
    errors_.Guard([&] { timer.tick(std::exchange(timer.waited, 0)); });
  }
}

}  // namespace engine
