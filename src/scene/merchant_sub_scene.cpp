/*
 * Builds the merchant's panel hidden, then shows and hides it together with the scene's root and
 * hands it the elapsed time of each update.
 */
#include "scene/merchant_sub_scene.h"

#include "ui/merchant/merchant_panel.h"

namespace game {

void MerchantSubScene::Init() {
  SetRememberFromScene(true);
  panel_ = &MakeMainPanel<MerchantPanel>();
  panel_->Hide();
}

void MerchantSubScene::Show() {
  root().SetVisible(true);
  panel_->Show();
}

void MerchantSubScene::Hide(const std::string& /*next_name*/) {
  root().SetVisible(false);
  panel_->Hide();
}

void MerchantSubScene::Update(double elapsed) { panel_->Update(elapsed); }

}  // namespace game
