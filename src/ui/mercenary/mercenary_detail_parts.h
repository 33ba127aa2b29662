#pragma once

#include "ui/mercenary/mercenary_detail_panel.h"

namespace game {

// What an owned mercenary has grown: level, battle points, wake-up, weapon, force and artifact. The leader shows
// its destiny level in the weapon's place, and has no force or artifact.
class MercenaryDetailPanel::InfoSubPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void LoadMercenaryInfo(const MercenaryInfo& mercenary);
  void LoadLeaderInfo(const MercenaryInfo& mercenary, const rules::MercenaryRow& row);

 private:
  void LoadCommon(const MercenaryInfo& mercenary);
  void ShowForceRows(bool shown);
};

// Asks whether to bring a mercenary back from the library's soul crystals, for soul chips.
class MercenaryDetailPanel::RecallSubPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show(const rules::MercenaryRow& row);
};

}  // namespace game
