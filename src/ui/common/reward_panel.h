#pragma once

#include <deque>
#include <vector>

#include "logic/reward.h"
#include "logic/troop.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

class NewMercenarysPanel;

namespace event {

// The mercenary growth screens refresh when the player has been shown what they gained.
struct UpdateLevelupPanelState {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_levelup_panel_state;

  int state = 2;
};

struct UpdateWeaponPanelState {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_weapon_panel_state;
};

}  // namespace event

// Shows what the player has just received. Every request queues a copy of the current reward list; the lists are
// presented oldest first, each as its special rewards one box at a time (the last first), then its items and
// resources, six to a box, then its new mercenaries. When none is left it asks to be hidden.
class RewardPanel : public Panel {
 public:
  static constexpr int MAX_ITEM_NUM = 6;

  explicit RewardPanel(const ScreenContext& context);
  ~RewardPanel() override;

  void Init() override;
  void Show();
  void Update(double elapsed) override;

  // The presentations of the list being shown.
  const std::vector<RewardInfo>& special_info() const { return special_info_; }
  const NewMercenarysPanel& reveal() const { return *new_mercenarys_panel_; }

 private:
  void NextList();
  void NextPresentation();
  void ShowSpecial(const RewardInfo& reward);
  // Fills the item box with the next six; answers whether there were any.
  bool ShowItemPage();
  void ItemBoxDone();
  void ShowReveal();

  std::deque<RewardList> reward_info_queue_;
  // Where the list being shown came from; the reveal offers a door again only after that door's own recruit.
  rules::REWARD_SOURCE source_ = {};
  std::vector<RewardInfo> special_info_;
  int special_left_ = 0;
  std::vector<RewardInfo> items_;
  int items_shown_ = 0;
  std::vector<Mercenary> new_mercenary_list_;
  std::unique_ptr<NewMercenarysPanel> new_mercenarys_panel_;
  std::vector<std::unique_ptr<IconTemplateWithTextPanel>> icons_;
  std::shared_ptr<engine::Node> item_box_;
  std::shared_ptr<engine::Node> special_box_;
};

}  // namespace game
