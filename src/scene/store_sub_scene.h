#pragma once

#include "scene/sub_scene.h"

namespace game {

class StorePanel;

// Hosts the store's list, and leads back to the screen that the store was opened from.
class StoreSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;

 private:
  StorePanel* panel_ = nullptr;
};

}  // namespace game
