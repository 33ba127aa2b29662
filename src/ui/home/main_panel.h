#pragma once

#include <memory>
#include <set>
#include <string>

#include "ui/panel.h"

namespace engine {
class Skeleton;
}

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
  // A dot that also counts toward the home tab's.
  void Remind(const std::string& button, bool on);
  bool CanCheckIn() const;
  // "newtip" while a letter waits unread, else "normal"; in the colours of the hour.
  void ShowMailbox(const std::string& state);

  std::set<std::string> reminders_;
  std::shared_ptr<engine::Skeleton> mailbox_;
};

}  // namespace game
