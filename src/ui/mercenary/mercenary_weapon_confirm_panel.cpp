/*
 * Asks once more before a forge at a low chance. Confirming sends DoForge, which the weapon box
 * answers with the request, and the player's tick is kept in SHOW_FORGE_NOTIFY for the next press
 * of its forge button.
 */
#include "ui/mercenary/mercenary_weapon_confirm_panel.h"

#include "ui/common/panel_util.h"

namespace game {

void MercenaryWeaponConfirmPanel::Init() {
  SetName(std::string(screen::MercenaryWeaponConfirmPanel::kName));
  LoadLayout("ui/weapon_confirm_panel.xml");
  SetText("box/title/name", i18n().Get("weapon_confirm_panel_title_name"));
  SetText("box/desc", i18n().Get("weapon_confirm_panel_desc"));
  SetText("close2_btn", i18n().Get("weapon_confirm_panel_close2_btn_text"));
  SetText("confirm_btn", i18n().Get("weapon_confirm_panel_confirm_btn_text"));
  SetText("toggle_btn/txt", i18n().Get("weapon_confirm_panel_txt"));
  OnClick("toggle_btn", [this] {
    bool& notify = services().process.SHOW_FORGE_NOTIFY;
    notify = !notify;
    // Tick and flag are opposites: with the tick set the flag is false, and the weapon box forges
    // without asking.
    Find("toggle_btn/tick").SetVisible(!notify);
  });
  OnClick("confirm_btn", [this] {
    graphic().DispatchEvent(event::DoForge{});
    Close();
  });
  // Closing forges nothing and leaves the tick as it is.
  for (const char* close : {"close1_btn", "close2_btn"})
    panel_util::RegisterCloseMsgbox(context(), Find(close), OwnName());
  Hide();
}

void MercenaryWeaponConfirmPanel::Show() {
  Panel::Show();
  Find("toggle_btn/tick").SetVisible(true);
  services().process.SHOW_FORGE_NOTIFY = false;
}

}  // namespace game
