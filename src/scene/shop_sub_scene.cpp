/*
 * Wraps the shop's panel as a sub-scene: Init remembers the opener and builds the panel hidden,
 * and Show and Hide toggle both.
 */
#include "scene/shop_sub_scene.h"

#include "ui/shop/shop_panel.h"

namespace game {

void ShopSubScene::Init() {
  SetRememberFromScene(true);
  panel_ = &MakeMainPanel<ShopPanel>();
  panel_->Hide();
}

void ShopSubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
}

void ShopSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  panel_->Hide();
}

}  // namespace game
