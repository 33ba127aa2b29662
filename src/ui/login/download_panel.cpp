#include "ui/login/download_panel.h"

#include <cmath>

#include "engine/widget/loading_bar.h"

namespace game {

void DownloadPanel::Init() {
  LoadLayout("ui/download_panel.xml");
  SetText("desc", i18n().Get("download_tip"));
  angle_ = 0;
}

void DownloadPanel::Show() {
  SetText("version", "Version" + services().configuration.GetVersion());
  Find("update").SetVisible(false);
  angle_ = 0;
  UpdateDownloadProgress(0);
  Panel::Show();
}

// The version is not shown: a player cares that it comes, not what it is called.
void DownloadPanel::ShowDownload(const std::string& /*version*/) {
  Find("update").SetVisible(true);
  SetText("next_version", "");
}

void DownloadPanel::UpdateDownloadProgress(double percent) {
  Find<engine::LoadingBar>("lbar").SetPercent(percent);
  SetText("percent", std::to_string(static_cast<int>(std::floor(percent))) + "%");
}

void DownloadPanel::UpdatePercentIcon(double seconds) {
  if (!root().visible()) return;
  angle_ += 180 * static_cast<float>(seconds);
  Find("percent_icon").SetRotation(angle_);
}

}  // namespace game
