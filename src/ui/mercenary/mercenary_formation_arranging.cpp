// The formation editor's touches: choosing, the long press into a member's page, and in arrange mode lifting a
// member and dragging it through the slots, resting and replacing, with the server's confirmations.
#include <algorithm>
#include <cmath>

#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "logic/troop.h"
#include "ui/common/mercenary_screens.h"
#include "ui/mercenary/mercenary_formation_panel.h"

namespace game {
namespace {

using engine::TouchPhase;

// The time a lifted card goes without a fast move before its slot is looked up. If the wait starts
// at 0.00 s, the search runs at about 0.10 s; a fast move at 0.06 s puts it off to about 0.16 s.
constexpr double kSearchSeconds = 0.1;
// A move of this much or more in either direction between two touch events is fast: the gap waits for the finger.
constexpr float kSlowMove = 20;
constexpr double kRestLockSeconds = 0.5;
// The arrange-mode viewport's top, less the gap above row 1.
constexpr float kArrangeRowTop = 1015;
// Switched off together once a finger moves over a member or a slide starts, and on again at
// release or when the slide ends, so that none of them fires on a half-made change.
constexpr char kButtons[][32] = {"back_btn", "arrange_node/rest_btn", "arrange_node/replace_btn",
                                 "arrange_mercenary_pos_btn"};

}  // namespace

void MercenaryFormationPanel::RegisterWidgetEvent() {
  // A release after the grid has moved is the end of a scroll: CancelViewMercenaryEvent reads this
  // flag and leaves the choice alone.
  grid().OnScroll([this](engine::ScrollEvent scrolled) {
    if (scrolled == engine::ScrollEvent::kMoved) scrolling_ = true;
  });
  OnClick("back_btn", [this] { OnBack(); });
  // It makes no sound of its own.
  Find("arrange_mercenary_pos_btn").OnRelease([this] { OnArrangeToggle(); });
  Find("arrange_node/rest_btn").OnRelease([this] { OnRest(); });
  OnClick("arrange_node/replace_btn", [this] { OpenPicker(cur_id_); });
  OnClick("explain_btn", [this] { OpenPanel(screen::FormationExplainPanel{}); });
}

// The slot comes from the card's tag, counted from 1, which is why LoadMercenaryInfo renumbers the
// cards after a reorder. An empty slot has id 0: no hold timer starts and moves are ignored, yet
// its release still reaches ChooseMercenary, which can open the picker.
void MercenaryFormationPanel::OnCardTouch(const Card& card, const engine::Touch& touch) {
  switch (touch.phase) {
    case TouchPhase::kBegan:
      scrolling_ = false;
      cur_pos_ = card.node().tag();
      choose_sub_panel_ = group()[cur_pos_ - 1].get();
      cur_id_ = choose_sub_panel_->mercenary_id();
      find_pos_ = last_find_pos_ = cur_pos_;
      touch_start_ = touch.location;
      if (cur_id_ != 0) (arranging_ ? lift_wait_ : long_press_).Track(touch);
      break;
    case TouchPhase::kMoved:
      if (cur_pos_ > cur_mercenary_num_) return;
      long_press_.Track(touch);
      SetBtnsTouchEnabled(false);
      if (lifted_) StartDragMercenarySubPanel(touch.location);
      break;
    case TouchPhase::kEnded:
    case TouchPhase::kCancelled: CancelViewMercenaryEvent(); break;
  }
}

// Both timers stop first, so a hold cannot complete after the release. A lifted card is set down
// before the choice is made, because FindMovingPanelEndPos moves cur_pos_ to the slot where it
// landed.
void MercenaryFormationPanel::CancelViewMercenaryEvent() {
  long_press_.Stop();
  lift_wait_.Stop();
  SetBtnsTouchEnabled(true);
  if (lifted_) FindMovingPanelEndPos();
  if (!scrolling_) ChooseMercenary();
}

void MercenaryFormationPanel::SetBtnsTouchEnabled(bool enabled) {
  for (const char* button : kButtons) Find(button).SetTouchEnabled(enabled);
}

void MercenaryFormationPanel::EnterDetailPanel() {
  OpenPanel(
      screen::MercenaryDetailPanel{client_constants::MERCENARY_DETAIL_MODE::formation, cur_id_, formation_id_});
}

void MercenaryFormationPanel::Lift() {
  lifted_ = true;
  moving_card_->node().SetPosition(touch_start_);
  search_armed_ = true;
  search_time_ = 0;
}

void MercenaryFormationPanel::StartDragMercenarySubPanel(engine::Vec2 point) {
  // The pointer is to the card itself, so it remains the blank gap after ResetPosAfterDrag has
  // moved its owner to another index.
  choose_sub_panel_->Clear(true);
  engine::Node& moving = moving_card_->node();
  if (!moving.visible()) {
    moving.SetVisible(true);
    choose_frame_->SetVisible(false);
    if (const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(cur_id_)) moving_card_->Load(mercenary.get());
  }
  const engine::Vec2 step = point - moving.position();
  // A step of (12, -19) is slow and arms the search; (20, 0) is fast and only restarts the wait,
  // leaving an armed search armed.
  if (std::abs(step.x) < kSlowMove && std::abs(step.y) < kSlowMove) {
    search_armed_ = true;
  } else {
    search_time_ = 0;
  }
  moving.SetPosition(point);
}

void MercenaryFormationPanel::UpdateSlotSearch(double elapsed) {
  if (!search_armed_) return;
  search_time_ += elapsed;
  if (search_time_ < kSearchSeconds) return;
  search_time_ = 0;
  FindMovingPanelPos();
}

// Runs once for each arming, so another slow move is needed before it searches again. The row
// comes from fixed heights and the column from the slots' centres: row 2, column 3 is slot kPerRow
// + 3. A point between slots, outside them or past the last member falls back to the last slot
// found and changes nothing.
void MercenaryFormationPanel::FindMovingPanelPos() {
  search_armed_ = false;
  const engine::Vec2 at = moving_card_->node().position();
  const engine::Size size = group()[0]->node().size();
  int row = 0;
  for (int r = 1; r <= (cur_mercenary_num_ + CardGrid::kPerRow - 1) / CardGrid::kPerRow; ++r) {
    const float top = kArrangeRowTop - CardGrid::kPitch * static_cast<float>(r - 1);
    if (at.y > top - size.height && at.y < top) {
      row = r;
      break;
    }
  }
  int column = 0;
  for (int c = 1; c <= CardGrid::kPerRow; ++c) {
    if (std::abs(at.x - positions_[c - 1].x) < size.width / 2) {
      column = c;
      break;
    }
  }
  int found = CardGrid::kPerRow * (row - 1) + column;
  if (row == 0 || column == 0 || found > cur_mercenary_num_) found = last_find_pos_;
  if (found == find_pos_ || found == last_find_pos_) return;
  find_pos_ = found;
  ResetPosAfterDrag(found);
}

// The lifted card leaves its gap and goes in again at the slot found: the cards between close up towards the gap.
void MercenaryFormationPanel::ResetPosAfterDrag(int found) {
  // Only the owning pointers turn, so each card keeps its address and its old tag. With cards A B
  // C D, moving the gap from 2 to 4 gives A C D B, and from 4 to 2 gives A D B C.
  Group& cards = group();
  const auto gap = cards.begin() + (last_find_pos_ - 1);
  const auto target = cards.begin() + (found - 1);
  if (found > last_find_pos_) {
    std::rotate(gap, gap + 1, target + 1);
  } else {
    std::rotate(target, gap, gap + 1);
  }
  for (int slot = 1; slot <= cur_mercenary_num_; ++slot)
    shaking_trackers_[slot - 1]->Bind(positions_[slot - 1], cards[slot - 1].get());
  last_find_pos_ = found;
}

void MercenaryFormationPanel::FindMovingPanelEndPos() {
  lifted_ = false;
  search_armed_ = false;
  moving_card_->node().SetVisible(false);
  if (find_pos_ != cur_pos_) {
    std::vector<int>& order = temp_formations_.at(formation_id_);
    if (cur_pos_ >= 1 && cur_pos_ <= std::ssize(order) && find_pos_ <= std::ssize(order)) {
      // Does to the ids what the rotations did to the cards. With ids 7 9 4 5, taking slot 2 to
      // slot 4 leaves 7 4 5 and then 7 4 5 9; the target index needs no correction, as find_pos_
      // is the member's final place.
      order.erase(order.begin() + (cur_pos_ - 1));
      order.insert(order.begin() + (find_pos_ - 1), cur_id_);
    }
    LoadMercenaryInfo(true, formation_id_, cur_group_);
  } else {
    // Dropped on its own slot, the card only needs its contents back, because dragging had cleared
    // it.
    Card& touched = *group()[cur_pos_ - 1];
    shaking_trackers_[cur_pos_ - 1]->Bind(positions_[cur_pos_ - 1], &touched);
    if (const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(cur_id_)) touched.Load(mercenary.get());
  }
  cur_id_ = group()[find_pos_ - 1]->mercenary_id();
  cur_pos_ = find_pos_;
  ChooseMercenary();
}

void MercenaryFormationPanel::ShakingMercenarySubPanels() {
  shaking_ = arranging_;
  for (const auto& tracker : shaking_trackers_) tracker->skeleton()->SetVisible(arranging_);
  for (int slot = 1; slot <= cur_mercenary_num_; ++slot) {
    if (arranging_) {
      shaking_trackers_[slot - 1]->Bind(positions_[slot - 1], group()[slot - 1].get());
    } else {
      shaking_trackers_[slot - 1]->StopShaking();
    }
  }
  if (arranging_) {
    tip_running_ = false;
    ResetChooseTracker();
    if (cur_pos_ <= cur_mercenary_num_) choose_frame_->SetPosition(positions_[cur_pos_ - 1]);
    choose_frame_->SetVisible(true);
  }
}

bool MercenaryFormationPanel::CheckMercenaryPosIsChanged() const {
  const Formation& members = mirrors().troop->GetFormationMercenaryList(formation_id_);
  const std::vector<int>& order = working_order();
  // An order whose length differs from the troop's list is out of step with it, so it counts as
  // unchanged and is not sent.
  if (order.size() != members.size()) return false;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] != members[i]->instance_id) return true;
  }
  return false;
}

int MercenaryFormationPanel::GetPosInTempIdList(int instance_id) const {
  const std::vector<int>& order = working_order();
  const auto found = std::ranges::find(order, instance_id);
  return found == order.end() ? 0 : static_cast<int>(found - order.begin()) + 1;
}

// The order is sent here, whereas OnBack drops it and reloads the troop's own list. Both change
// arranging_ before calling SetArrangeNodeStatus and ChooseMercenary, since these read it.
void MercenaryFormationPanel::OnArrangeToggle() {
  if (arranging_ && CheckMercenaryPosIsChanged())
    mirrors().troop->AdjustMercenaryPosition(formation_id_, working_order());
  arranging_ = !arranging_;
  SetArrangeNodeStatus();
  ChooseMercenary();
  graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::CoopSkillMercenaryListPanel>()});
}

void MercenaryFormationPanel::OnBack() {
  if (arranging_) {
    arranging_ = false;
    SetArrangeNodeStatus();
    LoadMercenaryInfo(false, formation_id_, cur_group_);
    ChooseMercenary();
  } else {
    graphic().DispatchEvent(event::HideWorldSubScene{});
  }
  graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::CoopSkillMercenaryListPanel>()});
}

void MercenaryFormationPanel::OnRest() {
  if (rest_locked_) return services().logger.nslog("too quick!");
  rest_locked_ = true;
  last_touch_end_time_ = services().time.Now();
  audio().PlayEffect("click");
  mirrors().troop->RestMercenary(formation_id_, cur_id_);
}

void MercenaryFormationPanel::UpdateRestLock() {
  if (rest_locked_ && services().time.Now() - last_touch_end_time_ > kRestLockSeconds) rest_locked_ = false;
}

void MercenaryFormationPanel::OnPositionChanged(const event::UpdateExploringMerceanryPosition& change) {
  if (change.formation_id != formation_id_) return;
  const Troop& troop = *mirrors().troop;
  // 0 stands for no id or one outside the working order; rest and replace then do nothing, though
  // the choice and the properties are still refreshed below.
  const int p = change.instance_id ? GetPosInTempIdList(*change.instance_id) : 0;
  const bool in_range = p >= 1 && p <= cur_mercenary_num_;
  switch (change.mode) {
    case MERCENARY_TO_FORMATION::rest:
      if (!in_range) break;
      // The list gets one shorter, so its last card is emptied before the others move up. Resting
      // slot 2 of 5 leaves slot 2 chosen, resting slot 5 chooses slot 4, and resting a sole member
      // leaves slot 1, now empty.
      group()[cur_mercenary_num_ - 1]->Clear(true);
      shaking_trackers_[cur_mercenary_num_ - 1]->StopShaking();
      temp_formations_.at(formation_id_).erase(temp_formations_.at(formation_id_).begin() + (p - 1));
      LoadMercenaryInfo(true, formation_id_, cur_group_);
      cur_pos_ = std::max(1, std::min(p, cur_mercenary_num_));
      break;
    case MERCENARY_TO_FORMATION::replace:
      if (!in_range || !change.second_instance_id || !change.position) break;
      temp_formations_.at(formation_id_)[p - 1] = *change.second_instance_id;
      if (const Mercenary newcomer = troop.GetMercenaryInfo(*change.second_instance_id))
        group()[p - 1]->Load(newcomer.get());
      cur_pos_ = p;
      break;
    case MERCENARY_TO_FORMATION::add: {
      // The count is read from the troop, which must already hold the newcomer, since its slot is
      // taken to be the last.
      cur_mercenary_num_ = static_cast<int>(troop.GetFormationMercenaryList(formation_id_).size());
      if (cur_mercenary_num_ < 1 || !change.instance_id) break;
      temp_formations_.at(formation_id_).push_back(*change.instance_id);
      cur_pos_ = cur_mercenary_num_;
      Card& card = *group()[cur_pos_ - 1];
      shaking_trackers_[cur_pos_ - 1]->Bind(card.node().position(), &card);
      if (const Mercenary newcomer = troop.GetMercenaryInfo(*change.instance_id)) card.Load(newcomer.get());
      card.node().SetTag(cur_pos_);
      break;
    }
    case MERCENARY_TO_FORMATION::moving: break;
  }
  cur_id_ = group()[cur_pos_ - 1]->mercenary_id();
  SetBtnsTouchEnabled(true);
  ChooseMercenary();
  UpdateTroopProperty();
}

}  // namespace game
