#include "util/skeleton_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/skeleton/skeleton.h"

namespace game {

FocusTracker::FocusTracker(std::shared_ptr<engine::Skeleton> root_node, std::string slot_name, bool hide_at_end)
    : root_node_(std::move(root_node)), slot_name_(std::move(slot_name)), hide_at_end_(hide_at_end) {
  root_node_->OnEnd([this](const engine::AnimationEvent&) {
    is_play_ = false;
    if (!hide_at_end_) return;
    root_node_->SetVisible(false);
    if (widget_) widget_->SetVisible(false);
  });
}

FocusTracker::~FocusTracker() { root_node_->OnEnd(nullptr); }

void FocusTracker::Bind(const std::string& animation, engine::Vec2 offset, std::shared_ptr<engine::Node> widget,
                        const std::string& skin) {
  root_node_->SetVisible(widget != nullptr);
  if (widget == nullptr) return;
  widget_ = std::move(widget);
  offset_ = offset;
  root_node_->SetPosition(offset);
  widget_->SetPosition(offset);
  widget_->SetVisible(true);
  if (!skin.empty()) root_node_->SetSkin(skin);
  root_node_->SetToSetupPose();
  root_node_->SetAnimation(0, animation, false);
  // Only now: replacing an animation raises its end.
  is_play_ = true;
}

void FocusTracker::Update() {
  if (!root_node_->visible() || !widget_ || !is_play_) return;
  const engine::SlotTransform slot = root_node_->GetSlotTransform(slot_name_);
  widget_->SetPosition(offset_ + slot.position);
  widget_->SetScale(slot.scale);
  widget_->SetRotation(slot.rotation);
  widget_->SetOpacity(std::clamp(slot.opacity, 0.0F, 255.0F));
}

void FocusTracker::Hide() {
  root_node_->SetVisible(false);
  root_node_->ClearTrack(0);
  if (widget_) widget_->SetScale(1);
  is_play_ = false;
}

std::shared_ptr<engine::Skeleton> SkeletonManager::GetNode(const std::string& name, float scale, bool nearest) {
  const std::string stem = "skeleton/" + name;
  auto node = engine::Make<engine::Skeleton>(engine_, stem + ".json", stem + ".atlas", scale);
  // A skeleton that draws only from the shared atlases has no texture of its own.
  if (nearest && engine_.files().Exists(stem + ".png")) {
    engine_.pictures().LoadTexture(stem + ".png")->SetFilter(engine::Filter::kNearest);
  }
  return nodes_[name] = std::move(node);
}

}  // namespace game
