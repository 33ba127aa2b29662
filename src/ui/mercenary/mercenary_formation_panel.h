#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/press.h"
#include "logic/troop_events.h"
#include "rules/constants.h"
#include "ui/common/mercenary_screens.h"
#include "ui/mercenary/formation_trackers.h"
#include "ui/mercenary/mercenary_preview_panel.h"
#include "ui/mercenary/mercenary_template_panel.h"
#include "ui/panel.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

namespace game {

class QWidget;

// The formation editor: one of the four formations at a time as a grid of up to 25 slots under the chosen member's
// summary, with the troop's four properties below. A sideways swipe slides to the next formation, a tap on an empty
// slot opens the picker, and holding a member opens its page. In arrange mode the members wobble: one held for a
// moment lifts and is dragged to another slot, which takes it out of the working order and puts it back there; the
// new order goes to the server when arrange mode is left, and the chosen member can be rested or replaced. The
// formation on screen becomes the current one when the editor is left for anything but the picker.
//
// Grid, slots and switching are in this file's .cpp; touches, arranging and the server's confirmations in
// mercenary_formation_arranging.cpp.
class MercenaryFormationPanel : public Panel {
 public:
  using Mode = client_constants::FORMATION_PANEL_MODE;
  using Card = MercenaryTemplatePanel;
  static constexpr int kSlots = 25;

  using Panel::Hide;
  using Panel::Panel;

  void Init() override;
  void Show(const screen::FormationSubScene& arguments);
  // Back from the picker or another screen opened over it: nothing is loaded again.
  void ShowEx();
  void Update(double elapsed) override;
  // `next_name` is the sub-scene that follows.
  void Hide(const std::string& next_name);
  void Clear() override;

  int formation_id() const { return formation_id_; }
  bool arranging() const { return arranging_; }
  int cur_mercenary_pos() const { return cur_pos_; }
  int cur_mercenary_id() const { return cur_id_; }
  // The order that arranging builds up, one instance id a member slot.
  const std::vector<int>& working_order() const { return temp_formations_.at(formation_id_); }
  // The card that stands on a slot now, from 1.
  const Card& card_at(int slot) const { return *group().at(slot - 1); }

 private:
  using Group = std::vector<std::unique_ptr<Card>>;

  Group& group() { return groups_[cur_group_]; }
  const Group& group() const { return groups_[cur_group_]; }
  Group& other_group() { return groups_[1 - cur_group_]; }
  engine::ScrollView& grid() const { return *grid_; }
  // Of row 1's top edge in the grid's content.
  float RowTop() const;
  int ShownSlots() const;

  // The grid, the slots and switching.
  void MakeCards();
  void IntiScrollViewSize(bool set_content_size);
  void ResetMercenarySubPanelPos();
  void SetArrangeNodeStatus();
  void LoadFormationInfo(int formation_id, int group_index);
  void LoadMercenaryInfo(bool from_working_order, int formation_id, int group_index);
  void ChooseMercenary();
  void OpenPicker(int instance_id) const;
  void ResetChooseTracker();
  void UpdateTroopProperty(std::optional<int> formation_id = std::nullopt);
  void MakeSwipeOverlay();
  // The overlay hears touches exactly while the editor shows in normal mode.
  void EnableSwipe(bool on);
  void CheckChangeFormation(double elapsed);
  int GetNextFormationId(float dx);
  void ChangeFormationTransition(double elapsed);
  void FormationTipTransition(double elapsed);
  void RestartTip();
  void SetMultiFormationImgsOpacity();
  void UpdateFormationArrowImg(double elapsed);
  void RegisterEvent();

  // Touches, arranging, resting and replacing.
  void RegisterWidgetEvent();
  void OnCardTouch(const Card& card, const engine::Touch& touch);
  void CancelViewMercenaryEvent();
  void SetBtnsTouchEnabled(bool enabled);
  void EnterDetailPanel();
  void Lift();
  void StartDragMercenarySubPanel(engine::Vec2 point);
  void UpdateSlotSearch(double elapsed);
  void FindMovingPanelPos();
  void ResetPosAfterDrag(int found);
  void FindMovingPanelEndPos();
  void ShakingMercenarySubPanels();
  bool CheckMercenaryPosIsChanged() const;
  int GetPosInTempIdList(int instance_id) const;
  void OnArrangeToggle();
  void OnBack();
  void OnRest();
  void OnPositionChanged(const event::UpdateExploringMerceanryPosition& change);
  void UpdateRestLock();

  Mode mode_ = Mode::multi;
  int formation_id_ = 1;
  int formation_capacity_ = 0;
  std::array<Group, 2> groups_;
  int cur_group_ = 0;
  std::array<engine::Vec2, kSlots> positions_{};
  int cur_mercenary_num_ = 0;
  std::array<std::vector<int>, rules::MAX_FORMATION_NUM + 1> temp_formations_;
  int cur_pos_ = 1;
  int cur_id_ = 0;
  int last_pos_ = 1;
  int find_pos_ = 1;
  int last_find_pos_ = 1;

  std::unique_ptr<MercenaryPreviewPanel> preview_;
  engine::ScrollView* grid_ = nullptr;
  float grid_y_ = 0;
  engine::Node* choose_frame_ = nullptr;
  std::array<float, 2> arrow_x_{};
  std::unique_ptr<ChooseSkeletonTracker> cur_choose_tracker_;
  std::unique_ptr<ChooseSkeletonTracker> last_choose_tracker_;
  std::vector<std::unique_ptr<ShakingSkeletonTracker>> shaking_trackers_;
  std::unique_ptr<Card> moving_card_;
  std::shared_ptr<QWidget> swipe_overlay_;
  std::shared_ptr<engine::Dispatcher> dispatcher_;

  // The swipe over the grid.
  engine::Vec2 swipe_begin_{0, 0};
  std::optional<engine::Vec2> swipe_move_;
  bool swipe_armed_ = false;
  double swipe_time_ = 0;
  // The slide to the next formation, and the tip that names it.
  bool sliding_ = false;
  double slide_time_ = 0;
  float offset_pos_ = 0;
  bool swap_pending_ = false;
  bool tip_running_ = false;
  double tip_time_ = 0;
  double arrow_phase_ = 0;

  bool arranging_ = false;
  bool shaking_ = false;
  Card* choose_sub_panel_ = nullptr;
  engine::Vec2 touch_start_{0, 0};
  bool scrolling_ = false;
  LongPress long_press_{[this] { EnterDetailPanel(); }};
  // A member held this long in arrange mode lifts, however the finger wanders meanwhile; reaching the time is
  // enough.
  LongPress lift_wait_{
      [this] { Lift(); },
      PressShape{.seconds = 0.2, .at_least = true, .tolerance = std::numeric_limits<float>::infinity()}};
  bool lifted_ = false;
  bool search_armed_ = false;
  double search_time_ = 0;
  // Taken by an accepted rest, and freed by the frame once half a second of server time has passed.
  bool rest_locked_ = false;
  double last_touch_end_time_ = 0;
};

}  // namespace game
