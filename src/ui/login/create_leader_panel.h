#pragma once

#include "engine/widget/image.h"
#include "engine/widget/text_field.h"
#include "ui/panel.h"

namespace game {

// Where a new player picks one of the two leaders and names them.
class CreateLeaderPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

 private:
  void Turn(int step);
  void ShowLeader(engine::Image& image) const;
  void UpdateArrows();
  void SetEditing(bool editing);
  void Confirm();

  engine::Image* shown_ = nullptr;
  engine::Image* entering_ = nullptr;
  engine::EditBox* name_box_ = nullptr;
  std::unique_ptr<FocusTracker> focus_tracker_;
  float home_x_ = 0;
  int index_ = 0;
  // Points a frame, while a slide runs.
  float slide_step_ = 0;
};

}  // namespace game
