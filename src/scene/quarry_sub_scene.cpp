/*
 * Wraps the quarry's panel as a sub-scene: Init remembers the opener and builds the panel hidden,
 * and the other methods pass through to it.
 */
#include "scene/quarry_sub_scene.h"

#include "ui/mining/quarry_panel.h"

namespace game {

void QuarrySubScene::Init() {
  SetRememberFromScene(true);
  panel_ = &MakeMainPanel<QuarryPanel>();
  panel_->Hide();
}

void QuarrySubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
}

void QuarrySubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  panel_->Hide();
}

void QuarrySubScene::Update(double elapsed) { panel_->Update(elapsed); }

}  // namespace game
