#pragma once

#include "logic/vip.h"
#include "ui/panel.h"

namespace game {

namespace screen {
struct VipPanel {
  static constexpr std::string_view kName = "vip_panel";
};
}  // namespace screen

// The adventurer pass: the diamonds bought towards it, the days left or that none is held, what it brings, the
// button for the day's reward, and the way to the packs of diamonds.
class VipPanel : public Panel {
 public:
  explicit VipPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Show();
  void Update(double elapsed) override;

 private:
  void ShowProgress();
  void ShowDays();

  rules::VIP_TYPE cur_vip_type_ = rules::VIP_TYPE::adventure;
};

}  // namespace game
