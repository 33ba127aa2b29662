/*
 * Lets the player pick mercenaries from a sorted grid and sends the picks to the troop for
 * dismissal. Show gathers the candidates and sorts them, and RefreshFiredPanel lays the grid out
 * again and drops the picks. Card touches come to OnCardTouch, which either adds or removes a pick
 * through ChooseMercenary or, on a long press, opens the detail page. The picked ids and the
 * number marks are two lists kept in step: position k in one belongs to position k in the other. A
 * FireMercenary event runs Show again if the panel is visible.
 */
#include "ui/mercenary/mercenary_fire_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/troop.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/mercenary_screens.h"

namespace game {
namespace {

// The greatest rise or fall between touch and release, not included: a finger that ends 19 from
// its start picks the card, one that ends 20 away does not.
constexpr float kStillTolerance = 20;
// The summary has no buttons here, and its skills stand that much to the right.
constexpr float kSkillShift = 170;
// The number sits on the card's upper left corner.
constexpr engine::Vec2 kMarkerOffset{-38, 38};
constexpr int kMarkerZ = 10;

}  // namespace

// The order is kept in the process services, not in a field here. RefreshFiredPanel writes it, and
// the next Show sorts by it.
client_constants::SORT_TYPE MercenaryFirePanel::sort_type() const { return services().process.mercenary_fire_sort; }

// With the skills moved right, the chosen skill's words take the lower right corner, where the forge button stands
// elsewhere, and the hint on holding them goes to the left of the skills.
void MercenaryFirePanel::FitSkillDescription() {
  engine::Node& box = Find("preview_node/skill_node/skill_desc_bg");
  // From the grid's frame below to the skills above, right of the soul chips' plate and of the strip that the
  // dismissal lesson lights around it (to x 347).
  const engine::Size size{278, 70};
  // With this size the box reaches from x 352 to 630 and from y 0 to 70, so it stays 5 clear of
  // the strip that ends at 347.
  const engine::Vec2 middle{491, 35};
  box.SetSize(size);
  box.SetPosition(middle);
  engine::Node& name = box.Find("name");
  name.SetSize({size.width - 16, 22});
  name.SetPosition({size.width / 2, size.height - 11});
  // Two whole lines at a time; longer words roll through them.
  engine::Node& desc = box.Find("desc");
  desc.SetSize({size.width - 10, 52});
  desc.SetPosition({size.width / 2, 25});
  // In the summary's left, where the first skill stood elsewhere, relative to the box's lower left corner.
  engine::Node& hint = box.Find("coop_desc");
  hint.SetSize({176, 56});
  // The corner is (491 - 139, 35 - 35) = (352, 0), which puts the hint at (-254, 102) inside the
  // box, left of its edge. Subtracting the corner keeps the hint in place on the panel if the box
  // is moved.
  const engine::Vec2 corner = middle - engine::Vec2{size.width / 2, size.height / 2};
  hint.SetPosition(engine::Vec2{98, 102} - corner);
}

void MercenaryFirePanel::Init() {
  LoadLayout("ui/mercenary_fire_panel.xml");
  SetText("sort_btn/txt", i18n().Get("mercenary_sort_type_change_txt"));
  SetText("settlement_btn", i18n().Get("mercenary_fire_panel_settlement_btn_title"));
  SetText("recovery_price_bg/desc", i18n().Get("mercenary_fire_panel_recovery_price_desc"));
  SetText("settlement_box/box/title/name", i18n().Get("mercenary_fire_title"));
  SetText("settlement_box/box/soul_chip_title", i18n().Get("mercenary_fire_panel_soul_chip_title"));
  SetText("settlement_box/box/choose_num_title", i18n().Get("mercenary_fire_panel_choose_num_title"));
  SetText("settlement_box/box/total_exp_title", i18n().Get("mercenary_fire_panel_total_exp_title"));
  SetText("settlement_box/box/cancel_btn", i18n().Get("mercenary_fire_panel_btn_cancel"));
  SetText("settlement_box/box/confirm_btn", i18n().Get("mercenary_fire_panel_btn_confirm"));
  // The template card is only a pattern that MakeRow passes on for each row, so it is not shown
  // itself.
  Find("scroll_view/mercenary_template").SetVisible(false);
  Find("settlement_box").SetVisible(false);

  preview_ = std::make_unique<MercenaryPreviewPanel>(context(), Find("preview_node"));
  preview_->Init(MercenaryPreviewPanel::Mode::compare);
  preview_->wakeup_btn().SetVisible(false);
  preview_->forge_btn().SetVisible(false);
  preview_->SetSkillImgPositionX(kSkillShift);
  FitSkillDescription();

  auto& view = Find<engine::ScrollView>("scroll_view");
  engine::Node& marker = Find("scroll_view/choose_mark");
  marker.SetVisible(false);
  marker.SetZ(kMarkerZ);
  markers_.push_back(engine::Share(marker));
  // The layout's mark counts as the first and clones supply the rest, one for each possible pick.
  // ChooseMercenary relies on this when it indexes the marks by position.
  while (std::ssize(markers_) < rules::MAX_FIRE_NUM_ONCE) {
    markers_.push_back(engine::Clone(marker));
    view.AddChild(markers_.back(), kMarkerZ);
  }

  // Emptied before the ring is made: MakeRow appends to rows_, and rows left from before would put
  // the new ones at the wrong slots.
  rows_.clear();
  sockets_.Clear();
  // The first callback builds a row's cards, the second fills a built row with another part of the
  // list as it is reused.
  ring_ = std::make_unique<RowRing>(
      view, kRing, [this](int slot) { return MakeRow(slot); },
      [this](int slot, int row) { ShowSingleRowMercenary(slot, row); });

  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  // The sort box gets the shared list itself. The callback only refreshes the grid, so the list
  // must already be in the chosen order when it runs; the lifetime check covers a box that
  // outlives this panel.
  OnClick("sort_btn", [this] {
    OpenPanel(screen::MercenarySortPanel{sort_type(), mercenary_list_, [this, alive = lifetime()](SortType chosen) {
                                           if (!alive.expired()) RefreshFiredPanel(chosen);
                                         }});
  });
  OnClick("settlement_btn", [this] { ShowSettlement(); });
  const auto close_box = [this] { Find("settlement_box").SetVisible(false); };
  OnClick("settlement_box/box/close_btn", close_box);
  OnClick("settlement_box/box/cancel_btn", close_box);
  // Only the request goes out here. The picks and the grid stay as they are until the
  // FireMercenary event rebuilds them from the roster.
  OnClick("settlement_box/box/confirm_btn", [this] {
    Find("settlement_box").SetVisible(false);
    mirrors().troop->FireMercenary(tobe_fired_id_list_);
  });
  // A hidden panel can ignore the event, since Show gathers the list from the roster anyway.
  graphic().RegisterEvent([this](const event::FireMercenary&) {
    if (IsVisible()) Show();
  });
}

// Appends the cards without looking at where they land, so slots must be requested in ascending
// order from 0 for rows_.at(slot) to find the right ones.
std::shared_ptr<engine::Node> MercenaryFirePanel::MakeRow(int slot) {
  auto row = engine::Make<engine::Node>(engine());
  rows_.push_back(Card::CreateRow(context(), Card::Source::list, *row,
                                  Find("scroll_view/mercenary_template/mercenary_template"), slot,
                                  [this](Card& card, const engine::Touch& touch) { OnCardTouch(card, touch); }));
  return row;
}

// A row's first card is at row * kPerRow in the list: row 0 starts at the first mercenary, row 2
// after two full rows.
void MercenaryFirePanel::ShowSingleRowMercenary(int slot, int row) {
  Card::LoadRun(rows_.at(slot), *mercenary_list_, static_cast<size_t>(row) * CardGrid::kPerRow, sort_type());
}

// The list is emptied and refilled in place, not replaced, so whoever shares the pointer keeps
// looking at the same list. A formation_info of 0 marks a mercenary that stands in no formation.
void MercenaryFirePanel::BackupCanFireMercenaryList() {
  mercenary_list_->clear();
  for (const auto& [id, mercenary] : mirrors().troop->GetMercenaryList()) {
    if (mercenary->formation_info == 0 && mercenary->template_info != nullptr && mercenary->template_info->can_fire)
      mercenary_list_->push_back(mercenary);
  }
}

// Sorting comes before the refresh, because the rows are filled from the list as it stands.
void MercenaryFirePanel::Show() {
  BackupCanFireMercenaryList();
  MercenarySortPanel::SortList(sort_type(), *mercenary_list_);
  RefreshFiredPanel(sort_type());
  Find("settlement_box").SetVisible(false);
  SetText("recovery_price_bg/recovery_price", "0");
  Panel::Show();
}

void MercenaryFirePanel::RefreshFiredPanel(SortType sort_type) {
  // Stored before the ring is reset, since the rows read the order back through sort_type() when
  // they are filled.
  services().process.mercenary_fire_sort = sort_type;
  // Rounded up, so a single card beyond a full row adds a row, and an empty list gives 0 rows.
  ring_->Reset(static_cast<int>((mercenary_list_->size() + CardGrid::kPerRow - 1) / CardGrid::kPerRow));
  sockets_.Lay(Find<engine::ScrollView>("scroll_view"), mercenary_list_->size());
  // The marks stand where cards stood in the old order, so they and the picks cannot be carried
  // over into a new layout.
  ResetToBeFiredIdList();
  preview_->Show(0);
  SetText("sort_btn/desc", i18n().Get("mercenary_sort_type" + std::to_string(rules::NumberOf(sort_type))));
}

void MercenaryFirePanel::ResetToBeFiredIdList() {
  tobe_fired_id_list_.clear();
  for (const auto& marker : markers_) marker->SetVisible(false);
}

void MercenaryFirePanel::OnCardTouch(Card& card, const engine::Touch& touch) {
  if (touch.phase == engine::TouchPhase::kBegan) {
    // An empty or hidden card leaves touched_id_ at 0, and the rest of that touch is then dropped
    // by the check below.
    if (card.mercenary_id() == 0 || !card.IsVisible()) return;
    touched_id_ = card.mercenary_id();
    // The card's place in its row plus the row's place in the grid gives the place in the scrolled
    // content, which is where the marks live too.
    touched_at_ = card.node().parent()->position() + card.node().position();
  }
  if (touched_id_ == 0) return;
  // Follows the touch once touched_id_ is set, because OpenDetail, run by the long press, reads
  // that id.
  long_press_.Track(touch);
  if (touch.phase != engine::TouchPhase::kEnded && touch.phase != engine::TouchPhase::kCancelled) return;
  // A finger that scrolled the grid picks nothing; one that slid sideways still does.
  if (std::abs(touch.location.y - touch.start.y) < kStillTolerance) ChooseMercenary();
  touched_id_ = 0;
}

// The id is looked up again, as the mercenary may have left the roster since the touch began. The
// fire mode makes the detail page take it as an owned mercenary's id.
void MercenaryFirePanel::OpenDetail() {
  if (touched_id_ != 0 && mirrors().troop->GetMercenaryInfo(touched_id_))
    OpenPanel(screen::MercenaryDetailPanel{client_constants::MERCENARY_DETAIL_MODE::fire, touched_id_});
}

// Position 0 is a real answer, the first pick, so callers must test whether there is a value and
// not whether it is zero.
std::optional<size_t> MercenaryFirePanel::AlreadyInTobeFiredList(int instance_id) const {
  const auto found = std::ranges::find(tobe_fired_id_list_, instance_id);
  if (found == tobe_fired_id_list_.end()) return std::nullopt;
  return static_cast<size_t>(found - tobe_fired_id_list_.begin());
}

void MercenaryFirePanel::NumberMarker(size_t position) {
  markers_[position]->Find<engine::Text>("num").SetString(std::to_string(position + 1));
}

// Adds the touched card to the picks or takes it out if it is already there, then shows it in the
// preview either way.
void MercenaryFirePanel::ChooseMercenary() {
  const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(touched_id_);
  if (!mercenary) return;
  if (const std::optional<size_t> position = AlreadyInTobeFiredList(touched_id_)) {
    // The freed mark goes to the end, and those after it step down a number where they stand.
    markers_[*position]->SetVisible(false);
    // With picks A, B, C and B let go, B's mark moves to the end and C's mark slides to position
    // 1, just as C does in the id list. The loop then renumbers C from 3 to 2; A, which comes
    // before, keeps its number.
    std::rotate(markers_.begin() + static_cast<std::ptrdiff_t>(*position),
                markers_.begin() + static_cast<std::ptrdiff_t>(*position) + 1, markers_.end());
    tobe_fired_id_list_.erase(tobe_fired_id_list_.begin() + static_cast<std::ptrdiff_t>(*position));
    for (size_t k = *position; k < tobe_fired_id_list_.size(); ++k) NumberMarker(k);
  } else if (std::ssize(tobe_fired_id_list_) < rules::MAX_FIRE_NUM_ONCE) {
    // When the picks are full a further card gets neither a number nor a place in the list, though
    // the preview and the price below still follow it.
    const size_t next = tobe_fired_id_list_.size();
    tobe_fired_id_list_.push_back(touched_id_);
    NumberMarker(next);
    // Uses the place remembered from the touch and not the card node, since that node is reused
    // for other mercenaries as the grid scrolls.
    markers_[next]->SetPosition(touched_at_ + kMarkerOffset);
    markers_[next]->SetVisible(true);
  }
  preview_->Show(touched_id_);
  // The price of the card touched last, even if it was just let go; the sum over the picks appears
  // only in the settlement box.
  SetText("recovery_price_bg/recovery_price", std::to_string(mercenary->template_info->soul_chip));
}

// Picks that are no longer in the roster add nothing. The experience is rounded up for each
// mercenary separately: 15 gives (105 + 9) / 10 = 11, and 10 gives exactly 7.
MercenaryFirePanel::Settlement MercenaryFirePanel::UpdateFireIncome() const {
  Settlement sums;
  for (const int id : tobe_fired_id_list_) {
    const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(id);
    if (!mercenary) continue;
    sums.soul_chips += mercenary->template_info->soul_chip;
    // Seven tenths of the experience comes back, rounded up.
    if (mercenary->exp > 0) sums.exp += (mercenary->exp * 7 + 9) / 10;
  }
  return sums;
}

// The sums are worked out afresh at each opening, so they match the picks of that moment.
void MercenaryFirePanel::ShowSettlement() {
  const Settlement sums = UpdateFireIncome();
  SetText("settlement_box/box/choose_num",
          std::to_string(tobe_fired_id_list_.size()) + "/" + std::to_string(rules::MAX_FIRE_NUM_ONCE));
  SetText("settlement_box/box/soul_chip", std::to_string(sums.soul_chips));
  SetText("settlement_box/box/total_exp", std::to_string(sums.exp));
  Find("settlement_box").SetVisible(true);
}

// The long press learns of passing time only from here, so a held card opens its page only while
// updates arrive.
void MercenaryFirePanel::Update(double elapsed) { long_press_.Update(elapsed); }

}  // namespace game
