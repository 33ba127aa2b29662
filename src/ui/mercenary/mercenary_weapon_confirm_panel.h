#pragma once

#include "ui/common/mercenary_screens.h"
#include "ui/panel.h"

namespace game {

namespace event {

// The player forges after all, at the chance that the weapon box shows.
struct DoForge {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::do_forge;
};

}  // namespace event

// Stands between the forge button and the request while the chance is low. Each time it opens its tick is set,
// which means that it will not ask again in this run; untick it, and it asks at the next low chance.
class MercenaryWeaponConfirmPanel : public Panel {
 public:
  explicit MercenaryWeaponConfirmPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();
  bool GetForgeNotify() const { return services().process.SHOW_FORGE_NOTIFY; }
};

}  // namespace game
