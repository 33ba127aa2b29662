#pragma once

#include "ui/panel.h"

namespace game {

namespace screen {
struct SettingPanel {
  static constexpr std::string_view kName = "setting_panel";
};
}  // namespace screen

// Music, sound, language, account binding and logging out.
class SettingPanel : public Panel {
 public:
  explicit SettingPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}

  void Init() override;
  void Hide() override;

 private:
  void ShowSwitches();
  void ToggleMusic();
  void ToggleEffects();
  void LogOut();
  void Bind();

  bool need_save_config_ = false;
};

}  // namespace game
