/*
 * Builds actions out of closures in two stages: `start` binds an action to a node and returns a
 * step, and the step is then called with the seconds since the start. What changes during a run
 * lives in the step, so one action can serve several nodes. Tween turns seconds into a part from 0
 * to 1 for the gradual changes, while Chain runs actions in turn for Sequence, Repeat and Forever.
 * Steps hold the node by reference, so it must outlive them.
 */
#include "engine/scene/action.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/node.h"

namespace engine::action {
namespace {

// With a length of 0 the first step is also the last, so the work runs once.
Action Instant(std::function<void(Node&)> work) {
  return {0, [work = std::move(work)](Node& node) { return [work, &node](double) { work(node); }; }};
}

// Moves by what `offset` gained since the last step, which leaves room for other moves.
std::function<void(float)> Follow(Node& node, std::function<Vec2(float)> offset) {
  // `done` is the offset already applied. Offsets of 10 and then 25 move the node by 10 and then
  // 15, on top of whatever else moved it meanwhile.
  return [&node, offset = std::move(offset), done = Vec2(0)](float part) mutable {
    const Vec2 now = offset(part);
    node.SetPosition(node.position() + now - std::exchange(done, now));
  };
}

// Runs `count` actions one after the other; a long frame skips none of them. Each is looked up as it starts, and
// its length kept beside its step, so that a frame in the middle of one goes straight to it.
Action Chain(double duration, size_t count, const std::function<const Action&(size_t)>& nth) {
  // For lengths 0.2 and 0.3, a first call at 0.25 finishes the first action with 0.2, sets `began`
  // to 0.2, then starts the second and gives it 0.05. The second thus starts from the node as the
  // first left it.
  return {duration, [=](Node& node) -> Action::Step {
            return [=, &node, index = size_t{0}, began = 0.0, length = 0.0,
                    step = Action::Step()](double seconds) mutable {
              for (; index < count; ++index) {
                if (!step) {
                  const Action& action = nth(index);
                  step = action.start(node);
                  length = action.duration;
                }
                // At the full duration everything left is finished, even if rounding in `began`
                // makes the last action seem to have time to go.
                if (seconds < duration && seconds - began < length) return step(seconds - began);
                std::exchange(step, nullptr)(length);
                began += length;
              }
            };
          }};
}

}  // namespace

Action Tween(double duration, std::function<std::function<void(float)>(Node&)> start) {
  return {duration, [duration, start = std::move(start)](Node& node) -> Action::Step {
            // `start` runs when the action begins on the node, not when it is built, so starting
            // values are those of that moment. A length of 0 goes straight to part 1 rather than
            // dividing by zero.
            return [duration, apply = start(node)](double seconds) {
              apply(duration > 0 ? static_cast<float>(seconds / duration) : 1);
            };
          }};
}

Action Delay(double duration) {
  return {duration, [](Node&) { return [](double) {}; }};
}

Action Call(std::function<void()> work) {
  return Instant([work = std::move(work)](Node&) { work(); });
}

Action Place(Vec2 position) {
  return Instant([=](Node& node) { node.SetPosition(position); });
}

Action SetVisible(bool visible) {
  return Instant([=](Node& node) { node.SetVisible(visible); });
}

Action RemoveSelf() {
  return Instant([](Node& node) { node.RemoveFromParent(); });
}

// With no jumps and no height the arc in JumpBy is 0, which leaves a straight move.
Action MoveBy(double duration, Vec2 distance) { return JumpBy(duration, distance, 0, 0); }

// The distance is fixed at the start. Another move running at the same time therefore shifts where
// this one ends.
Action MoveTo(double duration, Vec2 position) {
  return Tween(duration, [=](Node& node) {
    return Follow(node, [distance = position - node.position()](float part) { return distance * part; });
  });
}

Action JumpBy(double duration, Vec2 distance, float height, int jumps) {
  return Tween(duration, [=](Node& node) {
    return Follow(node, [=](float part) {
      const float in_jump = std::fmod(part * static_cast<float>(jumps), 1.0F);
      // 4x(1 - x) is 0 at both ends of a jump and 1 in its middle. With 2 jumps, part 0.25 is
      // halfway through the first, at full height; at part 1 the remainder is 0, so the node lands
      // exactly on `distance`.
      return distance * part + Vec2(0, height * 4 * in_jump * (1 - in_jump));
    });
  });
}

Action ScaleTo(double duration, Vec2 scale) {
  return Tween(duration, [=](Node& node) {
    return [=, &node, from = node.scale()](float part) { node.SetScale(from * (1 - part) + scale * part); };
  });
}

// Sets the angle outright, counted from the one at the start. Unlike moves, two turns at once do
// not add up: the one stepped later in a frame wins.
Action RotateBy(double duration, float degrees) {
  return Tween(duration, [=](Node& node) {
    return [=, &node, from = node.rotation()](float part) { node.SetRotation(from + degrees * part); };
  });
}

Action FadeTo(double duration, float opacity) {
  return Tween(duration, [=](Node& node) {
    return [=, &node, from = node.opacity()](float part) { node.SetOpacity(std::lerp(from, opacity, part)); };
  });
}

Action TintTo(double duration, Color color) {
  return Tween(duration, [=](Node& node) {
    return [=, &node, from = node.color()](float part) { node.SetColor(Color::Mix(from, color, part)); };
  });
}

Action Blink(double duration, int blinks) {
  return Tween(duration, [=](Node& node) {
    return [=, &node, was_visible = node.visible()](float part) {
      // Each blink is hidden for its first half: with 2 blinks, part 0.2 gives 0.4, hidden, and
      // part 0.3 gives 0.6, shown. The end restores the visibility found at the start.
      node.SetVisible(part >= 1 ? was_visible : std::fmod(part * static_cast<float>(blinks), 1.0F) > 0.5F);
    };
  });
}

Action Sequence(std::vector<Action> actions) {
  double duration = 0;
  for (const Action& action : actions) duration += action.duration;
  // The steps share ownership of the list, so the references that Chain gets stay valid even when
  // the Action itself is gone.
  const auto shared = std::make_shared<const std::vector<Action>>(std::move(actions));
  return Chain(duration, shared->size(), [shared](size_t index) -> const Action& { return (*shared)[index]; });
}

Action Parallel(std::vector<Action> actions) {
  double duration = 0;
  for (const Action& action : actions) duration = std::max(duration, action.duration);
  return {duration, [actions = std::move(actions)](Node& node) -> Action::Step {
            std::vector<std::pair<double, Action::Step>> running;
            for (const Action& action : actions) running.emplace_back(action.duration, action.start(node));
            return [running = std::move(running)](double seconds) mutable {
              for (auto& [length, step] : running) {
                // Each action gets its own length once, as its last call, and is then emptied.
                // With lengths 0.2 and 0.5, a call at 0.3 gives the first 0.2 and the second 0.3.
                if (step) seconds < length ? step(seconds) : std::exchange(step, nullptr)(length);
              }
            };
          }};
}

Action Repeat(Action action, int times) {
  const auto shared = std::make_shared<const Action>(std::move(action));
  // A negative count becomes 0, an action that does nothing.
  const size_t count = std::max(times, 0);
  return Chain(shared->duration * static_cast<double>(count), count,
               [shared](size_t) -> const Action& { return *shared; });
}

Action Forever(Action action) {
  // A round that takes no time would never hand the frame back.
  constexpr double kShortestRound = 1.0 / 60;
  if (action.duration <= 0) action = Sequence({std::move(action), Delay(kShortestRound)});
  const auto shared = std::make_shared<const Action>(std::move(action));
  // Infinite length means that time never ends it; stopping it or an error in a step does. A long
  // frame may run several rounds.
  return Chain(std::numeric_limits<double>::infinity(), std::numeric_limits<size_t>::max(),
               [shared](size_t) -> const Action& { return *shared; });
}

Action Eased(Easing easing, Action action) {
  const double duration = action.duration;
  // The length stays the same and only the time inside is bent: where the easing answers 0.25 for
  // part 0.5 of a 2 second action, the inner step gets 0.5 seconds.
  return Tween(duration, [easing, duration, action = std::move(action)](Node& node) {
    return [=, step = action.start(node)](float part) { step(duration * Ease(easing, part)); };
  });
}

}  // namespace engine::action
