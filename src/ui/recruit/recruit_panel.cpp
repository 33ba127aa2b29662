/*
 * Builds the list of recruiting doors and keeps its prices, countdowns and row places current.
 * Init looks up the five row nodes once and wires their taps, which open a box or query the
 * temple. Show then refreshes the gold price, the two timers and the magic row, and Update counts
 * the timers down. Rows are numbered from 1, so a row's node stands one place lower in rows_.
 */
#include "ui/recruit/recruit_panel.h"

#include <algorithm>

#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/carnival.h"
#include "logic/temple.h"
#include "logic/troop_events.h"
#include "logic/user.h"
#include "protocol/carnival.pb.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/panel_util.h"
#include "ui/recruit/recruit_screens.h"

namespace game {
namespace {

using Door = rules::RECRUIT_TYPE_NAME;

// Must keep the order of RecruitPanel::Row: kFriend is 4, so its node is rows_[3], found by the
// fourth name here.
constexpr const char* kRowNames[] = {"magic_recruit_btn", "blood_diamond_recruit_btn", "gold_coin_recruit_btn",
                                     "friend_recruit_btn", "temple_recruit_btn"};

// The text keys and quality range of one row. The row is named in the entry, so the order of
// kTexts doesn't matter, unlike that of kRowNames.
struct RowTexts {
  RecruitPanel::Row row;
  const char* title;
  const char* desc;
  // The best and the worst quality that the door brings; none for the temple.
  int best;
  int worst;
};

constexpr RowTexts kTexts[] = {
    {RecruitPanel::kMagic, "recruit_panel_magic_recruit_title", "recruit_panel_magic_recruit_desc", 6, 3},
    {RecruitPanel::kBloodDiamond, "recruit_panel_blood_diamond_recruit_title",
     "recruit_panel_blood_diamond_recruit_desc", 6, 3},
    {RecruitPanel::kGoldCoin, "recruit_panel_gold_coin_recruit_title", "recruit_panel_gold_coin_recruit_desc", 5,
     1},
    {RecruitPanel::kFriend, "recruit_panel_friend_recruit_title", "recruit_panel_friend_recruit_desc", 5, 2},
    {RecruitPanel::kTemple, "recruit_panel_temple_recuit_title", "recruit_panel_temple_recuit_cesc", 0, 0},
};

}  // namespace

void RecruitPanel::Init() {
  LoadLayout("ui/recruit_panel.xml");
  const std::string language = services().system.LANG();
  SetText("title/desc", i18n().Get("recruit_panel_title_text"));
  // Must come before the first call of row(), which dereferences pointers that are null until now.
  for (int i = 0; i < 5; ++i) rows_[i] = &Find<engine::Widget>(std::string("list/") + kRowNames[i]);
  for (const RowTexts& texts : kTexts) {
    engine::Widget& node = row(texts.row);
    node.Find<engine::Text>("title").SetString(i18n().Get(texts.title));
    node.Find<engine::Text>("desc").SetString(i18n().Get(texts.desc));
    // A best of 0 marks a row without quality labels, so its worst is never read and no label is
    // looked up.
    if (texts.best == 0) continue;
    for (const auto& [name, quality] :
         {std::pair{"quality_up", texts.best}, std::pair{"quality_down", texts.worst}}) {
      auto& label = node.Find<engine::Text>(name);
      label.SetString(i18n().Get("recruit_panel_mercenary_name_" + std::to_string(quality)));
      label.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(quality)));
      panel_util::SetTextOutline(language, label);
    }
  }
  // This price comes from the rules and is written once. The gold row's price comes from the user
  // mirror and is written again by UpdateCost.
  row(kFriend).Find<engine::Text>("price").SetString(
      panel_util::ConvertUnit(static_cast<double>(rules::RECRUIT_COST(Door::friendship_door).amount)));
  // The blood-diamond row's prices stand in its layout: its box tells the rest.
  row(kMagic).SetVisible(false);
  row(kTemple).Find("remind").SetVisible(false);
  // Read while the magic row still stands where the layout put it; later placing of all rows
  // starts from this height.
  top_ = row(kMagic).position().y;
  for (int i = kBloodDiamond; i <= kTemple; ++i)
    rows_[i - 1]->SetY(top_ - static_cast<float>(i - kBloodDiamond) * kRowPitch);

  graphic().RegisterEvent([this](const event::RecruitMercenary&) {
    // A hidden screen plays no sound and skips the new price, which the next Show reads anyway.
    if (!IsVisible()) return;
    audio().PlayEffect("recruit");
    UpdateCost();
  });
  // Also while another screen shows: the mark waits for the player's return.
  graphic().RegisterEvent(
      [this](const event::RemindRecruitTemple& remind) { row(kTemple).Find("remind").SetVisible(remind.flag); });

  // Makes a tap handler for one door. The door is captured by value, since the handler runs long
  // after this call has returned.
  const auto confirm = [this](Door door) {
    return [this, door] {
      OpenPanel(
          screen::ConfirmMsgbox{.mode = client_constants::CONFIRM_MSGBOX_MODE::recruit_mercenary, .door = door});
    };
  };
  OnClick(row(kGoldCoin), confirm(Door::recruiting_door));
  OnClick(row(kFriend), confirm(Door::friendship_door));
  OnClick(row(kBloodDiamond), [this] { OpenPanel(screen::BloodDiamondRecruitMsgbox{}); });
  OnClick(row(kMagic), [this] { OpenPanel(screen::MagicRecruitMsgbox{}); });
  OnClick(row(kTemple), [this] {
    // While the temple is locked a tap on its row does nothing.
    if (mirrors().user->IsFeatureUnlock(rules::PERMANENT_MARK::temple)) mirrors().temple->MercenaryQuery();
  });
}

void RecruitPanel::Show() {
  Panel::Show();
  UpdateCost();
  duration_ = static_cast<double>(std::max<int64_t>(0, services().time.GetDurationToNextDay()));
  // Must precede Update(0): it decides whether the magic row is visible, which Update tests, and
  // sets the time that Update prints. Update(0) then writes both times without waiting for a
  // frame.
  UpdateMagicDoor();
  Update(0);
}

void RecruitPanel::Update(double elapsed) {
  duration_ = std::max(0.0, duration_ - elapsed);
  row(kTemple).Find<engine::Text>("time").SetString(panel_util::GetTimeStr(duration_));
  // The magic timer rests while its row is hidden; UpdateMagicDoor sets it anew whenever it shows
  // the row.
  if (!row(kMagic).visible()) return;
  magic_duration_ = std::max(0.0, magic_duration_ - elapsed);
  row(kMagic).Find<engine::Text>("time").SetString(panel_util::GetTimeStr(magic_duration_));
}

void RecruitPanel::UpdateCost() {
  row(kGoldCoin).Find<engine::Text>("price").SetString(
      panel_util::ConvertUnit(static_cast<double>(mirrors().user->GetRecruitCost())));
}

void RecruitPanel::UpdateMagicDoor() {
  auto& list = Find<engine::ScrollView>("list");
  const pb::MagicRecruit* window = mirrors().carnival->GetSpecialCarnival(Carnival::magic_door);
  // Both are needed, an open window and the temple's mark. The pointer may be used below only
  // where shown is true.
  const bool shown = window != nullptr && mirrors().user->GetPermanentMark(rules::PERMANENT_MARK::temple);
  row(kMagic).SetVisible(shown);
  list.SetInnerSize({list.size().width, shown ? kInnerHeightWithMagic : kInnerHeight});
  // With top_ at 800 and the magic row shown, the rows stand at 800, 610, 420, 230 and 40. Without
  // it the blood-diamond row starts at 670, followed by 480, 290 and 100.
  const float first = shown ? top_ : top_ - kMagicShift;
  for (int i = shown ? kMagic : kBloodDiamond; i <= kTemple; ++i)
    rows_[i - 1]->SetY(first - static_cast<float>(i - (shown ? kMagic : kBloodDiamond)) * kRowPitch);
  if (shown) {
    // The window's price is shown whole, as the magic box asks it.
    row(kMagic).Find<engine::Text>("price").SetString(std::to_string(window->price()));
    magic_duration_ = std::max(0.0, static_cast<double>(window->end_time()) - services().time.Now());
  }
  // The content's height and the rows' places may just have changed, so the list goes back to its
  // start.
  list.ScrollToStart();
}

}  // namespace game
