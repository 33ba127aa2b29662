/*
 * Shows and hides panels that a shelf creates on demand, and keeps their drawing order. The modal
 * stack and the waiting flag together decide where the mask lies and whether it is visible, so a
 * change to either is followed by Restack.
 */
#include "scene/world/panel_host.h"

#include "scene/scene_manager.h"
#include "scene/world/z_order.h"

namespace game {

using namespace z_order;

PanelHost::PanelHost(const ScreenContext& context, engine::Node& scene)
    : shelf_(context, SceneManager::Of(context).screens().panels(), scene), mask_(scene.Add<engine::Widget>()) {
  mask_.SetName("mask");
  mask_.SetSize(SceneManager::kDesignSize);
  mask_.SetBackground(engine::kBlack.WithAlpha(220));
  mask_.SetTouchEnabled(true);
  Restack();
}

void PanelHost::Restack() {
  int z = MODAL_PANEL_ZORDER;
  // With two modal panels the z values are base + 1 and base + 2, and the mask gets base + 1: over
  // the lower panel, under the top one.
  for (Panel* panel : modal_stack_) panel->GetRootNode()->SetZ(++z);
  // Set last, so that it lies above the panel that shares its z.
  mask_.SetZ(modal_stack_.empty() ? COMMON_MASK_ZORDER : z - 1);
  mask_.SetVisible(waiting_ || !modal_stack_.empty());
}

void PanelHost::Show(const ScreenRequest& request) {
  Panel* panel = shelf_.Get(request.name());
  if (panel == nullptr) return;
  if (panel->is_modal()) {
    // A modal panel that is already open moves to the top instead of being stacked twice.
    std::erase(modal_stack_, panel);
    modal_stack_.push_back(panel);
    Restack();
  } else if (panel->IsVisible()) {
    return;
  } else {
    panel->GetRootNode()->SetZ(panel->is_floating() ? NOVICE_ZORDER : WORLD_PANEL_ZORDER + ++plain_count_);
  }

  // The panel is on the stack before its Show runs, so a modal panel opened from within that Show
  // lands above it.
  const bool shown = mask_.engine().errors().Guard([&] { shelf_.Show(*panel, request); });
  // A panel that failed, or found nothing to show, must not leave the screen masked.
  if (!shown) panel->Hide();
  // Erased by value, not popped, because it need not be the top one any more.
  if (!panel->IsVisible() && std::erase(modal_stack_, panel) > 0) Restack();
}

bool PanelHost::Hide(const std::string& name) {
  // One never opened is made now, hidden, and that is all.
  Panel* panel = shelf_.Get(name);
  if (panel == nullptr || !panel->IsVisible()) return false;
  if (panel->is_modal()) {
    if (modal_stack_.empty() || modal_stack_.back() != panel) return false;
    modal_stack_.pop_back();
    Restack();
  } else if (!panel->is_floating()) {
    --plain_count_;
  }
  panel->Hide();
  return true;
}

bool PanelHost::HideAll() {
  modal_stack_.clear();
  plain_count_ = 0;
  waiting_ = false;
  Restack();
  bool any = false;
  for (const auto& [name, panel] : shelf_.screens()) {
    if (!panel->IsVisible()) continue;
    any = true;
    panel->Hide();
  }
  return any;
}

void PanelHost::Update(double elapsed) {
  // Inserting into a std::map leaves its iterators valid, so a panel may load another one during
  // this walk.
  for (const auto& [name, panel] : shelf_.screens()) {
    if (panel->IsVisible()) panel->Update(elapsed);
  }
}

void PanelHost::Clear() {
  for (const auto& [name, panel] : shelf_.screens()) panel->Clear();
}

void PanelHost::SetWaiting(bool waiting) {
  waiting_ = waiting;
  Restack();
}

}  // namespace game
