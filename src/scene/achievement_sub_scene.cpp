/*
 * Builds the panel hidden, then shows and hides it together with the root node, so the two agree
 * after each switch.
 */
#include "scene/achievement_sub_scene.h"

#include "ui/achievement/achievement_panel.h"

namespace game {

void AchievementSubScene::Init() {
  SetRememberFromScene(true);
  panel_ = &MakeMainPanel<AchievementPanel>();
  panel_->Hide();
}

void AchievementSubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
}

void AchievementSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  panel_->Hide();
}

}  // namespace game
