/*
 * Sorts the listeners into one line for each event and walks it from the front, so a touch that
 * begins is offered to one after another until someone swallows it. Those that claimed it are kept
 * under its id, and of the single-touch listeners only they hear its later phases. Touches that
 * nobody swallowed then go to the multi-touch listeners together. The line is a snapshot, so a
 * slot is checked for being alive just before its callback runs.
 */
#include "engine/input/dispatcher.h"

#include "engine/scene/node.h"

namespace engine {

Subscription Dispatcher::AddTouchListener(Priority priority, TouchListener listener) {
  return listeners_.Add({priority, std::move(listener), nullptr});
}

Subscription Dispatcher::AddMultiTouchListener(Priority priority, MultiTouchListener listener) {
  return listeners_.Add({priority, {}, std::move(listener)});
}

Subscription Dispatcher::AddAccelerationListener(Priority priority, AccelerationListener listener) {
  return listeners_.Add({priority, {}, {}, std::move(listener)});
}

Subscription Dispatcher::AddBackKeyListener(std::function<void()> listener) {
  return back_key_listeners_.Add(std::move(listener));
}

Subscription Dispatcher::ObserveClaims(ClaimObserver observer) { return claim_observers_.Add(std::move(observer)); }

std::vector<Dispatcher::Slot> Dispatcher::InLine() {
  struct Ranked {
    int fixed;
    Node::DrawOrder order;
    Slot slot;
  };
  // Listeners on nodes rank as fixed 0, so -1 comes before them and 1 after. Those on a node that
  // is not running are left out.
  std::vector<Ranked> ranked;
  for (Slot& slot : listeners_.Snapshot()) {
    const Priority priority = slot->entry.priority;
    if (priority.node == nullptr) {
      ranked.push_back({priority.fixed, {}, std::move(slot)});
    } else if (priority.node->running()) {
      ranked.push_back({0, priority.node->GetDrawOrder(), std::move(slot)});
    }
  }
  // Within one rank the higher draw order leads, and full ties keep the order of the snapshot.
  std::ranges::stable_sort(ranked, [](const Ranked& a, const Ranked& b) {
    return a.fixed != b.fixed ? a.fixed < b.fixed : a.order > b.order;
  });
  std::vector<Slot> line;
  line.reserve(ranked.size());
  for (Ranked& entry : ranked) line.push_back(std::move(entry.slot));
  return line;
}

Claim Dispatcher::Tell(const Slot& slot, const Touch& touch) {
  Claim claim = Claim::kPass;
  if (slot->alive() && slot->entry.single.on_touch)
    errors_.Guard([&] { claim = slot->entry.single.on_touch(touch); });
  return claim;
}

// If three listeners answer kPass, kShare and kSwallow, the last two become claimants and a fourth
// is never asked.
bool Dispatcher::Begin(const Touch& touch) {
  Followers followers;
  for (const Slot& slot : InLine()) {
    const Claim claim = Tell(slot, touch);
    if (claim != Claim::kPass) followers.claimants.push_back(slot);
    followers.swallowed = claim == Claim::kSwallow;
    if (followers.swallowed) break;
  }
  std::vector<const Node*> nodes;
  for (const Slot& slot : followers.claimants) {
    if (slot->entry.priority.node != nullptr) nodes.push_back(slot->entry.priority.node);
  }
  claim_observers_.ForEach(
      [&](const ClaimObserver& observer) { errors_.Guard([&] { observer(touch, nodes, followers.swallowed); }); });
  return !(followers_[touch.id] = std::move(followers)).swallowed;
}

bool Dispatcher::Continue(Touch touch) {
  const auto entry = followers_.find(touch.id);
  if (entry == followers_.end()) return false;
  // A copy, and the entry goes before anyone is told of an end, since a callback may inject
  // touches that change the map.
  const Followers followers = entry->second;
  if (touch.phase != TouchPhase::kMoved) followers_.erase(entry);

  const TouchPhase phase = touch.phase;
  for (const Slot& slot : followers.claimants) {
    // A node that left the scene must not act on a release, but should stop looking pressed.
    Touch told = touch;
    // The node of a dropped listener may be gone, so it is not looked at; Tell skips such a slot.
    const Node* node = slot->alive() ? slot->entry.priority.node : nullptr;
    if (node != nullptr && !node->running()) {
      if (phase == TouchPhase::kMoved) continue;
      told.phase = TouchPhase::kCancelled;
    }
    if (Tell(slot, told) != Claim::kSwallow) continue;
    // Those further back miss this one move but still follow the touch.
    if (phase == TouchPhase::kMoved) return false;
    // If the first of two sharers swallows a kEnded, the second gets kCancelled, and so do the
    // multi-touch listeners below. The answer is then false, which keeps the kEnded itself from
    // them.
    touch.phase = TouchPhase::kCancelled;
  }
  if (followers.swallowed) return false;
  if (touch.phase != phase) TellAllAtOnce({&touch, 1});
  return touch.phase == phase;
}

void Dispatcher::TellAllAtOnce(std::span<const Touch> touches) {
  for (const Slot& slot : InLine()) {
    if (slot->alive() && slot->entry.multi) errors_.Guard([&] { slot->entry.multi(touches); });
  }
}

void Dispatcher::DispatchAcceleration(const Acceleration& reading) {
  for (const Slot& slot : InLine()) {
    if (slot->alive() && slot->entry.acceleration) errors_.Guard([&] { slot->entry.acceleration(reading); });
  }
}

void Dispatcher::DispatchTouches(std::span<const Touch> touches) {
  std::vector<Touch> unswallowed;
  for (const Touch& touch : touches) {
    if (touch.phase == TouchPhase::kBegan ? Begin(touch) : Continue(touch)) unswallowed.push_back(touch);
  }
  if (!unswallowed.empty()) TellAllAtOnce(unswallowed);
}

void Dispatcher::DispatchWheel(Vec2 location, float notches) {
  for (const Slot& slot : InLine()) {
    bool used = false;
    const auto& on_wheel = slot->entry.single.on_wheel;
    if (slot->alive() && on_wheel) errors_.Guard([&] { used = on_wheel(location, notches); });
    if (used) return;
  }

  // Nothing scrolls here, so the wheel plays two fingers that spread or close about the pointer.
  constexpr float kGap = 60;
  constexpr float kSpread = 10;
  // With the pointer at x = 100 the fingers land at 40 and 160. A positive turn moves them to 30
  // and 170, any other to 50 and 150, so only the sign of notches counts. They bypass followers_:
  // only multi-touch listeners hear of them.
  Touch fingers[2];
  for (int i = 0; i < 2; ++i) {
    const Vec2 start = location + Vec2(i == 0 ? -kGap : kGap, 0);
    fingers[i] = {-1 - i, TouchPhase::kBegan, start, start, start};
    TellAllAtOnce({&fingers[i], 1});
  }
  for (Touch& finger : fingers) {
    finger.phase = TouchPhase::kMoved;
    finger.location += (finger.start - location) * (notches > 0 ? kSpread : -kSpread) / kGap;
  }
  TellAllAtOnce(fingers);
  for (Touch& finger : fingers)
    finger = {finger.id, TouchPhase::kEnded, finger.location, finger.location, finger.start};
  TellAllAtOnce(fingers);
}

void Dispatcher::DispatchBackKey() {
  back_key_listeners_.ForEach([this](const auto& listener) { errors_.Guard(listener); });
}

}  // namespace engine
