#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Engine;
class Node;
class Skeleton;
}  // namespace engine

namespace game {

// What a widget takes of the slot that it follows besides its place and scale.
struct FocusFollow {
  bool opacity = false;
  // Keeps the widget at this x, for a number that rises at the screen's edge.
  std::optional<float> pinned_x;
  // Hides the skeleton and the widget when the animation ends.
  bool hides_when_done = false;
  // A box, in the widget's parent's points, that the widget never leaves: where the slot's scale would carry
  // it past an edge, the widget is drawn smaller about its anchor instead of being moved.
  std::optional<engine::Rect> within;
};

// Makes a widget follow one slot of a skeleton while an animation plays. It takes over the
// skeleton's end handler.
class FocusTracker {
 public:
  FocusTracker(std::shared_ptr<engine::Skeleton> root_node, std::string slot_name);
  ~FocusTracker();
  FocusTracker(const FocusTracker&) = delete;
  FocusTracker& operator=(const FocusTracker&) = delete;

  using Follow = FocusFollow;

  // Plays the animation once at `offset`. Without a widget it only hides the skeleton.
  void Bind(const std::string& animation, engine::Vec2 offset, std::shared_ptr<engine::Node> widget,
            Follow follow = {});
  // Every frame.
  void Update();
  void Hide();

 private:
  // Gives the widget this scale, cut down to what keeps it inside `within`.
  void SetFittedScale(engine::Vec2 scale);

  std::shared_ptr<engine::Skeleton> root_node_;
  std::string slot_name_;
  std::shared_ptr<engine::Node> widget_;
  engine::Vec2 offset_{0, 0};
  Follow follow_;
  bool is_play_ = false;
};

// Makes skeleton animations by name, and holds the newest of each name until the scene changes.
class SkeletonManager {
 public:
  explicit SkeletonManager(engine::Engine& engine) : engine_(engine) {}

  // A new node every time. Throws when its file is missing or malformed.
  std::shared_ptr<engine::Skeleton> GetNode(const std::string& name, float scale = 1, bool nearest = false);
  void DestroyNode(const std::string& name) { nodes_.erase(name); }
  void Clear() { nodes_.clear(); }

  static std::unique_ptr<FocusTracker> CreateFocusTracker(std::shared_ptr<engine::Skeleton> skeleton,
                                                          std::string slot_name) {
    return std::make_unique<FocusTracker>(std::move(skeleton), std::move(slot_name));
  }

 private:
  engine::Engine& engine_;
  std::map<std::string, std::shared_ptr<engine::Skeleton>> nodes_;
};

}  // namespace game
