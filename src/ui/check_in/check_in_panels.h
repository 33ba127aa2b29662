#pragma once

#include <array>
#include <memory>
#include <vector>

#include "logic/check_in.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// A reward cell of the check-in screens: an icon that shows one check-in's reward, and its taken mark.
struct CheckInCell {
  std::unique_ptr<IconTemplateWithTextPanel> icon;
  engine::Node* finish = nullptr;

  void Show(const DailyInfo& reward, bool big_frame) const;
};

// Today's three check-ins with their taken marks, the check-in button and the way to the week's rewards. Opened
// and swapped by the check-in mirror.
class CheckInDailyPanel : public Panel {
 public:
  explicit CheckInDailyPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();

 private:
  // As many marks as today's check-ins, from the first place: they count, and do not name the period.
  void SetMarks();

  std::array<CheckInCell, 3> cells_;
};

// The seven days ahead, three rewards each, every day under its date; today's taken ones are marked.
class CheckInWeeklyPanel : public Panel {
 public:
  static constexpr int kDays = 7;

  explicit CheckInWeeklyPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();

 private:
  std::array<std::array<CheckInCell, 3>, kDays> cells_;
  std::array<engine::Text*, kDays> dates_{};
};

}  // namespace game
