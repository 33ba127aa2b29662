#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/geometry.h"
#include "engine/base/subscription.h"

namespace engine {

class Node;

enum class TouchPhase { kBegan, kMoved, kEnded, kCancelled };

// One finger at one moment, in design points.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::kBegan;
  Vec2 location{0, 0};
  Vec2 previous{0, 0};
  Vec2 start{0, 0};

  Vec2 delta() const { return location - previous; }
};

// What a listener makes of a touch.
enum class Claim {
  // At its beginning: not mine. Later: carry on.
  kPass,
  // At its beginning: tell me how it goes on, and tell those below me too.
  kShare,
  // Those below me do not get it. Said of its end, they get a cancellation instead.
  kSwallow,
};

// Takes touches one by one, and gets the later phases only of those that it claimed.
struct TouchListener {
  std::function<Claim(const Touch&)> on_touch;
  // Answers whether the wheel's turn at that point is used up. Notches count away from the user.
  std::function<bool(Vec2 location, float notches)> on_wheel;
};

// Takes at once all touches of an event, which share their phase, that no one swallowed.
using MultiTouchListener = std::function<void(std::span<const Touch>)>;

// One reading of the accelerometer: in units of gravity along the screen's axes (x to the right, y
// up, z out of the screen toward the user), and when it was taken, in seconds.
struct Acceleration {
  double x = 0;
  double y = 0;
  double z = 0;
  double timestamp = 0;
};

// Takes every reading, as the topmost first; none can keep one from the others.
using AccelerationListener = std::function<void(const Acceleration&)>;

// Where a listener stands in line. Fixed priorities below 0 come first, then listeners on running
// nodes, the topmost first, then the other fixed priorities. A node must outlive its subscription.
struct Priority {
  Priority(const Node& on_node) : node(&on_node) {}  // NOLINT(google-explicit-constructor)
  explicit Priority(int fixed_priority) : fixed(fixed_priority) {}

  const Node* node = nullptr;
  int fixed = 0;
};

// Hands touches and the back key to its listeners. Any callback may add or drop listeners, or
// inject another touch.
class Dispatcher {
 public:
  explicit Dispatcher(const ErrorBoundary& errors) : errors_(errors) {}

  Subscription AddTouchListener(Priority priority, TouchListener listener);
  Subscription AddMultiTouchListener(Priority priority, MultiTouchListener listener);
  Subscription AddAccelerationListener(Priority priority, AccelerationListener listener);
  Subscription AddBackKeyListener(std::function<void()> listener);

  // Told of each touch as it begins: the nodes whose listeners claimed it, the topmost first, and whether
  // the last of them swallowed it. For tools and tests that ask what a touch landed on.
  using ClaimObserver = std::function<void(const Touch&, std::span<const Node* const> claimants, bool swallowed)>;
  Subscription ObserveClaims(ClaimObserver observer);

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // For `Input`.
  void DispatchTouches(std::span<const Touch> touches);
  void DispatchWheel(Vec2 location, float notches);
  void DispatchBackKey();
  void DispatchAcceleration(const Acceleration& reading);

 private:
  struct Listener {
    Priority priority;
    TouchListener single;
    MultiTouchListener multi;
    AccelerationListener acceleration;
  };
  using Slot = std::shared_ptr<SubscriberList<Listener>::Slot>;
  struct Followers {
    std::vector<Slot> claimants;
    bool swallowed = false;
  };

  std::vector<Slot> InLine();
  Claim Tell(const Slot& slot, const Touch& touch);
  // Answer whether the touch goes on to the multi-touch listeners.
  bool Begin(const Touch& touch);
  bool Continue(Touch touch);
  void TellAllAtOnce(std::span<const Touch> touches);

  const ErrorBoundary& errors_;
  bool enabled_ = true;
  SubscriberList<Listener> listeners_;
  SubscriberList<std::function<void()>> back_key_listeners_;
  SubscriberList<ClaimObserver> claim_observers_;
  std::map<int, Followers> followers_;
};

}  // namespace engine
