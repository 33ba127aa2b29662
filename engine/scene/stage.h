#pragma once

#include <memory>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

// Runs one scene, the root of all that is on screen, and looks after the lives of nodes.
class Stage {
 public:
  Stage() = default;
  ~Stage() { Clear(); }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Node* running_scene() const { return running_.get(); }
  // These take effect at the start of the next frame: the old scene exits, then the new one enters.
  void ReplaceScene(std::shared_ptr<Node> scene);
  void PushScene(std::shared_ptr<Node> scene);
  void PopScene();

  // The steps of a frame, in this order.
  void SwitchScene();
  void Update(double elapsed);
  void DestroyUnowned();

  // Ends every scene at once. Not from inside a callback.
  void Clear();

 private:
  friend class Node;

  void Bury(Node* node) { unowned_.push_back(node); }
  void StartTicking(Node& node) { ticking_.push_back(&node); }
  void StopTicking(Node& node) { std::erase(ticking_, &node); }

  std::shared_ptr<Node> running_;
  // The last one runs, or will.
  std::vector<std::shared_ptr<Node>> stack_;
  std::vector<Node*> ticking_;
  std::vector<Node*> unowned_;
};

}  // namespace engine
