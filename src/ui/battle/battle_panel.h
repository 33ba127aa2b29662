#pragma once

#include <optional>

#include "engine/widget/bitmap_text.h"
#include "engine/widget/button.h"
#include "engine/widget/loading_bar.h"
#include "engine/widget/text.h"
#include "rules/constants.h"
#include "ui/panel.h"

namespace game {

class BattleTroop;

// What lies over a replayed battle: each side's name, battle points and properties, the turn, the
// floating change of battle points, and the skip button, whose press the battle room handles. Once the
// result has played, a tap anywhere leaves.
class BattlePanel : public Panel {
 public:
  // The number to float, where the side's numbers rise from, and the side.
  struct BattlePointChange {
    engine::BitmapText* label = nullptr;
    engine::Vec2 anchor{0, 0};
    bool is_left = true;
  };

  using Panel::Panel;

  void Init() override;
  // After both troops have taken their starting numbers.
  void Show(rules::BATTLE_TYPE battle_type, int64_t data, const BattleTroop& left_troop,
            const BattleTroop& right_troop);
  void UpdateTurn(int turn);
  // No label when the points did not change.
  BattlePointChange UpdateBattlePoint(int troop_id, double cur_bp);
  void ShowSkipBtn() { skip_btn_->SetVisible(true); }
  void ShowLeaveBtn();

  engine::Button& skip_btn() const { return *skip_btn_; }
  bool can_leave_battle() const { return can_leave_battle_; }

 private:
  // One side's box.
  struct TroopBox {
    engine::Node* root = nullptr;
    engine::LoadingBar* bar = nullptr;
    engine::Text* bp = nullptr;
    // What counts as a full bar, and what shows, never below 0.
    double max_bp = 1;
    double cur_bp = 1;
  };

  static void ShowBattlePoint(TroopBox& box, double value);
  std::string RightName(rules::BATTLE_TYPE battle_type, int64_t data) const;

  TroopBox boxes_[2];
  engine::Button* skip_btn_ = nullptr;
  engine::BitmapText* bp_add_ = nullptr;
  engine::BitmapText* bp_minus_ = nullptr;
  bool can_leave_battle_ = false;
};

}  // namespace game
