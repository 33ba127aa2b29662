#pragma once

#include "scene/sub_scene.h"

namespace game {

namespace screen {
struct ShopSubScene {
  static constexpr std::string_view kName = "shop_sub_scene";
};
}  // namespace screen

class ShopPanel;

// Hosts the packs of diamonds, and leads back to the screen that they were opened from.
class ShopSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;

 private:
  ShopPanel* panel_ = nullptr;
};

}  // namespace game
