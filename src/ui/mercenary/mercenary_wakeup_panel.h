#pragma once

#include <memory>

#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"
#include "ui/panel.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// The box in which one mercenary is woken up or forced. The wake-up tab compares its marks and battle points now
// and after the next wake-up, with that wake-up's price; a wake-up that the server grants fills a bar for 100
// frames before the tab is drawn again. The force tab shows the force level as five bars, what it adds and what
// full force brings. The leader, and a kind that cannot be forced, have the wake-up tab alone. The box checks
// nothing: the troop does, and prompts.
class MercenaryWakeupPanel : public Panel {
 public:
  explicit MercenaryWakeupPanel(const ScreenContext& context);
  ~MercenaryWakeupPanel() override;

  void Init() override;
  void Show(const screen::MercenaryWakeupPanel& arguments);
  void UpdateTabStatus(bool is_select_wakeup);
  void Update(double elapsed) override;

  int mercenary_id() const { return mercenary_id_; }
  bool animating() const;

 private:
  class WakeupSubPanel;
  class ForceLvSubPanel;

  void RegisterWidgetEvent();
  void RegisterEvent();
  void Confirm();

  int mercenary_id_ = 0;
  std::unique_ptr<WakeupSubPanel> wakeup_;
  std::unique_ptr<ForceLvSubPanel> force_;
  engine::Button* confirm_ = nullptr;
  std::unique_ptr<panel_util::TabPair> tabs_;
};

}  // namespace game
