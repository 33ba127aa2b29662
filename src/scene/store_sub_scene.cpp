/*
 * Wraps the store's panel as a sub-scene: Init remembers the opener and builds the panel hidden,
 * and Show and Hide toggle both.
 */
#include "scene/store_sub_scene.h"

#include "ui/store/store_panel.h"

namespace game {

void StoreSubScene::Init() {
  SetRememberFromScene(true);
  panel_ = &MakeMainPanel<StorePanel>();
  panel_->Hide();
}

void StoreSubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
}

void StoreSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  panel_->Hide();
}

}  // namespace game
