#include "engine/scene/stage.h"

#include <utility>

#include "engine/engine.h"

namespace engine {

void Stage::ReplaceScene(std::shared_ptr<Node> scene) {
  PopScene();
  PushScene(std::move(scene));
}

void Stage::PushScene(std::shared_ptr<Node> scene) { stack_.push_back(std::move(scene)); }

void Stage::PopScene() {
  if (!stack_.empty()) stack_.pop_back();
}

void Stage::SwitchScene() {
  const std::shared_ptr<Node> next = stack_.empty() ? nullptr : stack_.back();
  if (next == running_) return;
  if (running_) running_->Exit();
  running_ = next;
  if (running_) running_->Enter();
}

void Stage::Update(double elapsed) {
  // Nodes that start ticking meanwhile wait for the next frame, and may move the list.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (size_t i = 0, count = ticking_.size(); i < count; ++i) ticking_[i]->Tick(elapsed);
  std::erase_if(ticking_, [](Node* node) { return !(node->ticking_ = node->NeedsTick()); });
}

void Stage::DestroyUnowned() {
  while (!unowned_.empty()) {
    for (Node* node : std::exchange(unowned_, {})) {
      if (node->on_cleanup_) node->engine().errors().Guard(std::exchange(node->on_cleanup_, nullptr));
      delete node;
    }
  }
}

void Stage::Clear() {
  stack_.clear();
  SwitchScene();
  stack_.clear();  // An exit handler may have asked for another scene.
  DestroyUnowned();
}

}  // namespace engine
