#pragma once

#include <map>
#include <memory>

#include "ui/panel.h"

namespace engine {
class Skeleton;
}

namespace game {

// All eleven of the leader's destiny weapons in a strip of tabs, the chosen one's story and skill above them, and
// the pane itself as the way to wear it. Every visit starts on the sixth weapon, the first tab.
class LeaderWeaponPanel : public Panel {
 public:
  explicit LeaderWeaponPanel(const ScreenContext& context);
  ~LeaderWeaponPanel() override;

  void Init() override;
  void Show();

 private:
  // One weapon's tab: its icon, a lock while it is not owned, and the mark of the one worn.
  class WeaponTab;

  void Select(int weapon_id);
  void UpdateWeaponInfo(int weapon_id);
  void UpdateSkill(int weapon_id);
  void UpdateModifyPosX();
  void OnEquipped(int weapon_id);

  std::map<int, std::unique_ptr<WeaponTab>> weapon_sub_panels_;
  int cur_weapon_id_ = 0;
  int cur_equip_weapon_id_ = 0;
  std::shared_ptr<engine::Skeleton> equip_effect_;
};

}  // namespace game
