#pragma once

#include <optional>
#include <vector>

#include "scene/world/screen_shelf.h"

namespace game {

class WorldPanel;

// Shows one sub-scene at a time, slides between them when asked, and remembers the way back.
class SubSceneHost {
 public:
  SubSceneHost(const ScreenContext& context, engine::Node& scene, WorldPanel& world_panel);

  void Show(const event::ShowWorldSubScene& request);
  // To the remembered sub-scene, or home.
  void GoBack();
  void ShowMainSubScene();
  // Around a battle: the current sub-scene and the world panel go, and come back as they were.
  void HideQuick();
  void ShowQuick();

  SubScene* GetCurSubScene() const { return current_; }
  bool IsMainSubScene() const;

  void Update(double elapsed);
  void Clear();

 private:
  void FinishChangeSubScene();

  ScreenShelf<SubScene> shelf_;
  WorldPanel& world_panel_;
  SubScene* current_ = nullptr;
  SubScene* next_ = nullptr;
  std::vector<SubScene*> return_stack_;
  // Seconds that the running slide has left.
  std::optional<double> slide_;
};

}  // namespace game
