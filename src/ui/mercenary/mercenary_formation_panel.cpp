/*
 * Keeps two sets of 25 cards over one grid: one is on screen while the other is filled and slid in
 * when a sideways swipe changes formation. Init makes the widgets; Show reads the capacity and
 * members from the troop, lays out the slots and chooses the first. Slots count from 1, so arrays
 * are indexed with slot - 1, and positions_ holds the home centres that the trackers, the slide
 * and the drag search read. Update drives what is timed, and arranging_ splits it: swiping,
 * sliding and the long press advance in normal mode, lifting and wobbling in arrange mode.
 */
#include "ui/mercenary/mercenary_formation_panel.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "lib/q_widget.h"
#include "logic/destiny_weapon.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/tables/adventure.h"

namespace game {
namespace {

constexpr int kPerRow = CardGrid::kPerRow;
constexpr float kPitch = CardGrid::kPitch;
constexpr float kBeginX = CardGrid::kBeginX;
constexpr float kWidth = 640;
// The viewport, and the content when a fifth row is shown.
constexpr float kViewHeight = 556;
constexpr float kTallHeight = 670;
constexpr float kTopGap = 20;
// Where a swipe may begin on the screen.
constexpr float kSwipeBottom = 209;
constexpr float kSwipeTop = 765;
constexpr double kSwipeWindow = 0.2;
constexpr float kSwipeDistance = 30;
constexpr double kSlideSeconds = 0.3;
constexpr double kTipSeconds = 0.5;
constexpr double kTipHold = 0.3;
// Where the fade out starts, equal to kTipSeconds + kTipHold; a change to either means a change
// here.
constexpr double kTipFade = 0.8;
// 10 * 0.314 is 3.14, half a turn of the sine, so a swing goes from 0 to 5 and back without
// crossing to the other side.
constexpr double kArrowPeriod = 0.314;
constexpr float kArrowSwing = 5;
constexpr float kDimmed = 76.5F;
constexpr int kCardZ = 1;
constexpr int kShakeZ = 300;
constexpr float kMovingScale = 1.2F;

int RowOf(int slot) { return (slot + kPerRow - 1) / kPerRow; }
int ColumnOf(int slot) { return slot - kPerRow * (RowOf(slot) - 1); }

// Rises from about 0.006 to 1 and overshoots a little before it is clamped; 0.52 at the middle.
double Ease(double u) { return std::min(1.0, 1.01 * std::exp(-std::pow(1.2 * u - 1.5, 4))); }

}  // namespace

void MercenaryFormationPanel::Init() {
  LoadLayout("ui/mercenary_formation_panel.xml");
  grid_ = &Find<engine::ScrollView>("scroll_view");
  Find("scroll_view/mercenary_template").SetVisible(false);
  choose_frame_ = &Find("scroll_view/choose");
  choose_frame_->SetZ(100);
  choose_frame_->SetAnchor({0.5F, 0.5F});
  choose_frame_->SetVisible(false);
  preview_ = std::make_unique<MercenaryPreviewPanel>(context(), Find("preview"));
  preview_->Init(MercenaryPreviewPanel::Mode::list_and_formation);
  SetText("arrange_node/title/content", i18n().Get("mercenary_formation_panel_arrange_node_title"));
  SetText("arrange_node/replace_btn", i18n().Get("mercenary_formation_panel_replace_btn_title"));
  SetText("arrange_node/rest_btn", i18n().Get("mercenary_formation_panel_rest_btn_title"));
  SetText("arrange_node/tip", i18n().Get("mercenary_formation_panel_tips"));
  Find("arrange_node").SetVisible(false);

  arrow_x_ = {Find("formations/arrow1").position().x, Find("formations/arrow2").position().x};
  grid_y_ = grid().position().y;
  const auto choose_tracker = [this] {
    auto tracker =
        std::make_unique<ChooseSkeletonTracker>(services().skeleton_manager.GetNode("choose_bg", 1, true));
    grid().AddChild(tracker->skeleton(), 0);
    return tracker;
  };
  // Two trackers, since the card being left and the card being chosen animate at the same time.
  cur_choose_tracker_ = choose_tracker();
  last_choose_tracker_ = choose_tracker();
  dispatcher_ = engine().input().dispatcher();

  for (auto& order : temp_formations_) order.clear();
  cur_pos_ = last_pos_ = find_pos_ = last_find_pos_ = 1;
  cur_id_ = 0;
  cur_group_ = 0;
  last_touch_end_time_ = services().time.Now();

  RegisterEvent();
  RegisterWidgetEvent();
  MakeSwipeOverlay();
  MakeCards();
}

// Both groups get a card for each slot and share one wobble tracker a slot. The touch handler
// holds a reference to its card, which stays valid because the group owns it by pointer: neither
// growth of the vector nor a reorder moves the card itself.
void MercenaryFormationPanel::MakeCards() {
  const engine::Node& card_template = Find("scroll_view/mercenary_template");
  for (Group& group : groups_) group.clear();
  shaking_trackers_.clear();
  for (int slot = 1; slot <= kSlots; ++slot) {
    for (Group& group : groups_) {
      auto& card = *group.emplace_back(
          std::make_unique<Card>(context(), engine::Clone(card_template), Card::Source::formation));
      card.Init();
      card.node().SetAnchor({0.5F, 0.5F});
      card.node().SetTag(slot);
      grid().AddChild(card.GetRootNode(), kCardZ);
      card.node().Find<engine::Widget>("frame").OnTouch(
          [this, &card](const engine::Touch& touch) { OnCardTouch(card, touch); });
    }
    const std::string animation = "shake" + std::to_string(engine().random().Int(1, 4));
    auto& tracker = *shaking_trackers_.emplace_back(std::make_unique<ShakingSkeletonTracker>(
        services().skeleton_manager.GetNode("formation_shake", 1, true), animation));
    grid().AddChild(tracker.skeleton(), kShakeZ);
  }
  // The card under the finger is a separate one, a fifth larger and hung on the root, so the card
  // it stands for stays in the grid as the gap.
  moving_card_ = std::make_unique<Card>(context(), engine::Clone(card_template), Card::Source::formation);
  moving_card_->Init();
  moving_card_->node().SetAnchor({0.5F, 0.5F});
  moving_card_->node().SetScale(kMovingScale);
  moving_card_->node().SetVisible(false);
  root().AddChild(moving_card_->GetRootNode(), kShakeZ);
}

float MercenaryFormationPanel::RowTop() const {
  return (ShownSlots() > 4 * kPerRow ? kTallHeight : kViewHeight) - kTopGap;
}

// One locked slot is shown after the open ones: capacity 12 shows 13, while at 25 there is none
// left to unlock. With 4 * kPerRow open slots the locked one starts a fifth row, and RowTop goes
// from 536 to 650.
int MercenaryFormationPanel::ShownSlots() const {
  return formation_capacity_ < kSlots ? formation_capacity_ + 1 : kSlots;
}

// True sizes the viewport, false the content inside it. Adding kTopGap back gives 556 or 670; the
// overlay's clamp relies on the content being no shorter than 556.
void MercenaryFormationPanel::IntiScrollViewSize(bool set_content_size) {
  const float height = RowTop() + kTopGap;
  if (set_content_size) {
    grid().SetSize({kWidth, height});
  } else {
    grid().SetInnerSize({kWidth, height});
  }
}

// Positions are card centres. The other group waits one width to the right, out of the way. RowTop
// depends on formation_capacity_, so that must be set before this runs.
void MercenaryFormationPanel::ResetMercenarySubPanelPos() {
  const float top = RowTop();
  for (int slot = 1; slot <= kSlots; ++slot) {
    const engine::Vec2 at{
        kBeginX + kPitch * static_cast<float>(ColumnOf(slot) - 1),
        top - kPitch * static_cast<float>(RowOf(slot) - 1) - group()[slot - 1]->node().size().height / 2};
    positions_[slot - 1] = at;
    group()[slot - 1]->node().SetPosition(at);
    group()[slot - 1]->node().SetOpacity(255);
    other_group()[slot - 1]->node().SetPosition({at.x + kWidth, at.y});
  }
}

void MercenaryFormationPanel::SetArrangeNodeStatus() {
  for (const char* decoration : {"top_bg", "border_top", "formations"}) Find(decoration).SetVisible(!arranging_);
  preview_->GetRootNode()->SetVisible(!arranging_);
  Find("arrange_node").SetVisible(arranging_);
  choose_frame_->SetVisible(arranging_);
  if (arranging_) {
    // Every row shows, with the first one's top at 1035.
    IntiScrollViewSize(true);
    IntiScrollViewSize(false);
    const float height = RowTop() + kTopGap;
    // The grid's y plus its height comes to grid_y_ + 826 in either case: it rises by 270 at
    // height 556 and by 156 at 670. FindMovingPanelPos relies on this, as it looks for rows at
    // fixed heights.
    grid().SetPosition({grid().position().x, grid_y_ + 270 + kViewHeight - height});
    tip_running_ = false;
    Find("formations/formation_tip").SetOpacity(0);
    ResetChooseTracker();
  } else {
    grid().SetSize({kWidth, kViewHeight});
    IntiScrollViewSize(false);
    grid().SetPosition({grid().position().x, grid_y_});
    grid().ScrollToStart();
  }
  EnableSwipe(!arranging_);
  SetText("arrange_mercenary_pos_btn/arrange_text",
          i18n().Get(arranging_ ? "confirm" : "mercenary_adjust_formation"));
  ShakingMercenarySubPanels();
}

// Takes the formation and group as parameters because during a switch formation_id_ and cur_group_
// still name the old ones. With 3 members and a capacity of 10, slots 4 to 10 are empty, 11 is
// locked and is given a maze's name if one is found, and 12 to 25 are hidden.
void MercenaryFormationPanel::LoadFormationInfo(int formation_id, int group_index) {
  LoadMercenaryInfo(false, formation_id, group_index);
  Group& cards = groups_[group_index];
  const int members = static_cast<int>(mirrors().troop->GetFormationMercenaryList(formation_id).size());
  for (int slot = members + 1; slot <= kSlots; ++slot) {
    Card& card = *cards[slot - 1];
    card.node().SetVisible(true);
    card.node().SetScale(1);
    if (slot <= formation_capacity_) {
      card.Clear(true);
    } else if (slot == formation_capacity_ + 1) {
      std::optional<std::string> maze_name;
      if (const auto maze_id = client_constants::UNLOCAK_FOTMATION_CAPACITY_MAZE(formation_capacity_)) {
        if (const auto* maze = tables().adventure_maze_config.Find(*maze_id)) maze_name = maze->name;
      }
      card.UnLockPosition(true, maze_name);
    } else {
      card.Clear(false);
      card.node().SetVisible(false);
    }
  }
  cur_pos_ = last_pos_ = find_pos_ = 1;
  cur_id_ = cards[0]->mercenary_id();
  preview_->Show(cur_id_, formation_id);
  SetText("formations/formation_tip/desc", i18n().Format("mercenary_cur_formation_id", {formation_id}));
  UpdateTroopProperty(formation_id);
}

// Loading from the troop's list rebuilds the working order to match; otherwise the working order
// decides who stands where. One of another length could be read past its end or leave a member
// out, so the troop's list is used instead. Tags are set again each time, as a drag leaves cards
// in new slots with their old numbers.
void MercenaryFormationPanel::LoadMercenaryInfo(bool from_working_order, int formation_id, int group_index) {
  Troop& troop = *mirrors().troop;
  const Formation& members = troop.GetFormationMercenaryList(formation_id);
  cur_mercenary_num_ = static_cast<int>(members.size());
  std::vector<int>& order = temp_formations_.at(formation_id);
  if (order.size() != members.size()) from_working_order = false;
  if (!from_working_order) order.clear();
  Group& cards = groups_[group_index];
  for (int slot = 1; slot <= cur_mercenary_num_; ++slot) {
    Card& card = *cards[slot - 1];
    Mercenary record;
    if (from_working_order) {
      record = troop.GetMercenaryInfo(order[slot - 1]);
      shaking_trackers_[slot - 1]->Bind(positions_[slot - 1], &card);
    } else {
      record = members[slot - 1];
      order.push_back(record->instance_id);
    }
    if (record) {
      card.Load(record.get());
    } else {
      card.Clear(true);
    }
    card.node().SetTag(slot);
    card.node().SetScale(1);
    card.node().SetVisible(true);
  }
}

// Acts on cur_pos_. With 3 members and a capacity of 10, slot 3 is marked as chosen, slot 7 opens
// the picker and slot 11, being locked, does nothing. last_pos_ follows only a member, so after a
// tap on an empty slot it still names the last one chosen, which ShowEx returns to.
void MercenaryFormationPanel::ChooseMercenary() {
  if (cur_pos_ <= cur_mercenary_num_) {
    if (arranging_) {
      // The one frame passes between trackers, so the old one lets go before the new one takes it.
      if (cur_pos_ != last_pos_) shaking_trackers_[last_pos_ - 1]->RemoveSelectWidget();
      shaking_trackers_[cur_pos_ - 1]->BindSelectWidget(choose_frame_);
      choose_frame_->SetPosition(positions_[cur_pos_ - 1]);
      choose_frame_->SetVisible(true);
    } else {
      if (cur_pos_ != last_pos_) {
        Card& last = *group()[last_pos_ - 1];
        last.node().SetZ(kCardZ - 1);
        last_choose_tracker_->Bind("unchosen", positions_[last_pos_ - 1], &last);
      }
      Card& chosen = *group()[cur_pos_ - 1];
      chosen.node().SetZ(kCardZ + 1);
      cur_choose_tracker_->Bind("choose", positions_[cur_pos_ - 1], &chosen);
      preview_->Show(cur_id_, formation_id_);
      choose_frame_->SetVisible(false);
    }
    last_pos_ = cur_pos_;
  } else if (cur_pos_ <= formation_capacity_) {
    OpenPicker(0);
  }
}

void MercenaryFormationPanel::OpenPicker(int instance_id) const {
  OpenSubScene(screen::MercenaryChooseSubScene{client_constants::MERCENARY_CHOOSE_SHOW_MODE::formation, instance_id,
                                               cur_pos_, formation_id_});
}

// Reads cur_pos_ and last_pos_ in the group on screen, so on a switch it must run before
// LoadFormationInfo sets both to 1.
void MercenaryFormationPanel::ResetChooseTracker() {
  for (const int slot : {cur_pos_, last_pos_}) {
    if (slot >= 1 && slot <= kSlots) group()[slot - 1]->node().SetScale(1);
  }
  cur_choose_tracker_->skeleton()->SetVisible(false);
  last_choose_tracker_->skeleton()->SetVisible(false);
}

void MercenaryFormationPanel::UpdateTroopProperty(std::optional<int> formation_id) {
  Troop& troop = *mirrors().troop;
  // The troop keeps the properties of whichever formation it computed last, and growth outside the current
  // formation does not tell it to compute again: ask afresh for the one on screen.
  troop.SetPropertyFlag();
  const rules::Properties properties = troop.GetTroopProperty(formation_id.value_or(formation_id_));
  for (const rules::PROPERTY_TYPE type : rules::AllOf<rules::PROPERTY_TYPE>())
    SetText(std::string(rules::NameOf(type)) + "/value", std::to_string(properties[type]));
}

// Lies over the grid in normal mode. Vertical movement is applied to the content by hand, while
// CheckChangeFormation reads the same touch for a sideways swipe. A touch that begins while
// swap_pending_ is set does not arm, which keeps a second switch from starting before the first
// has changed groups.
void MercenaryFormationPanel::MakeSwipeOverlay() {
  swipe_overlay_ = engine::Make<QWidget>(engine(), grid().size());
  swipe_overlay_->SetAnchor(grid().anchor());
  swipe_overlay_->SetPosition(grid().position());
  root().AddChild(swipe_overlay_, grid().z() + 1);
  swipe_overlay_->onTouchBegan = [this](const engine::Touch& touch) {
    swipe_begin_ = touch.location;
    if (touch.location.y > kSwipeBottom && touch.location.y < kSwipeTop && !swap_pending_) {
      grid().SetDraggable(false);
      swipe_time_ = 0;
      swipe_armed_ = true;
    }
    return true;
  };
  swipe_overlay_->onTouchMoved = [this](const engine::Touch& touch) {
    // Content 670 tall in a viewport of 556 gives the range -114 to 0; at 556 both ends are 0 and
    // nothing scrolls.
    const float lowest = kViewHeight - grid().inner_size().height;
    const float y = std::clamp(grid().inner_position().y + touch.delta().y, lowest, 0.0F);
    grid().SetInnerPosition({grid().inner_position().x, y});
    scrolling_ = true;
    swipe_move_ = touch.location;
  };
  const auto ended = [this](const engine::Touch&) {
    swipe_time_ = 0;
    swipe_armed_ = false;
    SetBtnsTouchEnabled(true);
    swipe_move_.reset();
    scrolling_ = false;
  };
  swipe_overlay_->onTouchEnded = ended;
  swipe_overlay_->onTouchCancelled = ended;
}

void MercenaryFormationPanel::EnableSwipe(bool on) {
  // Off, it hears nothing more of a touch that it had claimed.
  swipe_overlay_->setEnableTouch(on);
}

// A touch counts if, within the window, it has gone more than 30 sideways and further sideways
// than up or down: (-42, 15) switches, (-25, 3) is too short and (40, 40) is not sideways enough.
// Disarming limits a touch to one switch.
void MercenaryFormationPanel::CheckChangeFormation(double elapsed) {
  if (!swipe_armed_ || !swipe_move_) return;
  swipe_time_ += elapsed;
  if (swipe_time_ >= kSwipeWindow) return;
  const float dx = swipe_move_->x - swipe_begin_.x;
  const float dy = std::abs(swipe_move_->y - swipe_begin_.y);
  if (std::abs(dx) <= kSwipeDistance || dy >= std::abs(dx)) return;
  swipe_armed_ = false;
  long_press_.Stop();
  const int next = GetNextFormationId(dx);
  if (next == formation_id_) return;
  ResetChooseTracker();
  // From here to the end of the slide, cur_pos_, cur_id_ and cur_mercenary_num_ belong to the
  // incoming formation, while group() still returns the outgoing cards.
  LoadFormationInfo(next, 1 - cur_group_);
  formation_id_ = next;
  mirrors().troop->SetClientFormationId(next);
  sliding_ = true;
  slide_time_ = 0;
  RestartTip();
  swap_pending_ = true;
  SetBtnsTouchEnabled(false);
}

// A swipe to the left goes forward and wraps: from the last formation, kCount % kCount + 1 is 1.
// offset_pos_ records the side the new cards enter from, and the slide reads only its sign.
int MercenaryFormationPanel::GetNextFormationId(float dx) {
  constexpr int kCount = rules::MAX_FORMATION_NUM;
  if (dx < 0) {
    offset_pos_ = kWidth;
    return formation_id_ % kCount + 1;
  }
  offset_pos_ = -kWidth;
  return formation_id_ == 1 ? kCount : formation_id_ - 1;
}

// Halfway through, Ease gives about 0.52: after a swipe to the left the outgoing cards stand about
// 335 left of home and the incoming ones 305 right of it. Once the time is up the groups change
// roles, which has to come before group() is used for the cards that slid in.
void MercenaryFormationPanel::ChangeFormationTransition(double elapsed) {
  FormationTipTransition(elapsed);
  if (!sliding_) return;
  slide_time_ += elapsed;
  if (slide_time_ <= kSlideSeconds) {
    const auto p = static_cast<float>(Ease(slide_time_ / kSlideSeconds));
    for (int slot = 1; slot <= kSlots; ++slot) {
      const float x = positions_[slot - 1].x;
      engine::Node& outgoing = group()[slot - 1]->node();
      engine::Node& incoming = other_group()[slot - 1]->node();
      outgoing.SetOpacity(255 * (1 - p));
      incoming.SetOpacity(255 * p);
      if (offset_pos_ < 0) {
        incoming.SetX(x - kWidth + kWidth * p);
        outgoing.SetX(x + kWidth * p);
      } else {
        incoming.SetX(x + kWidth - kWidth * p);
        outgoing.SetX(x - kWidth * p);
      }
    }
    cur_choose_tracker_->skeleton()->SetVisible(false);
    last_choose_tracker_->skeleton()->SetVisible(false);
    return;
  }
  sliding_ = false;
  if (!swap_pending_) return;
  cur_group_ = 1 - cur_group_;
  if (cur_pos_ <= cur_mercenary_num_)
    cur_choose_tracker_->Bind("choose", positions_[cur_pos_ - 1], group()[cur_pos_ - 1].get());
  SetMultiFormationImgsOpacity();
  Troop& troop = *mirrors().troop;
  troop.SetPropertyFlag();
  UpdateTroopProperty();
  troop.CalcTroopBP(formation_id_, true);
  grid().SetDraggable(true);
  SetBtnsTouchEnabled(true);
  // The last frame of the slide can stop just short of p = 1, so the cards are put exactly on
  // their places.
  for (int slot = 1; slot <= kSlots; ++slot) {
    group()[slot - 1]->node().SetPosition(positions_[slot - 1]);
    group()[slot - 1]->node().SetOpacity(255);
  }
  swap_pending_ = false;
}

void MercenaryFormationPanel::RestartTip() {
  tip_time_ = 0;
  tip_running_ = true;
}

// Fades in until 0.5 s, holds until 0.8 s and fades out until 1.3 s. At 1.05 s the fade out is
// halfway, where Ease gives about 0.52, so the opacity is about 121.
void MercenaryFormationPanel::FormationTipTransition(double elapsed) {
  if (!tip_running_) return;
  tip_time_ += elapsed;
  engine::Node& tip = Find("formations/formation_tip");
  if (tip_time_ <= kTipSeconds) {
    tip.SetOpacity(static_cast<float>(255 * Ease(tip_time_ / kTipSeconds)));
  } else if (tip_time_ <= kTipSeconds + kTipHold) {
  } else if (tip_time_ <= kTipSeconds + kTipFade) {
    tip.SetOpacity(static_cast<float>(255 * std::max(0.0, 1 - Ease((tip_time_ - kTipFade) / kTipSeconds))));
  } else {
    tip.SetOpacity(0);
    tip_running_ = false;
  }
}

void MercenaryFormationPanel::SetMultiFormationImgsOpacity() {
  for (int id = 1; id <= rules::MAX_FORMATION_NUM; ++id)
    Find("formations/formation" + std::to_string(id)).SetOpacity(id == formation_id_ ? 255 : kDimmed);
}

void MercenaryFormationPanel::UpdateFormationArrowImg(double elapsed) {
  arrow_phase_ += elapsed;
  if (arrow_phase_ > kArrowPeriod) arrow_phase_ = 0;
  const auto swing = static_cast<float>(kArrowSwing * std::sin(10 * arrow_phase_));
  Find("formations/arrow1").SetX(arrow_x_[0] + swing);
  Find("formations/arrow2").SetX(arrow_x_[1] - swing);
}

// Handlers are registered once, from Init, and ignore events while the editor is hidden; Show
// loads the formation afresh.
void MercenaryFormationPanel::RegisterEvent() {
  graphic().RegisterEvent([this](const event::UpdateExploringMerceanryPosition& change) {
    if (IsVisible()) OnPositionChanged(change);
  });
  graphic().RegisterEvent([this](const event::UpdateMercenaryInfo& update) {
    if (!IsVisible()) return;
    if (const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(update.instance_id))
      group()[cur_pos_ - 1]->Load(mercenary.get());
    UpdateTroopProperty();
  });
  graphic().RegisterEvent([this](const event::OpenArtifact&) {
    if (IsVisible()) UpdateTroopProperty();
  });
  const auto weapon_changed = [this] {
    if (!IsVisible()) return;
    UpdateTroopProperty();
    preview_->Show(cur_id_, formation_id_);
  };
  graphic().RegisterEvent([weapon_changed](const event::UpdateLeaderWeapon&) { weapon_changed(); });
  graphic().RegisterEvent([weapon_changed](const event::UpgradeLeaderWeaponLv&) { weapon_changed(); });
  graphic().RegisterEvent([this](const event::UpdateFormationPreviewSubPanel& update) {
    if (IsVisible()) preview_->Show(update.instance_id, update.formation_id);
  });
}

// The capacity comes before loading and layout, which both depend on it, and the positions before
// ChooseMercenary, which binds a tracker to them. SetArrangeNodeStatus, with arranging_ false,
// brings back the normal grid and turns the swipe on. In a formation without members slot 1 is
// empty, so if it is open the last step goes to the picker.
void MercenaryFormationPanel::Show(const screen::FormationSubScene& arguments) {
  mode_ = arguments.mode;
  arranging_ = false;
  Find("arrange_node").SetVisible(false);
  arrow_phase_ = 0;
  cur_group_ = 0;
  RestartTip();
  Find("formations/formation_tip").SetOpacity(255);
  swipe_armed_ = false;
  swipe_time_ = 0;
  formation_capacity_ = mirrors().troop->GetFormationCapacity();
  if (mode_ == Mode::multi) {
    formation_id_ = mirrors().troop->GetCurFormationId();
    SetMultiFormationImgsOpacity();
  } else {
    formation_id_ = 1;
  }
  Panel::Show();
  LoadFormationInfo(formation_id_, cur_group_);
  SetArrangeNodeStatus();
  ResetMercenarySubPanelPos();
  ChooseMercenary();
}

// A tap on an empty slot moves cur_pos_ there before the picker opens; going back to last_pos_
// restores the last chosen member. In arrange mode the choice is left as it stands and swiping
// stays off.
void MercenaryFormationPanel::ShowEx() {
  if (!arranging_) {
    cur_pos_ = last_pos_;
    cur_id_ = group()[cur_pos_ - 1]->mercenary_id();
    preview_->Show(cur_id_, formation_id_);
    if (cur_pos_ <= cur_mercenary_num_)
      cur_choose_tracker_->Bind("choose", positions_[cur_pos_ - 1], group()[cur_pos_ - 1].get());
    EnableSwipe(true);
  }
  Panel::Show();
}

// A swipe recognised in this frame starts its slide in the same one, as CheckChangeFormation runs
// before ChangeFormationTransition. The tip is advanced only in normal mode too, which is why
// entering arrange mode stops it outright.
void MercenaryFormationPanel::Update(double elapsed) {
  UpdateRestLock();
  UpdateFormationArrowImg(elapsed);
  if (!arranging_) {
    long_press_.Update(elapsed);
    CheckChangeFormation(elapsed);
    ChangeFormationTransition(elapsed);
    cur_choose_tracker_->Update();
    last_choose_tracker_->Update();
    return;
  }
  lift_wait_.Update(elapsed);
  UpdateSlotSearch(elapsed);
  if (shaking_) {
    for (int slot = 1; slot <= cur_mercenary_num_; ++slot) shaking_trackers_[slot - 1]->Update();
  }
}

void MercenaryFormationPanel::Hide(const std::string& next_name) {
  ResetChooseTracker();
  EnableSwipe(false);
  if (next_name != screen::MercenaryChooseSubScene::kName) mirrors().troop->ChangeFormation(formation_id_);
  Panel::Hide();
}

void MercenaryFormationPanel::Clear() {
  // The overlay exists only after Init, so the check lets this run without one.
  if (swipe_overlay_) swipe_overlay_->setEnableTouch(false);
  Panel::Clear();
}

}  // namespace game
