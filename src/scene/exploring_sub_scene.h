#pragma once

#include <memory>

#include "scene/sub_scene.h"
#include "ui/exploring/exploring_screens.h"

namespace game {

class ExploringPanel;
class MazeComponent;

// The adventure's main screen: the maze being explored, in its animated strip, over the map of an
// area. Loading the current maze into it starts the exploring of that maze.
class ExploringSubScene : public SubScene {
 public:
  explicit ExploringSubScene(const ScreenContext& context);
  ~ExploringSubScene() override;

  void Init() override;
  void Show(const screen::ExploringSubScene& arguments);
  void Hide(const std::string& next_name) override;
  void Update(double elapsed) override;

  ExploringPanel& panel() const { return *panel_; }
  MazeComponent& strip() const { return *strip_; }

 private:
  void PlayMazeMusic();

  ExploringPanel* panel_ = nullptr;
  std::unique_ptr<MazeComponent> strip_;
};

}  // namespace game
