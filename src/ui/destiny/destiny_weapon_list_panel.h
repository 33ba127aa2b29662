#pragma once

#include <map>
#include <memory>

#include "ui/panel.h"

namespace game {

// Every destiny weapon with its name, skill and whether it is owned or worn; a tap on an owned row wears it, and
// the highlight follows the server's answer.
class DestinyWeaponListPanel : public Panel {
 public:
  explicit DestinyWeaponListPanel(const ScreenContext& context);
  ~DestinyWeaponListPanel() override;

  void Init() override;
  void Show();

 private:
  class WeaponRow;

  void OnEquipped(int weapon_id);

  std::map<int, std::unique_ptr<WeaponRow>> rows_;
  int cur_equiped_weapon_id_ = 0;
};

}  // namespace game
