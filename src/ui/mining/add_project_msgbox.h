#pragma once

#include "ui/panel.h"

namespace game {

// The choice of a quarry project on a grid of four depths by three durations, with its name, ores, income and
// cost, each cost green when the player has enough. Confirming asks the mine to start it.
class AddProjectMsgbox : public Panel {
 public:
  static constexpr int kTiers = 4;
  static constexpr int kDurations = 3;
  // The depth that each tier needs.
  static constexpr int DEPTH_LIMIT[kTiers] = {0, 35, 120, 250};

  explicit AddProjectMsgbox(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();
  void UpdateProjectInfo(int project_id);

  int project_id() const { return project_id_; }

 private:
  void Choose(int tier, int duration);

  int tier_ = 1;
  int duration_ = 1;
  int project_id_ = 1;
};

}  // namespace game
