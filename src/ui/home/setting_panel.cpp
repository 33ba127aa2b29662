/*
 * Sets up the settings menu for the current channel and region, and handles its switches. Toggles
 * act on the audio at once and are copied into the configuration, but the file is saved only when
 * Hide finds need_save_config_ set. Logging out and binding go to the platform or to the game's
 * own login, depending on the channel.
 */
#include "ui/home/setting_panel.h"

#include <utility>

#include "logic/login.h"
#include "ui/home/account_bind_panel.h"
#include "ui/home/language_select.h"

namespace game {

void SettingPanel::Init() {
  LoadLayout("ui/menu_panel.xml");
  ShowSwitches();
  SetText("version_text", "Version " + services().configuration.GetVersion());

  const System& system = services().system;
  const bool is_guest = mirrors().login->IsGuestMode();
  const bool offers_languages = !system.isTaiwan() && !system.isTaiwanNew() && system.getApiVersion() != 1;
  engine::Widget& bind = Find("bind_btn");
  Find("developer_btn").SetVisible(offers_languages);
  bind.SetVisible(is_guest || services().platform_manager.GetChannelInfo().has_user_center);
  SetText("bind_btn/text", i18n().Get(is_guest ? "account_bind_btn1" : "account_bind_btn2"));
  constexpr float kIntoTheLanguagesPlace = 170;
  // Without the language button, the bind button moves 170 points left to fill the gap.
  if (!offers_languages) bind.SetX(bind.position().x - kIntoTheLanguagesPlace);

  OnClick("music_btn", [this] { ToggleMusic(); });
  OnClick("music_effect_btn", [this] { ToggleEffects(); });
  OnClick("logout_btn", [this] { LogOut(); });
  // Despite its name, this button opens the language list, which is why its visibility follows
  // offers_languages.
  OnClick("developer_btn", [this] { OpenPanel(screen::LanguageSelect{}); });
  OnClick("bind_btn", [this] { Bind(); });
  OnClick("close_btn", [this] { Close(); });
}

void SettingPanel::Hide() {
  // Reads and clears the flag in one step, so any number of toggles costs one save and an
  // unchanged menu costs none.
  if (std::exchange(need_save_config_, false)) services().configuration.Save();
  Panel::Hide();
}

// Widget names and text keys are built from the stem: a muted "music" shows music_btn/off_icon and
// the text setting_panel_music_text_off.
void SettingPanel::ShowSwitches() {
  const auto show = [this](const std::string& stem, bool muted) {
    Find(stem + "_btn/off_icon").SetVisible(muted);
    SetText(stem + "_text", i18n().Get("setting_panel_" + stem + (muted ? "_text_off" : "_text_on")));
  };
  show("music", audio().GetMusicMute());
  show("music_effect", audio().GetEffectMute());
}

void SettingPanel::ToggleMusic() {
  audio().SetMusicMute(!audio().GetMusicMute(), true);
  // Stores what the audio reports after the change, so the configuration cannot differ from the
  // state in force.
  services().configuration.SetMusicMute(audio().GetMusicMute());
  need_save_config_ = true;
  ShowSwitches();
}

void SettingPanel::ToggleEffects() {
  audio().SetEffectMute(!audio().GetEffectMute(), true);
  services().configuration.SetEffectMute(audio().GetEffectMute());
  need_save_config_ = true;
  ShowSwitches();
}

void SettingPanel::LogOut() {
  if (services().platform_manager.GetChannelInfo().has_signout) {
    services().platform_sdk.signOut();
  } else {
    mirrors().login->StartLogout();
  }
}

void SettingPanel::Bind() {
  // The channel's user center comes first, even for a guest.
  if (services().platform_manager.GetChannelInfo().has_user_center)
    return services().platform_manager.ShowUserCenter();
  // The button was set up in Init, so guest mode is checked again at the press.
  if (!mirrors().login->IsGuestMode()) return;
  Close();
  OpenPanel(screen::AccountBindPanel{});
}

}  // namespace game
