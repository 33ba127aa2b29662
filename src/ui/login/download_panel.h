#pragma once

#include "ui/panel.h"

namespace game {

// The hot update's progress: the installed version in the corner, and while files come, a bar with
// its percentage and a turning crystal.
class DownloadPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show();
  void ShowDownload(const std::string& version);
  void UpdateDownloadProgress(double percent);
  void UpdatePercentIcon(double seconds);

 private:
  float angle_ = 0;
};

}  // namespace game
