/*
 * Moves a widget along with one slot of a skeleton while an animation plays once, and makes the
 * skeletons by name. Bind starts a run, Update copies the slot's transform to the widget on each
 * frame, and the animation's end or Hide stops it. The flag is_play_ ties these together: Update
 * does nothing while it is false.
 */
#include "util/skeleton_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/skeleton/skeleton.h"

namespace game {

FocusTracker::FocusTracker(std::shared_ptr<engine::Skeleton> root_node, std::string slot_name)
    : root_node_(std::move(root_node)), slot_name_(std::move(slot_name)) {
  // The handler captures this, so the destructor has to take it off again: the skeleton is shared
  // and may outlive the tracker.
  root_node_->OnEnd([this](const engine::AnimationEvent&) {
    is_play_ = false;
    if (!follow_.hides_when_done) return;
    root_node_->SetVisible(false);
    if (widget_) widget_->SetVisible(false);
  });
}

FocusTracker::~FocusTracker() { root_node_->OnEnd(nullptr); }

void FocusTracker::Bind(const std::string& animation, engine::Vec2 offset, std::shared_ptr<engine::Node> widget,
                        Follow follow) {
  // The earlier widget and the playing flag stay as they were; Update stops all the same, because
  // the skeleton is hidden.
  if (widget == nullptr) {
    root_node_->SetVisible(false);
    return;
  }
  widget_ = std::move(widget);
  offset_ = offset;
  root_node_->SetPosition(offset);
  root_node_->SetToSetupPose();
  root_node_->SetAnimation(0, animation, false);
  // Only now: replacing an animation raises its end.
  follow_ = follow;
  // Also set only after SetAnimation, since the end that it raises for a replaced animation clears
  // this flag.
  is_play_ = true;
  root_node_->SetVisible(true);
  // The place comes before the scale, because fitting measures the room from the widget's
  // position.
  widget_->SetPosition({follow.pinned_x.value_or(offset.x), offset.y});
  SetFittedScale(widget_->scale());
  widget_->SetVisible(true);
}

void FocusTracker::Update() {
  if (!root_node_->visible() || !widget_ || !is_play_) return;
  const engine::SlotTransform slot = root_node_->GetSlotTransform(slot_name_);
  const engine::Vec2 place = offset_ + slot.position;
  widget_->SetPosition({follow_.pinned_x.value_or(place.x), place.y});
  SetFittedScale(slot.scale);
  if (follow_.opacity) widget_->SetOpacity(slot.opacity);
}

void FocusTracker::SetFittedScale(engine::Vec2 scale) {
  // The full scale goes on first, so that Bounds below measures the widget as it would be drawn
  // without a limit.
  widget_->SetScale(scale);
  if (!follow_.within) return;
  const engine::Rect& box = *follow_.within;
  const engine::Vec2 pivot = widget_->position();
  // With the anchor outside the box no shrinking about it could bring the widget inside, so the
  // full scale stays.
  if (pivot.x < box.x || pivot.x > box.right() || pivot.y < box.y || pivot.y > box.top()) return;
  const engine::Rect drawn = widget_->Bounds();
  // Scaling about the anchor moves every edge towards the pivot in proportion, so one factor serves all four.
  float factor = 1;
  const auto limit = [&](float room, float reach) {
    // With 30 points of room and an edge 40 away, the factor becomes 0.75. The smallest factor of
    // the four sides wins, and an edge that fits leaves it alone.
    if (reach > room && reach > 0) factor = std::min(factor, room / reach);
  };
  limit(pivot.x - box.x, pivot.x - drawn.x);
  limit(box.right() - pivot.x, drawn.right() - pivot.x);
  limit(pivot.y - box.y, pivot.y - drawn.y);
  limit(box.top() - pivot.y, drawn.top() - pivot.y);
  if (factor < 1) widget_->SetScale(scale * factor);
}

void FocusTracker::Hide() {
  root_node_->SetVisible(false);
  root_node_->ClearTrack(0);
  // Undoes the slot's last scale; the widget's visibility, place and opacity stay as they are.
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
  // An earlier node of this name is let go here, and lives on only while someone else holds it.
  return nodes_[name] = std::move(node);
}

}  // namespace game
