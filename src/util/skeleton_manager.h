#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Engine;
class Node;
class Skeleton;
}  // namespace engine

namespace game {

// Makes a widget follow one slot of a skeleton while an animation plays: its place, scale, turn and
// opacity. It takes over the skeleton's end handler. With `hide_at_end`, the skeleton and the widget
// both go when the animation is over, as a floating text does.
class FocusTracker {
 public:
  FocusTracker(std::shared_ptr<engine::Skeleton> root_node, std::string slot_name, bool hide_at_end = false);
  ~FocusTracker();
  FocusTracker(const FocusTracker&) = delete;
  FocusTracker& operator=(const FocusTracker&) = delete;

  // Plays the animation once at `offset`. Without a widget it only hides the skeleton.
  void Bind(const std::string& animation, engine::Vec2 offset, std::shared_ptr<engine::Node> widget,
            const std::string& skin = "");
  bool playing() const { return is_play_; }
  // Every frame.
  void Update();
  void Hide();

 private:
  std::shared_ptr<engine::Skeleton> root_node_;
  std::string slot_name_;
  std::shared_ptr<engine::Node> widget_;
  engine::Vec2 offset_{0, 0};
  bool hide_at_end_ = false;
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
                                                          std::string slot_name, bool hide_at_end = false) {
    return std::make_unique<FocusTracker>(std::move(skeleton), std::move(slot_name), hide_at_end);
  }

 private:
  engine::Engine& engine_;
  std::map<std::string, std::shared_ptr<engine::Skeleton>> nodes_;
};

}  // namespace game
