#pragma once

#include <array>

#include "ui/panel.h"

namespace engine {
class Widget;
}

namespace game {

// The recruiting screen: a list of doors, each with what it costs and the best and worst it can bring. The magic
// door heads the list while a window of it is open and the temple is unlocked; the temple's row counts down to the
// next day. A row leads to the box or the screen where its door is paid; the screen itself asks for nothing.
class RecruitPanel : public Panel {
 public:
  // The rows, top to bottom; the magic row only while it shows.
  enum Row { kMagic = 1, kBloodDiamond, kGoldCoin, kFriend, kTemple };
  static constexpr float kRowPitch = 190;
  static constexpr float kMagicShift = 130;
  static constexpr float kInnerHeight = 910;
  static constexpr float kInnerHeightWithMagic = 1000;

  using Panel::Panel;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

  engine::Widget& row(Row index) const { return *rows_[index - 1]; }

 private:
  void UpdateCost();
  void UpdateMagicDoor();

  std::array<engine::Widget*, 5> rows_{};
  // The layout's place of the magic row, from which the others hang.
  float top_ = 0;
  // Until the next server day, and until the magic window closes; neither goes below 0.
  double duration_ = 0;
  double magic_duration_ = 0;
};

}  // namespace game
