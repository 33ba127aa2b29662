#pragma once

#include "scene/sub_scene.h"

namespace game {

class QuarryPanel;

// The quarry's screen, opened from the mine, to which its back button returns.
class QuarrySubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;
  void Update(double elapsed) override;

 private:
  QuarryPanel* panel_ = nullptr;
};

}  // namespace game
