/*
 * Builds the two check-in boxes, today's three rewards and a grid of seven days with three each,
 * and fills them from the check-in mirror. Init makes the cells and stores their icon and mark
 * pointers, so it must run before Show, which refills the same cells each time. The buttons of the
 * daily box hand their work to the mirror, and the taken marks follow the mirror's count when its
 * event comes back.
 */
#include "ui/check_in/check_in_panels.h"

#include "engine/widget/text.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::REWARD_TYPE;
using Thing = IconTemplate::Thing;

// Columns stand at x 245, 365 and 485; rows go down from y 825 by 85 a day, so the seventh is at
// 315.
constexpr float kFirstX = 245;
constexpr float kFirstY = 825;
constexpr float kColumnPitch = 120;
constexpr float kRowPitch = 85;

}  // namespace

void CheckInCell::Show(const DailyInfo& reward, bool big_frame) const {
  switch (reward.reward_type) {
    // The icon hides the number of a mercenary, so the 1 passed here is never seen as an amount.
    case REWARD_TYPE::mercenary: icon->Show(Thing::mercenary, reward.reward_id, 1, false, big_frame); break;
    case REWARD_TYPE::item:
      icon->Show(Thing::item, reward.reward_id, static_cast<double>(reward.reward_num), false, big_frame);
      break;
    case REWARD_TYPE::resource:
      icon->Show(Thing::resource, reward.reward_id, static_cast<double>(reward.reward_num), false, big_frame, true);
      break;
    // Nothing else is handed out by a check-in.
    default: break;
  }
}

void CheckInDailyPanel::Init() {
  SetName(std::string(screen::CheckInDailyPanel::kName));
  LoadLayout("ui/check_in_daily_panel.xml");
  SetText("title/name", i18n().Get("check_title"));
  SetText("desc", i18n().Get("check_desc"));
  SetText("more_reward_btn", i18n().Get("check_in_daily_panel_more_reward_btn_text"));
  SetText("check_in_btn", i18n().Get("check_in_daily_panel_check_in_btn_text"));
  for (int i = 0; i < 3; ++i) {
    const std::string place = "img" + std::to_string(i + 1);
    SetText(place + "/label", i18n().Get("check_in_daily_panel_" + place + "_desc"));
    CheckInCell& cell = cells_[i];
    engine::Node& frame = Find(place + "/bg");
    cell.icon = std::make_unique<IconTemplateWithTextPanel>(context(), frame);
    cell.icon->Init();
    cell.finish = &frame.Find("finish");
  }
  Find("check_in_btn").OnRelease([this] { mirrors().check_in->Take(); });
  Find("more_reward_btn").OnRelease([this] { mirrors().check_in->RequestWeekly(); });
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), OwnName());
  // An event that comes while the box is hidden is let go, since the next Show sets the marks
  // afresh.
  graphic().RegisterEvent([this](const event::TakeCheckInReward&) {
    if (IsVisible()) SetMarks();
  });
  Hide();
}

void CheckInDailyPanel::Show() {
  const CheckIn::DailyList& list = mirrors().check_in->GetDailyList();
  // The mirror may list fewer than three rewards: a place without one is hidden.
  for (int i = 0; i < 3; ++i) {
    cells_[i].icon->GetRootNode()->SetVisible(i < std::ssize(list));
    if (i < std::ssize(list)) cells_[i].Show(list[i], true);
  }
  SetMarks();
  Panel::Show();
}

void CheckInDailyPanel::SetMarks() {
  const int taken = mirrors().check_in->GetTheDayCheckInCount();
  for (int i = 0; i < 3; ++i) cells_[i].finish->SetVisible(i < taken);
}

void CheckInWeeklyPanel::Init() {
  SetName(std::string(screen::CheckInWeeklyPanel::kName));
  LoadLayout("ui/check_in_weekly_panel.xml");
  SetText("title/name", i18n().Get("check_in_weekly_panel_title"));
  engine::Node& tmpl = Find("template");
  engine::Node& first_date = Find("date");
  for (int day = 0; day < kDays; ++day) {
    const float y = kFirstY - static_cast<float>(day) * kRowPitch;
    // The layout's own date serves today; the other six are clones, lowered by the pitch of the
    // cells so that each date keeps beside its row. The parent node holds them, and dates_ has
    // plain pointers.
    if (day == 0) {
      dates_[day] = &dynamic_cast<engine::Text&>(first_date);
    } else {
      auto date = engine::Clone(first_date);
      date->SetY(first_date.position().y - static_cast<float>(day) * kRowPitch);
      first_date.parent()->AddChild(date);
      dates_[day] = dynamic_cast<engine::Text*>(date.get());
    }
    for (int column = 0; column < 3; ++column) {
      auto node = engine::Clone(tmpl);
      node->SetName("reward_cell");
      node->SetPosition({kFirstX + static_cast<float>(column) * kColumnPitch, y});
      root().AddChild(node);
      CheckInCell& cell = cells_[day][column];
      cell.icon = std::make_unique<IconTemplateWithTextPanel>(context(), *node);
      cell.icon->Init();
      cell.finish = &node->Find("finish");
    }
  }
  // Hidden only after the last clone is taken, so that no cell is copied from a hidden node.
  tmpl.SetVisible(false);
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), OwnName());
  Hide();
}

void CheckInWeeklyPanel::Show() {
  const CheckIn& check_in = *mirrors().check_in;
  const auto& weekly = check_in.GetWeeklyList();
  const int taken = check_in.GetTheDayCheckInCount();
  const double now = services().time.Now();
  for (int day = 0; day < kDays; ++day) {
    const TimeInfo date = Time::GetServerTimeInfo(now + Time::kSecondsPerDay * day);
    dates_[day]->SetString(i18n().Format("checkin_date", {date.month, date.day}));
    // A week shorter than seven days gives null here, which hides that row's cells while its date
    // stays.
    const CheckIn::DailyList* rewards = day < std::ssize(weekly) ? &weekly[day] : nullptr;
    for (int column = 0; column < 3; ++column) {
      const CheckInCell& cell = cells_[day][column];
      const bool shown = rewards && column < std::ssize(*rewards);
      cell.icon->GetRootNode()->SetVisible(shown);
      if (shown) cell.Show((*rewards)[column], false);
      // The count is of today alone, so marks go only in the top row: with 2 taken, columns 0 and
      // 1.
      cell.finish->SetVisible(day == 0 && column < taken);
    }
  }
  Panel::Show();
}

}  // namespace game
