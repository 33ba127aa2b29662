#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Skeleton;
}  // namespace engine

namespace game {

class MercenaryTemplatePanel;

// Makes a chosen card swell and a card left behind settle: the card follows the scale of the glow's slot until the
// animation has played once.
class ChooseSkeletonTracker {
 public:
  explicit ChooseSkeletonTracker(std::shared_ptr<engine::Skeleton> skeleton);

  const std::shared_ptr<engine::Skeleton>& skeleton() const { return skeleton_; }
  // "choose" or "unchosen", at that centre of the grid.
  void Bind(std::string_view animation, engine::Vec2 at, MercenaryTemplatePanel* card);
  void Update();

 private:
  std::shared_ptr<engine::Skeleton> skeleton_;
  MercenaryTemplatePanel* card_ = nullptr;
  bool finished_ = true;
};

// Makes one slot's card wobble in arrange mode. The skeleton draws nothing itself: the card, and the selection
// frame while it rides on this slot, take its slot's offset, opacity and rotation around the card's rest point.
class ShakingSkeletonTracker {
 public:
  explicit ShakingSkeletonTracker(std::shared_ptr<engine::Skeleton> skeleton, std::string_view animation);

  const std::shared_ptr<engine::Skeleton>& skeleton() const { return skeleton_; }
  MercenaryTemplatePanel* card() const { return card_; }
  // Without a card the wobble is only hidden.
  void Bind(engine::Vec2 at, MercenaryTemplatePanel* card);
  void StopShaking();
  void BindSelectWidget(engine::Node* frame);
  void RemoveSelectWidget();
  void Update();

 private:
  std::shared_ptr<engine::Skeleton> skeleton_;
  std::string animation_;
  MercenaryTemplatePanel* card_ = nullptr;
  engine::Node* frame_ = nullptr;
  engine::Vec2 rest_{0, 0};
};

}  // namespace game
