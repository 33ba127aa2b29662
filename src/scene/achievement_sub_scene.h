#pragma once

#include "scene/sub_scene.h"

namespace game {

namespace screen {
struct AchievementSubScene {
  static constexpr std::string_view kName = "achievement_sub_scene";
};
}  // namespace screen

class AchievementPanel;

// Hosts the deeds, and leads back to the screen that they were opened from.
class AchievementSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;

 private:
  AchievementPanel* panel_ = nullptr;
};

}  // namespace game
