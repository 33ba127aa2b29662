/*
 * Shows one event as a box with portraits, costs and a dialogue of speech bubbles, and passes the
 * confirm tap on to the adventure or the mining mirror. Show looks up the event, picks the
 * delivery or the resource form of the cost lines, and then has GenerateDialog lay out the words.
 * Update runs the countdown and reloads a battle's costs when it has passed. The bubbles are made
 * as needed and kept for later events, so Init must first enter the layout's own pair.
 */
#include "ui/exploring/event_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/base/utf8.h"
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "lib/role.h"
#include "logic/bag.h"
#include "logic/mining.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/table_texts.h"
#include "ui/common/panel_util.h"
#include "util/format.h"
#include "util/system.h"

namespace game {
namespace {

constexpr float kMaxBubbleWidth = 430;
constexpr float kMaxLabelWidth = 400;
constexpr float kLineHeight = 35;
constexpr float kBubbleGap = 32;
constexpr float kDialogMargin = 80;
constexpr float kDialogWidth = 550;
constexpr char kConfirmPicture[] = "button/buttonbg_1.png";
// The bubble's tail below its box, which the text stands above.
constexpr float kTailHeight = 12;
// The words stand a little below the middle of the bubble's body, clear of the light band along its top, which the
// marks above a Thai line would touch.
constexpr float kBandDrop = 4;
constexpr engine::Color kEnough{255, 255, 255};
constexpr engine::Color kShort{255, 141, 141};
constexpr engine::Color kItemEnough{161, 224, 27};
constexpr engine::Color kItemShort{248, 127, 38};

}  // namespace

// The text measures depend on the language; one that is neither Thai nor English gets the last
// pair.
EventPanel::BubbleMetrics EventPanel::MetricsFor(const std::string& lang) {
  if (lang == LANG_TH) return {36, 14};
  if (lang == LANG_EN) return {34, 14};
  return {14, 28};
}

// Estimates the size from the character count instead of measuring the drawn text. With a limit of
// 14 to a line, 15 characters make (15 + 13) / 14 = 2 lines: a background 110 high, a label 70
// high and a real_height of 142. Exactly 14 make one line at full width, 70 high like the shorter
// ones. An empty text still gets a bubble 40 wide.
EventPanel::BubbleSize EventPanel::MeasureBubble(const BubbleMetrics& metrics, int characters) {
  BubbleSize size{};
  if (characters >= metrics.one_line_max_word_num) {
    const int lines = (characters + metrics.one_line_max_word_num - 1) / metrics.one_line_max_word_num;
    size.background = {kMaxBubbleWidth, 30 + 40 * static_cast<float>(lines)};
    size.label = {kMaxLabelWidth, kLineHeight * static_cast<float>(lines)};
  } else {
    const float width = static_cast<float>(characters) * metrics.char_width;
    size.background = {std::min(40 + width, kMaxBubbleWidth), 70};
    size.label = {std::min(width, kMaxLabelWidth), kLineHeight};
  }
  // The gap to the neighbouring bubble is counted in, so GenerateDialog can simply add up these
  // heights.
  size.real_height = size.background.height + kBubbleGap;
  return size;
}

void EventPanel::Init() {
  LoadLayout("ui/event_panel.xml");
  metrics_ = MetricsFor(services().system.LANG());
  // The layout's two bubbles become number 0 of their sides, and NextBubble copies them when a
  // side needs more.
  for (const bool is_left : {true, false}) {
    auto& background = Find<engine::Image>(is_left ? "dialog/left_dialog" : "dialog/right_dialog");
    (is_left ? left_bubbles_ : right_bubbles_)
        .push_back({&background, &background.Find<engine::Text>("paragraph")});
  }
  OnClick("confirm_btn", [this] { OnConfirm(); });
  OnClick("back_btn", [this] { Close(); });
}

void EventPanel::Show(const screen::EventPanel& event) {
  Panel::Show();
  event_id_ = event.event_id;
  event_type_ = event.event_type;
  remain_time_ = 0;
  // Cleared before the lookup, so an event that is not found leaves confirm without effect.
  is_dialog_finish_ = false;
  Find<engine::ScrollView>("dialog").ScrollToStart();
  const rules::EventRow* row = tables().event_config.Find(event_id_);
  if (row == nullptr) {
    // Nothing to meet: the box would show the last event's words and take on an event that is not there.
    services().logger.println("no event " + std::to_string(event_id_));
    return Close();
  }

  const auto portrait = [this](const std::string& picture, const std::string& sprite) {
    auto& image = Find<engine::Image>(picture);
    image.SetVisible(!sprite.empty());
    if (sprite.empty()) return;
    image.SetFrame(WalkFrames(engine(), sprite, Facing::kFront).front());
    image.SetScale(2);
  };
  const Mercenary& leader = mirrors().troop->GetLeader();
  // A leader without template data gives an empty name, which hides the portrait.
  portrait("leader_portrait", leader && leader->template_info ? leader->template_info->sprite : "");
  const rules::MercenaryRow* enemy = tables().mercenary_config.Find(row->mercenary_id);
  portrait("enemy_portrait", enemy != nullptr ? enemy->sprite : "");

  // An item delivery shows what is asked for and what the bag holds, and confirm hands it over.
  // A resource or gossip event shows its costs and words, but confirm takes on only a battle or a
  // delivery: nothing solves the others from this box.
  const rules::ItemRow* item =
      event_type_ == rules::ADVENTURE_EVENT_TYPE::item ? tables().item_config.Find(row->need_item_id) : nullptr;
  if (item != nullptr) {
    ShowItemCost(*row, *item);
  } else {
    UpdateBattleCost(row->ID);
  }
  // Set before GenerateDialog, which hands the name to the dialogue parser; for an event that is
  // no delivery it is emptied, so the last item's name does not linger.
  item_name_ = item != nullptr ? item->name : "";
  SetText("title/name", item != nullptr ? item->name : row->name);
  auto& confirm = Find<engine::Button>("confirm_btn");
  confirm.SetTitle(
      i18n().Get(item != nullptr ? "adventure_event_dialogue_continue" : "adventure_event_dialogue_finish"));
  confirm.SetPictures(kConfirmPicture, kConfirmPicture);
  // This flag is what OnConfirm checks. A delivery whose item is not in the table does not set it.
  is_dialog_finish_ = item != nullptr || event_type_ == rules::ADVENTURE_EVENT_TYPE::battle;
  GenerateDialog(*row, true);
}

void EventPanel::ShowItemCost(const rules::EventRow& row, const rules::ItemRow& item) {
  const int owned = mirrors().bag->GetItemCount(item.ID);
  // An event that names no number asks for one item.
  const int64_t need = row.need_num.empty() ? 1 : row.need_num.front();
  engine::Node& line = Find("cost/cost1");
  line.SetVisible(true);
  line.Find<engine::Image>("icon").SetPicture(item.icon);
  line.Find<engine::Text>("name").SetString(item.name);
  auto& value = line.Find<engine::Text>("value");
  // Here the held count stands first, as in 3/5, while the resource lines put the need first.
  value.SetString(std::to_string(owned) + "/" + std::to_string(need));
  value.SetTextColor(owned >= need ? kItemEnough : kItemShort);
  Find("cost/cost2").SetVisible(false);
  Find("cost/no_cost").SetVisible(false);
  Find("cost/cost_title").SetVisible(true);
  // A delivery has no countdown, and Show has left remain_time_ at 0 for it.
  Find("cost/reset_cd").SetVisible(false);
}

// Fills the resource lines and restarts the countdown from the adventure mirror. Show calls it for
// events that are no delivery, and Update calls it again for a battle whose time has run out, so
// it must be able to run repeatedly on an open box. The event must be in the table, since At is
// used.
void EventPanel::UpdateBattleCost(int event_id) {
  Adventure& adventure = *mirrors().adventure;
  remain_time_ = adventure.CheckEventResetMark();
  const rules::EventRow& row = tables().event_config.At(event_id);
  const int failures = adventure.GetEventFailTime(event_id);
  // The shorter of the two lists counts, so a resource without a number, or a number without a
  // resource, is not read past the end.
  const size_t pairs = std::min(row.need_resource_id.size(), row.need_num.size());
  for (size_t k = 0; k < 2; ++k) {
    engine::Node& line = Find("cost/cost" + std::to_string(k + 1));
    line.SetVisible(k < pairs);
    if (k >= pairs) continue;
    const rules::RESOURCE_TYPE type = row.need_resource_id[k];
    // The price doubles with each failure: a need of 100 is 100 at first, 200 after one failure
    // and 800 after three. Doubles hold the result, so the growth does not overflow an integer.
    const auto need = static_cast<double>(row.need_num[k]) * std::pow(2.0, failures);
    const auto owned = static_cast<double>(mirrors().resource->GetResourceNum(type));
    const rules::ResourceRow* resource = tables().resource_config.Find(rules::NumberOf(type));
    auto& value = line.Find<engine::Text>("value");
    value.SetString(panel_util::ConvertUnit(need) + "/" + panel_util::ConvertUnit(owned));
    value.SetTextColor(need <= owned ? kEnough : kShort);
    line.Find<engine::Text>("name").SetString(resource != nullptr ? resource->name : "");
    if (resource != nullptr) line.Find<engine::Image>("icon").SetPicture(resource->icon);
  }
  // The heading and the countdown stay for an event that costs nothing, whose losses are still forgotten at the
  // boundary; a line under the heading says that there is nothing to pay.
  Find("cost/no_cost").SetVisible(pairs == 0);
  Find("cost/cost_title").SetVisible(true);
  Find("cost/reset_cd").SetVisible(true);
}

// Grows the side's list until the index exists, copying its first bubble. The reference holds
// until that list grows again, because push_back may move the elements; the nodes themselves stay
// where they are.
EventPanel::Bubble& EventPanel::NextBubble(bool is_left, size_t index) {
  std::vector<Bubble>& bubbles = is_left ? left_bubbles_ : right_bubbles_;
  while (bubbles.size() <= index) {
    const auto clone = engine::Clone(*bubbles.front().background);
    Find("dialog").AddChild(clone);
    bubbles.push_back({clone.get(), &clone->Find<engine::Text>("paragraph")});
  }
  return bubbles[index];
}

EventPanel::Bubble& EventPanel::BubbleAt(const Placed& placed) {
  return (placed.is_left ? left_bubbles_ : right_bubbles_)[placed.index];
}

void EventPanel::GenerateDialog(const rules::EventRow& event, bool show_all) {
  const std::vector<rules::DialogueLine> lines = rules::ParseDialogue(event.desc, item_name_);
  // Kept by side and number: a later line on the same side may grow its list and move the rest.
  std::vector<Placed> order;
  size_t lefts = 0;
  size_t rights = 0;
  float height = kDialogMargin;
  for (const rules::DialogueLine& line : lines) {
    // The two sides are numbered apart: lines by player, other, player become left 0, right 0 and
    // left 1.
    const Placed placed{line.is_player, line.is_player ? lefts++ : rights++};
    Bubble& bubble = NextBubble(placed.is_left, placed.index);
    bubble.paragraph->SetString(line.text);
    const BubbleSize size = MeasureBubble(metrics_, static_cast<int>(engine::utf8::Split(line.text).size()));
    bubble.background->SetSize(size.background);
    bubble.paragraph->SetSize(size.label);
    // For a one-line bubble of 70 the text stands at (70 + 12) / 2 - 4 = 37.
    bubble.paragraph->SetPosition({20, (size.background.height + kTailHeight) / 2 - kBandDrop});
    bubble.real_height = size.real_height;
    bubble.background->SetVisible(true);
    height += size.real_height;
    order.push_back(placed);
  }
  // A dialogue shorter than the view keeps its own height: the view holds it against its foot.
  auto& dialog = Find<engine::ScrollView>("dialog");
  dialog.SetInnerSize({kDialogWidth, height});
  if (show_all) {
    // Lays the bubbles from the top down, with y counted from the foot. Two one-line bubbles make
    // a height of 80 + 102 + 102 = 284, so the first goes to 182 and the second to 80, which
    // leaves the margin below the last.
    float y = height;
    for (const Placed& placed : order) {
      Bubble& bubble = BubbleAt(placed);
      y -= bubble.real_height;
      bubble.background->SetY(y);
    }
  }
  // Bubbles left over from a longer dialogue are hidden, not removed, and serve again later.
  for (size_t i = lefts; i < left_bubbles_.size(); ++i) left_bubbles_[i].background->SetVisible(false);
  for (size_t i = rights; i < right_bubbles_.size(); ++i) right_bubbles_[i].background->SetVisible(false);
  dialog.ScrollToStart();
}

// The mirror that knows the event solves it. If it reports failure, the box stays open.
void EventPanel::OnConfirm() {
  if (!is_dialog_finish_) return;
  const bool solved = mirrors().adventure->IsAdventureEvent(event_id_) ? mirrors().adventure->SolveEvent(event_id_)
                                                                       : mirrors().mining->SolveEvent(event_id_);
  if (solved) Close();
}

// A remaining time of exactly 0 is still shown. Below that, a battle fetches its costs and a new
// countdown, so the price on show follows the reset without the box being opened again.
void EventPanel::Update(double elapsed_time) {
  if (!IsVisible()) return;
  remain_time_ -= elapsed_time;
  if (remain_time_ >= 0) {
    SetText("cost/reset_cd",
            Format(i18n().Get("adventure_event_fail_reset_cd"), {panel_util::GetTimeStr(remain_time_)}));
  } else if (event_type_ == rules::ADVENTURE_EVENT_TYPE::battle) {
    UpdateBattleCost(event_id_);
  }
}

}  // namespace game
