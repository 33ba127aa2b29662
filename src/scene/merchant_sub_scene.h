#pragma once

#include "logic/merchant.h"
#include "scene/sub_scene.h"

namespace game {

class MerchantPanel;

// Hosts the merchant's orders, and leads back to the screen that it was opened from.
class MerchantSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;
  void Update(double elapsed) override;

 private:
  MerchantPanel* panel_ = nullptr;
};

}  // namespace game
