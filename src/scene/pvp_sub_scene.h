#pragma once

#include "scene/sub_scene.h"

namespace game {

namespace screen {
struct PvpSubScene {
  static constexpr std::string_view kName = "pvp_sub_scene";
};
}  // namespace screen

// Behind the arena tab: the hub that leads to the ladder and the arena. Its music plays on in both of them.
class PvpSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;
  void Update(double elapsed) override;

 private:
  class PvpMainPanel* panel_ = nullptr;
};

// The arena's round of nine; the way back leads to where it was opened from.
class ArenaSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;
  void Update(double elapsed) override;

 private:
  class ArenaMainPanel* panel_ = nullptr;
};

// The ladder's ten rivals; likewise remembered.
class LadderSubScene : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override;
  void Show();
  void Hide(const std::string& next_name) override;
  void Update(double elapsed) override;

 private:
  class LadderMainPanel* panel_ = nullptr;
};

}  // namespace game
