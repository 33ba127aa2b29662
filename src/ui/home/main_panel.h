#pragma once

#include <array>
#include <set>
#include <string>

#include "ui/panel.h"

namespace game {

// The home screen's buttons, with the dots that say where something waits.
class MainPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show();

 private:
  void RegisterWidgetEvent();
  void RegisterEvent();
  void SetDot(const std::string& button, bool on);
  // A dot that only a shown panel draws; one that waits is drawn at the next `Show`.
  void SetDotIfShown(const std::string& button, bool on);
  bool IsDotShown(const std::string& button) { return Find(button + "/remind_icon").visible(); }
  // The five reminders whose union is the home tab's dot: 1 achievement, 2 invitation, 3 board, 4 carnival,
  // 5 check-in. A slot that turns false while another is true leaves the tab's dot alone.
  void UpdateRemindList(int slot, bool flag);
  bool CanCheckIn() const;

  std::array<bool, 5> remind_list_{};
};

}  // namespace game
