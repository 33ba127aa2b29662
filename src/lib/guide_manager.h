#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace game {

// Keeps the screen element that appeared last, for a guide that points at what has just come up.
// It holds it weakly: an element that has gone is no longer the newest of anything.
class GuideManager {
 public:
  void pushUI(const std::shared_ptr<engine::Node>& element) { newest_ = element; }
  std::shared_ptr<engine::Node> newest() const { return newest_.lock(); }

 private:
  std::weak_ptr<engine::Node> newest_;
};

}  // namespace game
