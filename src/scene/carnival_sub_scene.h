#pragma once

#include "scene/sub_scene.h"

namespace game {

namespace screen {
struct CarnivalSubScene {
  static constexpr std::string_view kName = "carnival_sub_scene";
};
}  // namespace screen

class CarnivalPanel;

// Hosts the carnival's campaigns; the world's bars stay shown over it, and lead away.
class CarnivalSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;

 private:
  CarnivalPanel* panel_ = nullptr;
};

}  // namespace game
