#pragma once

#include "scene/sub_scene.h"
#include "ui/exploring/exploring_screens.h"

namespace game {

class AreaChoosePanel;

// The full-screen list of areas. It comes back to the screen that it was opened from.
class AreaChooseSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;

 private:
  AreaChoosePanel* panel_ = nullptr;
};

}  // namespace game
