/*
 * Lists the achievements in a ring of reused rows and lets the player claim the steps that are
 * met. ReadOrder fixes the order in entries_, the ring maps each slot to an index in it, and
 * ShowRow draws that entry. A claim goes to the achievement mirror, and the completion event then
 * rebuilds the order; a progress event redraws only the row that shows its type. Init must run
 * before Show, which needs the ring.
 */
#include "ui/achievement/achievement_panel.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/adventure.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::ACHIEVEMENT_TYPE;
using rules::REWARD_TYPE;

// The tint of a row whose step is met.
constexpr uint32_t kMetTint = 0xDCFF7F;
// Out of 255, so about 30 percent opaque.
constexpr float kDimStar = 76;
// The quality frame of a reward that has no quality of its own.
constexpr int kRewardQuality = 6;

}  // namespace

void AchievementPanel::Init() {
  LoadLayout("ui/achievement_panel.xml");
  SetText("title_text", i18n().Get("achievement_panel_title_text"));
  Find("template").SetVisible(false);
  ring_.emplace(
      Find<engine::ScrollView>("achievement_list"), kRing, [this](int) { return MakeRow(); },
      [this](int slot, int entry) { ShowRow(*rows_.at(slot), entries_.at(entry)); });
  ring_->Grow(kRows);
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });

  graphic().RegisterEvent([this](const event::CompleteAchievement&) {
    if (!IsVisible()) return;
    ReadOrder();
    ring_->Refill(static_cast<int>(entries_.size()));
  });
  graphic().RegisterEvent([this](const event::UpdateAchievementProgress& update) {
    if (!IsVisible()) return;
    for (size_t slot = 0; slot < rows_.size(); ++slot) {
      // A negative entry means that the slot shows nothing at present, so it must not be used as
      // an index.
      const int entry = ring_->EntryOf(static_cast<int>(slot));
      if (entry >= 0 && entries_[entry] == update.type) ShowRow(*rows_[slot], update.type);
    }
  });
}

void AchievementPanel::ReadOrder() {
  const Achievement& achievement = *mirrors().achievement;
  entries_ = achievement.GetCompleteList();
  entries_.insert(entries_.end(), achievement.GetUnCompleteList().begin(), achievement.GetUnCompleteList().end());
}

void AchievementPanel::Show() {
  // The ring is sized by entries_, so the order is read first.
  ReadOrder();
  ring_->Reset(static_cast<int>(entries_.size()));
  Panel::Show();
}

std::shared_ptr<engine::Node> AchievementPanel::MakeRow() {
  std::shared_ptr<engine::Widget> row = engine::Clone(Find("template"));
  row->SetName("achievement_row");
  row->SetVisible(true);
  row->Find<engine::Text>("label").SetString(i18n().Get("achievement_sub_panel_loading_desc"));
  auto& claim = row->Find<engine::Button>("get_btn");
  claim.SetTitle(i18n().Get("achievement_sub_panel_take_reward_btn_text"));
  // Taken before the row is added, so it is the row's own index in rows_. The click looks up the
  // entry only when pressed, because scrolling gives the same row to other entries.
  const int slot = static_cast<int>(rows_.size());
  OnClick(claim, [this, slot] {
    const int entry = ring_->EntryOf(slot);
    if (entry >= 0) mirrors().achievement->Complete(entries_.at(entry));
  });
  rows_.push_back(row);
  return row;
}

// Steps count from 1. With 5 steps and 2 claimed, the row describes step 3 and has 3 to claim:
// stars 1 to 3 are dim, 4 and 5 bright, 6 hidden. With all 5 claimed it describes step 5 and shows
// no stars. A type without configured steps hides its row.
void AchievementPanel::ShowRow(engine::Node& row, ACHIEVEMENT_TYPE type) {
  const Achievement& achievement = *mirrors().achievement;
  const auto found = tables().achievement_config.find(type);
  if (found == tables().achievement_config.end() || found->second.empty()) return row.SetVisible(false);
  const int max = static_cast<int>(found->second.size());
  const int cur = achievement.GetCurStep(type);
  const bool finished = cur >= max;
  const rules::AchievementRow* step = tables().FindAchievement(type, finished ? max : cur + 1);
  if (step == nullptr) return row.SetVisible(false);

  row.Find("completed_bg").SetVisible(finished);
  row.Find<engine::Text>("desc").SetString(step->desc);
  bool met = false;
  std::string value;
  // For a maze, need_value names the maze to clear and is not an amount, so progress is either 0/1
  // or 1/1.
  if (type == ACHIEVEMENT_TYPE::maze) {
    met = finished || mirrors().adventure->IsMazeClear(static_cast<int>(step->need_value));
    value = met ? "1/1" : "0/1";
  } else {
    // A statistic may hold a fraction (the total paid adds prices such as 0.99), which is shown as it is.
    const double statistic = achievement.GetStatisticValue(type);
    met = finished || statistic >= static_cast<double>(step->need_value);
    // Whole values lose their decimal part: 12.0 against 50 reads "12/50", while 4.98 reads
    // "4.98/50". The limit keeps the conversion to an integer exact and within range.
    const bool whole = statistic == std::floor(statistic) && std::abs(statistic) < 1e15;
    value = (whole ? std::to_string(static_cast<int64_t>(statistic)) : fmt::format("{}", statistic)) + "/" +
            std::to_string(step->need_value);
  }
  row.Find<engine::Text>("value").SetString(value);
  row.SetColor(engine::Color::Rgb(met ? kMetTint : client_constants::LIGHT_BLEND_COLOR));
  // A finished achievement also counts as met and keeps the tint, but has nothing left to claim.
  row.Find("get_btn").SetVisible(met && !finished);

  // Dim stars for the steps still to claim, bright ones for those claimed.
  const int to_claim = max - cur;
  for (int i = 1; i <= kStars; ++i) {
    engine::Node& star = row.Find("star" + std::to_string(i));
    star.SetVisible(!finished && i <= max);
    star.SetOpacity(i <= to_claim ? kDimStar : 255);
  }
  ShowReward(row, *step);
  row.SetVisible(true);
}

// The switch only collects values, and everything is written to the row afterwards, because a
// reused row still carries the picture, scale and number of its last reward. A kind without a
// number hides both labels.
void AchievementPanel::ShowReward(engine::Node& row, const rules::AchievementRow& step) {
  std::string picture;
  std::optional<std::string> number;
  int quality = kRewardQuality;
  float scale = 1;
  switch (step.reward_type) {
    case REWARD_TYPE::mercenary:
      // An unknown mercenary leaves the picture empty, which hides the icon, and keeps the default
      // frame.
      if (const auto* mercenary = tables().mercenary_config.Find(step.param1)) {
        picture = panel_util::PortraitOf(*mercenary);
        quality = mercenary->quality;
      }
      scale = 2;
      break;
    case REWARD_TYPE::item:
      if (const auto* item = tables().item_config.Find(step.param1)) picture = item->icon;
      number = std::to_string(step.param2);
      break;
    case REWARD_TYPE::resource:
      if (const auto* resource = tables().resource_config.Find(step.param1)) picture = resource->icon;
      number = std::to_string(step.param2);
      break;
    case REWARD_TYPE::destiny_weapon:
      if (const auto* skill = tables().destiny_skill_config.Find(step.param1)) picture = skill->icon;
      break;
    case REWARD_TYPE::leader_bp:
      picture = "button/listicon_1.png";
      number = "BP+" + std::to_string(step.param1);
      break;
    default: break;
  }
  row.Find<engine::Image>("reward_bg").SetPicture(client_constants::MERCENARY_BG_SPRITE::At(quality));
  auto& icon = row.Find<engine::Image>("reward_icon");
  icon.SetVisible(!picture.empty());
  if (!picture.empty()) icon.SetPicture(picture);
  icon.SetScale(scale);
  for (const char* text : {"reward_num", "reward_num_shadow"}) {
    auto& label = row.Find<engine::Text>(text);
    label.SetVisible(number.has_value());
    if (number) label.SetString(*number);
  }
}

}  // namespace game
