#pragma once

#include <functional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/easing.h"
#include "engine/base/geometry.h"

namespace engine {

class Node;

// A change of a node over time. An action is a plain value that can be run on any number of nodes:
//
//   node.RunAction(action::Sequence({action::Eased(Easing::kOut, action::MoveBy(0.3, {0, 40})),
//                                    action::Call([this] { Landed(); })}));
struct Action {
  // Gets the seconds since the start; the last call gets exactly `duration`.
  using Step = std::function<void(double seconds)>;

  double duration = 0;
  std::function<Step(Node&)> start;
};

namespace action {

// The general form: `start` looks at the node and answers what to do at each part, from 0 to 1.
Action Tween(double duration, std::function<std::function<void(float part)>(Node&)> start);

Action Delay(double duration);
Action Call(std::function<void()> work);
Action Place(Vec2 position);
Action SetVisible(bool visible);
Action RemoveSelf();

// Relative moves add up when several run at once.
Action MoveBy(double duration, Vec2 distance);
Action MoveTo(double duration, Vec2 position);
Action JumpBy(double duration, Vec2 distance, float height, int jumps);
Action ScaleTo(double duration, Vec2 scale);
Action RotateBy(double duration, float degrees);
Action FadeTo(double duration, float opacity);
Action TintTo(double duration, Color color);
Action Blink(double duration, int blinks);

Action Sequence(std::vector<Action> actions);
Action Parallel(std::vector<Action> actions);
Action Repeat(Action action, int times);
Action Forever(Action action);
Action Eased(Easing easing, Action action);

}  // namespace action
}  // namespace engine
