/*
 * Drives cards from the slots of skeleton animations. In both trackers Bind starts an animation
 * for a card, and Update, which has to be called repeatedly while it plays, copies the slot's
 * transform onto the card. The first stops by itself when its animation ends; the second loops
 * until StopShaking or a Bind without a card.
 */
#include "ui/mercenary/formation_trackers.h"

#include "engine/skeleton/skeleton.h"
#include "ui/mercenary/mercenary_template_panel.h"

namespace game {
namespace {

constexpr char kChooseSlot[] = "herobg";
constexpr char kShakeSlot[] = "herolist_bg5";

}  // namespace

ChooseSkeletonTracker::ChooseSkeletonTracker(std::shared_ptr<engine::Skeleton> skeleton)
    : skeleton_(std::move(skeleton)) {
  skeleton_->SetVisible(false);
  // The callback keeps this tracker's address, so the tracker must not move or go away while the
  // skeleton can still report an end.
  skeleton_->OnEnd([this](const engine::AnimationEvent&) { finished_ = true; });
}

void ChooseSkeletonTracker::Bind(std::string_view animation, engine::Vec2 at, MercenaryTemplatePanel* card) {
  card_ = card;
  skeleton_->SetPosition(at);
  skeleton_->SetToSetupPose();
  skeleton_->SetAnimation(0, animation, false);
  finished_ = false;
  skeleton_->SetVisible(true);
}

// Once the animation has ended, the card keeps the last scale written here.
void ChooseSkeletonTracker::Update() {
  if (finished_ || !skeleton_->visible() || card_ == nullptr) return;
  card_->node().SetScale(skeleton_->GetSlotTransform(kChooseSlot).scale);
}

ShakingSkeletonTracker::ShakingSkeletonTracker(std::shared_ptr<engine::Skeleton> skeleton,
                                               std::string_view animation)
    : skeleton_(std::move(skeleton)), animation_(animation) {
  skeleton_->SetVisible(false);
}

void ShakingSkeletonTracker::Bind(engine::Vec2 at, MercenaryTemplatePanel* card) {
  card_ = card;
  if (card == nullptr) {
    skeleton_->SetVisible(false);
    return;
  }
  skeleton_->SetToSetupPose();
  skeleton_->SetAnimation(0, animation_, true);
  rest_ = at;
  card->node().SetPosition(at);
  card->node().SetVisible(true);
  skeleton_->SetPosition(at);
  skeleton_->SetVisible(true);
}

// card_ stays set, but Update does nothing while the skeleton is hidden.
void ShakingSkeletonTracker::StopShaking() {
  skeleton_->SetVisible(false);
  if (card_ != nullptr) {
    card_->node().SetPosition(rest_);
    card_->node().SetRotation(0);
  }
  RemoveSelectWidget();
}

void ShakingSkeletonTracker::BindSelectWidget(engine::Node* frame) { frame_ = frame; }

void ShakingSkeletonTracker::RemoveSelectWidget() {
  if (frame_ != nullptr) frame_->SetRotation(0);
  frame_ = nullptr;
}

void ShakingSkeletonTracker::Update() {
  if (!skeleton_->visible() || card_ == nullptr) return;
  const engine::SlotTransform slot = skeleton_->GetSlotTransform(kShakeSlot);
  for (engine::Node* node : {&card_->node(), frame_}) {
    if (node == nullptr) continue;
    // The offset is added to the fixed rest point, not to the current position, so it cannot build
    // up from call to call.
    node->SetPosition(rest_ + slot.position);
    node->SetOpacity(slot.opacity);
    node->SetRotation(slot.rotation);
  }
}

}  // namespace game
