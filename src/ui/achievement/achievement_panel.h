#pragma once

#include <optional>
#include <vector>

#include "lib/row_ring.h"
#include "logic/achievement.h"
#include "rules/tables/goods.h"
#include "ui/panel.h"

namespace game {

// Every deed with its next step, its progress against the step's need, and the step's reward: the claimable ones
// first, in the order in which they became so. The order is taken at opening and after each claim, and held in
// between, so that a deed that becomes claimable while the list is open changes its row and not the order.
class AchievementPanel : public Panel {
 public:
  static constexpr int kRows = 7;
  static constexpr float kRowPitch = 164;
  // Seven rows 164 apart in the middle of the view; the content is 100 taller than the entries or the view, and
  // the first row stands 80 below that lesser height. A row moves once the head has gone half a row past its mark.
  static constexpr RowRing::Rule kRing{.max_rows = kRows,
                                       .pitch = kRowPitch,
                                       .x = 280,
                                       .entry_height = kRowPitch,
                                       .extra_height = 100,
                                       .first_drop = 100 + 80,
                                       .forward = kRowPitch / 2,
                                       .backward = kRowPitch / 2};
  // The stars stand for the steps.
  static constexpr int kStars = 6;

  using Panel::Panel;

  void Init() override;
  void Show();

  const std::vector<rules::ACHIEVEMENT_TYPE>& entries() const { return entries_; }

 private:
  void ReadOrder();
  std::shared_ptr<engine::Node> MakeRow();
  void ShowRow(engine::Node& row, rules::ACHIEVEMENT_TYPE type);
  void ShowReward(engine::Node& row, const rules::AchievementRow& step);

  std::optional<RowRing> ring_;
  std::vector<std::shared_ptr<engine::Node>> rows_;
  std::vector<rules::ACHIEVEMENT_TYPE> entries_;
};

}  // namespace game
