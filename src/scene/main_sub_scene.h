#pragma once

#include "scene/sub_scene.h"
#include "ui/home/home_screens.h"

namespace engine {
class Skeleton;
class Text;
}  // namespace engine

namespace game {

// The home camp, by day or by night, with the leader by the fire and the feature buttons over it.
class MainSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;
  void Update(double elapsed) override;

 private:
  bool IsDay() const;

  class MainPanel* main_panel_ = nullptr;
  std::shared_ptr<engine::Skeleton> skeleton_node_;
  engine::Text* voice_ = nullptr;
  bool opening_is_over_ = false;
};

}  // namespace game
