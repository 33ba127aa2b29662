/*
 * Draws the state of weapon forging and passes a tap on the forge button to the destiny weapon
 * mirror. Show redraws everything from that mirror: the level, the sockets, the weapon to wake
 * next, the rates before and after, and the price. The panel keeps no copy of the level, so an
 * upgrade event simply runs Show again while it is open. Init must come first, as it loads the
 * layout and makes the cost icons.
 */
#include "ui/destiny/destiny_forge_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "logic/destiny_weapon.h"
#include "rules/config_manager.h"
#include "rules/growth.h"
#include "rules/tables/growth.h"
#include "ui/common/icon_template.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

// The weapons that a forge can wake; the eleventh is earned by the tenth forge and has no socket.
constexpr int kSlots = rules::MAX_DESTINY_WEAPON_LV;
constexpr float kCostY = 391;
constexpr char kForgedPoint[] = "uinew/icon_mercenarylist_weaponbox_leadrole_point2.png";
constexpr char kEmptyPoint[] = "uinew/icon_mercenarylist_weaponbox_leadrole_point1.png";
constexpr uint32_t kSlotNameColor = 0x9E966E;
constexpr uint32_t kForgedNameColor = 0xFFFFFF;

// The layout path of a socket, such as "info/weapon3" for weapon 3; sockets go by weapon id, not
// by the order of ownership.
std::string Slot(int weapon_id) { return "info/weapon" + std::to_string(weapon_id); }

}  // namespace

void DestinyForgePanel::Init() {
  LoadLayout("ui/destiny_forge_panel.xml");
  auto& title = Find<engine::Text>("title_text");
  title.SetString(i18n().Get("destiny_forge_panel_title"));
  title.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(5)));
  SetText("confirm_forge_btn", i18n().Get("destiny_confirm_forge_btn"));
  SetText("more_destiny_btn", i18n().Get("more_destiny_btn"));
  SetText("info/forge_lv_desc", i18n().Get("forge_lv_desc"));
  SetText("info/upgrade_level_node/prompt", i18n().Get("destiny_lack_weapon"));
  SetText("info/upgrade_level_node/prompt4", i18n().Get("destiny_force_panel_prompt4_text"));
  SetText("cost/title", i18n().Get("destiny_cost_title_text"));
  SetText("max_level_prompt", i18n().Get("destiny_max_level_prompt_text"));
  for (int id = 1; id <= kSlots; ++id)
    SetText(Slot(id) + "/desc", i18n().Get("destiny_weapon_name_" + std::to_string(id)));

  cost_icons_ = panel_util::MakeCostIcons(context(), Find("cost"), rules::MAX_DESTINY_FORGE_COST_RESOURCE_TYPE);
  // A starting place only: LoadCostResourceInfo centres the icons anew, except when there are more
  // costs than icons, where it lays out nothing.
  for (const auto& icon : cost_icons_) icon->SetPosition(320, kCostY);

  OnClick("confirm_forge_btn", [this] { mirrors().destiny_weapon->ForgeWeapon(); });
  OnClick("more_destiny_btn", [this] { OpenPanel(screen::DestinyWeaponListPanel{}); });
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), ScreenName::Of<screen::DestinyForgePanel>());
  graphic().RegisterEvent([this](const event::UpgradeLeaderWeaponLv&) {
    if (IsVisible()) Show();
  });
}

void DestinyForgePanel::Show() {
  Panel::Show();
  const DestinyWeapon& destiny = *mirrors().destiny_weapon;
  const int level = destiny.GetWeaponLevel();
  const int owned = destiny.GetWeaponNum();
  SetText("info/forge_lv", "Lv" + std::to_string(level) + "/" + std::to_string(rules::MAX_DESTINY_WEAPON_LV));
  ShowSlots(level);

  auto& next = Find("info/upgrade_level_node");
  // With no owned weapon left to wake, the area says so in place of the weapon.
  next.Find("prompt").SetVisible(owned <= level);
  next.Find("weapon_lock").SetVisible(owned <= level);
  auto& forge = Find<engine::Button>("confirm_forge_btn");
  const bool top = level >= rules::MAX_DESTINY_WEAPON_LV;
  next.SetVisible(!top);
  Find("max_level_prompt").SetVisible(top);
  Find("max_level_badge").SetVisible(top);
  // Only the top level disables the button. Without a weapon to wake it still takes the tap, and
  // ForgeWeapon gets the request.
  forge.SetTouchEnabled(!top);
  forge.SetColor(panel_util::BlendTint(!top));
  // The top level has no next one, so this returns before level + 1 is looked up.
  if (top) {
    for (const auto& icon : cost_icons_) icon->Hide();
    return;
  }
  const auto rate = [&](int at_level) {
    return std::to_string(rules::DestinyForgeOf(tables(), at_level).bp_factor) + "%";
  };
  SetText("info/upgrade_level_node/add_bp_rate", rate(level));
  SetText("info/upgrade_level_node/next_add_bp_rate", rate(level + 1));
  // The price stands in the row of the present level: a forge from 3 to 4 shows the rates of
  // levels 3 and 4 and the price of level 3.
  panel_util::LoadCostResourceInfo(rules::DestinyForgeOf(tables(), level).price, cost_icons_, kCostY);
}

void DestinyForgePanel::ShowSlots(int level) {
  // Everything goes back to the empty look first, because the widgets keep what the last call set:
  // a socket enlarged as the next one would otherwise stay at scale 2 once forged.
  for (int id = 1; id <= kSlots; ++id) {
    auto& name = Find<engine::Text>(Slot(id) + "/desc");
    name.SetTextColor(engine::Color::Rgb(kSlotNameColor));
    auto& point = Find<engine::Image>(Slot(id) + "/icon");
    point.SetPicture(kEmptyPoint);
    point.SetScale(1);
  }
  auto& next = Find("info/upgrade_level_node");
  next.Find("weapon_name").SetVisible(false);
  next.Find("weapon_icon").SetVisible(false);
  const std::vector<int>& owned = mirrors().destiny_weapon->GetWeaponIds();
  // Weapons wake in the order of the owned list: with ids 4, 7, 1 and level 2, sockets 4 and 7 are
  // lit and socket 1 is enlarged as the next. Later ones keep the empty look.
  for (int place = 1; place <= std::ssize(owned); ++place) {
    const int id = owned[place - 1];
    // An id without a socket is not drawn, but it still counts as a place.
    if (id < 1 || id > kSlots) continue;
    auto& point = Find<engine::Image>(Slot(id) + "/icon");
    if (place <= level) {
      Find<engine::Text>(Slot(id) + "/desc").SetTextColor(engine::Color::Rgb(kForgedNameColor));
      point.SetPicture(kForgedPoint);
    } else if (place == level + 1) {
      // The one that the next forge wakes.
      point.SetScale(2);
      const rules::DestinySkillRow* row = tables().destiny_skill_config.Find(id);
      auto& name = next.Find<engine::Text>("weapon_name");
      name.SetString(row ? row->name : "");
      name.SetVisible(true);
      auto& icon = next.Find<engine::Image>("weapon_icon");
      icon.SetPicture(client_constants::DESTINY_WEAPON_IMG + std::to_string(id) + ".png");
      icon.SetVisible(true);
    }
  }
}

}  // namespace game
