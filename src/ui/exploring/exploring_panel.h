#pragma once

#include <array>
#include <memory>

#include "rules/constants.h"
#include "rules/tables/adventure.h"
#include "ui/panel.h"

namespace engine {
class Skeleton;
}

namespace game {

// The exploring screen's panel: the maze being explored, with its strip, incomes, progress toward
// the event, the event button and the boxes found, over a map of one area at one difficulty. The
// map follows the area shown; everything else follows the adventure's current maze, whatever area
// is shown.
class ExploringPanel : public Panel {
 public:
  using Difficulty = rules::AREA_DIFFICULTY_LEVEL;
  static constexpr int kMazeNodes = 5;

  using Panel::Panel;

  void Init() override;
  // Without an area, the current maze's area and difficulty.
  void Show(int area_id = 0, std::optional<Difficulty> difficulty = {});
  void LoadInfo(int area_id, Difficulty difficulty);
  void UpdateBoxNum();
  void UpdateEventProgress(int event_id, double cur_time, double need_time);
  void Update(double dt) override;

  engine::Node& layer_node() const;
  int cur_area_id() const { return cur_area_id_; }
  Difficulty cur_difficulty() const { return cur_difficulty_; }

 private:
  void RegisterEvent();
  void RegisterWidgetEvent();
  // `tip_above`: the name tip above the house rather than below it.
  void LoadMazeNode(engine::Node& node, const rules::AdventureMazeRow& maze, engine::Vec2 at, bool tip_above);
  void ShowDifficultyTabs();
  void OnEventResult(int event_id, bool is_finish);
  void OnEventButton();
  void OnDifficultyTab(Difficulty difficulty);
  void RefreshBagMark();
  void SetEventButtonLook(const char* picture, const char* caption);
  void SetEventButtonColor(bool available);
  const rules::EventRow* CurEvent() const;

  int cur_area_id_ = 0;
  Difficulty cur_difficulty_ = Difficulty::easy;
  bool track_event_animation_ = false;
  std::array<engine::Node*, kMazeNodes> maze_nodes_{};
  std::shared_ptr<engine::Skeleton> event_skeleton_;
  float progress_width_ = 0;
  float progress_x_ = 0;
};

}  // namespace game
