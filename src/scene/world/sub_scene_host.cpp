/*
 * Switches the world scene between sub-scenes, at once or with a slide, and keeps the way back.
 * Show puts the target in next_, and FinishChangeSubScene makes it current_ and hides the old one,
 * either immediately or when Update has run the slide down. GoBack pops the return stack, or falls
 * back to the main sub-scene when it is empty.
 */
#include "scene/world/sub_scene_host.h"

#include "scene/main_sub_scene.h"
#include "scene/scene_manager.h"
#include "ui/home/world_panel.h"

namespace game {
namespace {

using client_constants::WORLD_PANEL_SHOW_MODE;

constexpr double kSlideSeconds = 0.3;
constexpr float kWidth = SceneManager::kDesignSize.width;

WORLD_PANEL_SHOW_MODE ShowModeOf(const std::string& name) {
  // No sub-scene bears either of these names, so none hides both bars.
  const bool covers_all = name == "mercenary_detail_sub_scene" || name == "leader_sub_scene";
  return covers_all ? WORLD_PANEL_SHOW_MODE::hide_both : WORLD_PANEL_SHOW_MODE::show_both;
}

}  // namespace

SubSceneHost::SubSceneHost(const ScreenContext& context, engine::Node& scene, WorldPanel& world_panel)
    : shelf_(context, SceneManager::Of(context).screens().sub_scenes(), scene), world_panel_(world_panel) {}

bool SubSceneHost::IsMainSubScene() const {
  return current_ != nullptr && current_->GetName() == screen::MainSubScene::kName;
}

void SubSceneHost::Show(const event::ShowWorldSubScene& request) {
  SubScene* target = shelf_.Get(request.sub_scene.name());
  if (target == nullptr || target->IsVisible()) return;
  // A slide still under way is completed first, so that current_ is the screen really being left
  // when it goes on the return stack.
  FinishChangeSubScene();
  if (!target->IsRememberFromScene()) {
    return_stack_.clear();
  } else if (current_ != nullptr) {
    return_stack_.push_back(current_);
  }

  next_ = target;
  if (request.transition == event::ShowWorldSubScene::Transition::right_to_left) {
    slide_ = kSlideSeconds;
    target->GetRootNode()->SetX(kWidth);
    // The sub-scenes listen on this dispatcher, so it stays off until FinishChangeSubScene ends
    // the slide.
    shelf_.dispatcher().SetEnabled(false);
  } else {
    FinishChangeSubScene();
  }
  world_panel_.Show(ShowModeOf(target->GetName()), target->GetName());
  shelf_.Show(*target, request.sub_scene);
}

void SubSceneHost::FinishChangeSubScene() {
  if (next_ == nullptr) return;
  // Moves next_ into current_, empties next_ and keeps the former current_ in old. This happens
  // before old->Hide, so a nested call finds next_ null and returns.
  SubScene* old = std::exchange(current_, std::exchange(next_, nullptr));
  current_->GetRootNode()->SetX(0);
  if (std::exchange(slide_, std::nullopt)) shelf_.dispatcher().SetEnabled(true);
  // Showing home while it is already current gives the same pointer twice, and it must not be
  // hidden then.
  if (old == nullptr || old == current_) return;
  old->Hide(current_->GetName());
  old->GetRootNode()->SetX(0);
}

void SubSceneHost::GoBack() {
  FinishChangeSubScene();
  SubScene* back = nullptr;
  if (!return_stack_.empty()) {
    back = return_stack_.back();
    return_stack_.pop_back();
  }
  // Home too says goodbye to itself before it is shown again.
  if (SubScene* old = std::exchange(current_, nullptr)) {
    old->Hide(back != nullptr ? back->GetName() : std::string(screen::MainSubScene::kName));
    old->GetRootNode()->SetX(0);
  }
  if (back == nullptr) return ShowMainSubScene();
  current_ = back;
  // ShowEx gets the first chance to restore the screen as it was; on false it is shown with
  // default arguments.
  if (!back->ShowEx()) shelf_.ShowWithDefaults(*back);
  world_panel_.Show(ShowModeOf(back->GetName()), back->GetName());
}

void SubSceneHost::ShowMainSubScene() {
  SubScene* home = shelf_.Get(std::string(screen::MainSubScene::kName));
  if (home == nullptr) return;
  next_ = home;
  world_panel_.Show(WORLD_PANEL_SHOW_MODE::show_both, home->GetName());
  shelf_.Show(*home, screen::MainSubScene{});
  FinishChangeSubScene();
}

// Leaves current_ and the return stack alone, so ShowQuick brings back the same screen.
void SubSceneHost::HideQuick() {
  world_panel_.Hide();
  if (current_ != nullptr) current_->HideQuick();
}

void SubSceneHost::ShowQuick() {
  if (current_ == nullptr) return;
  world_panel_.Show(ShowModeOf(current_->GetName()), current_->GetName());
  current_->ShowQuick();
}

void SubSceneHost::Update(double elapsed) {
  if (current_ != nullptr) current_->Update(elapsed);
  // Tested after the Update above, in case that ended the slide. While slide_ is set, next_ is not
  // null, as the two are cleared together.
  if (!slide_) return;
  *slide_ -= elapsed;
  // With 0.15 of the 0.3 seconds left, x is 320 of 640: the new screen is halfway in and the old
  // one is at -320. The last step may go below 0, and finishing sets x to 0.
  const float x = kWidth * static_cast<float>(*slide_ / kSlideSeconds);
  next_->GetRootNode()->SetX(x);
  if (current_ != nullptr) current_->GetRootNode()->SetX(x - kWidth);
  if (*slide_ < 0) FinishChangeSubScene();
}

void SubSceneHost::Clear() {
  for (const auto& [name, sub_scene] : shelf_.screens()) sub_scene->Clear();
}

}  // namespace game
