/*
 * Runs a strip of weapon tabs over one shared information pane. Two ids carry the state:
 * cur_weapon_id_ is the tab that is lit and cur_equip_weapon_id_ the weapon last known as worn,
 * and they often differ. Select moves the first and refills the pane, while a tap on the pane asks
 * the mirror to wear the lit weapon. The UpdateLeaderWeapon event then leads to OnEquipped, which
 * repaints the pane and the two tabs concerned and plays the effect. Init must come before Show,
 * which selects a tab that Init has made.
 */
#include "ui/destiny/leader_weapon_panel.h"

#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/destiny_weapon.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "ui/common/panel_util.h"
#include "util/skeleton_manager.h"

namespace game {
namespace {

// Left to right: the weapons of the mazes, those of the achievements, and the one that the ten forges earn.
constexpr int kTabOrder[] = {6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 11};
// This compares the number of entries alone. The ids must also be distinct and run from 1 to the
// maximum, because the tabs are keyed by them and Show looks for the worn weapon in that range.
static_assert(std::size(kTabOrder) == rules::MAX_DESTINY_WEAPON_ID);

constexpr uint32_t kStatusColor = 0x231E0C;
constexpr uint32_t kEquippedColor = 0xB8EC4A;
constexpr uint32_t kOutlineColor = 0x1B1622;
// The ornaments, anchored at their inner edges, stand this far outside the ends of the status, whose width
// follows its wording.
constexpr float kModifyGap = 20;
// The middle of an area of 640 by 1136.
constexpr engine::Vec2 kScreenCentre{320, 568};
constexpr int kEffectZ = 300;

std::string IconOf(int weapon_id) {
  return client_constants::DESTINY_WEAPON_IMG + std::to_string(weapon_id) + ".png";
}

}  // namespace

class LeaderWeaponPanel::WeaponTab : public Panel {
 public:
  WeaponTab(const ScreenContext& context, engine::Node& node, int id) : Panel(context, node), id_(id) {}

  void Init() override {
    root().SetTag(id_);
    root().SetCascadeColor(true);
    Find<engine::Image>("icon").SetPicture(IconOf(id_));
  }
  // Refreshes the lock and the mark and leaves the tint to Selected, so OnEquipped can call it
  // without changing which tab looks lit.
  void Show() {
    const DestinyWeapon& destiny = *mirrors().destiny_weapon;
    Find("lock").SetVisible(!destiny.IsWeaponActived(id_));
    Find("equiped_icon").SetVisible(destiny.IsWeaponEquipped(id_));
  }
  void Selected(bool is_selected) { root().SetColor(panel_util::BlendTint(is_selected)); }
  // The cast is to a reference, so a tab node in the layout that is not a Widget throws
  // std::bad_cast here.
  engine::Widget& button() const { return dynamic_cast<engine::Widget&>(root()); }

 private:
  int id_;
};

LeaderWeaponPanel::LeaderWeaponPanel(const ScreenContext& context) : Panel(context) {}
// Stands here because the map's unique_ptrs need WeaponTab to be complete when they are destroyed.
LeaderWeaponPanel::~LeaderWeaponPanel() = default;

void LeaderWeaponPanel::Init() {
  LoadLayout("ui/leader_weapon_panel.xml");
  auto& list = Find<engine::ListView>("weapon_tab/list_view");
  engine::Node& pattern = Find("weapon_tab/list_view/weapon_template");
  for (const int id : kTabOrder) {
    // The layout's own tab is the first one's, and the rest are its copies, in the strip's order.
    std::shared_ptr<engine::Node> node = id == kTabOrder[0] ? engine::Share(pattern) : engine::Clone(pattern);
    node->SetName("weapon" + std::to_string(id));
    // The layout's own tab already sits in the list, so just the copies are added.
    if (id != kTabOrder[0]) list.AddChild(node);
    auto tab = std::make_unique<WeaponTab>(context(), *node, id);
    tab->Init();
    OnClick(tab->button(), [this, id] { Select(id); });
    weapon_sub_panels_[id] = std::move(tab);
  }
  list.ArrangeItems();

  // Wearing makes no sound of its own: the reply's does.
  Find("weapon_info_panel/bg").OnRelease([this] { mirrors().destiny_weapon->Equip(cur_weapon_id_); });
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });

  // One effect node is made here, kept hidden and played again for later wearings.
  equip_effect_ = services().skeleton_manager.GetNode("equip_destiny_weapon", 1, true);
  equip_effect_->SetPosition(kScreenCentre);
  equip_effect_->SetVisible(false);
  root().AddChild(equip_effect_, kEffectZ);

  // Updates are skipped while the panel is hidden; the next Show reads the worn weapon and the
  // tabs from the mirror again.
  graphic().RegisterEvent([this](const event::UpdateLeaderWeapon& update) {
    if (IsVisible()) OnEquipped(update.cur_weapon_id);
  });
}

void LeaderWeaponPanel::Show() {
  const DestinyWeapon& destiny = *mirrors().destiny_weapon;
  // Stays 0 when no weapon is worn, and 0 is the key of no tab.
  cur_equip_weapon_id_ = 0;
  for (int id = 1; id <= rules::MAX_DESTINY_WEAPON_ID; ++id) {
    if (destiny.IsWeaponEquipped(id)) cur_equip_weapon_id_ = id;
  }
  for (const auto& [id, tab] : weapon_sub_panels_) {
    tab->Show();
    tab->Selected(false);
  }
  Find<engine::ListView>("weapon_tab/list_view").ScrollToStart();
  // The loop above has put out the tabs, so Select is given no previous one to put out.
  cur_weapon_id_ = 0;
  Select(kTabOrder[0]);
  Panel::Show();
}

// Puts out the old tab before lighting the new one, so a tap on the tab already lit leaves it lit;
// the other order would leave it dark. The weapon_id must have a tab, since at() throws otherwise.
// UpdateModifyPosX comes after UpdateWeaponInfo because it measures the status text set there.
void LeaderWeaponPanel::Select(int weapon_id) {
  if (const auto previous = weapon_sub_panels_.find(cur_weapon_id_); previous != weapon_sub_panels_.end())
    previous->second->Selected(false);
  cur_weapon_id_ = weapon_id;
  weapon_sub_panels_.at(weapon_id)->Selected(true);
  UpdateWeaponInfo(weapon_id);
  UpdateSkill(weapon_id);
  UpdateModifyPosX();
}

void LeaderWeaponPanel::UpdateWeaponInfo(int weapon_id) {
  const DestinyWeapon& destiny = *mirrors().destiny_weapon;
  const rules::DestinySkillRow* row = tables().destiny_skill_config.Find(weapon_id);
  auto& status = Find<engine::Text>("weapon_info_panel/is_get_status");
  // The plain look is set first, as the worn branch below is the one place that changes the
  // colour, outline and plate. Without this they would stay on when another weapon is chosen.
  status.SetTextColor(engine::Color::Rgb(kStatusColor));
  status.SetOutline({});
  Find("weapon_info_panel/status_plate").SetVisible(false);
  SetText("weapon_info_panel/title/weapon_name", row ? row->name : "");
  auto& icon = Find<engine::Image>("weapon_info_panel/weapon_icon");
  icon.SetPicture(IconOf(weapon_id));

  if (destiny.IsWeaponActived(weapon_id)) {
    icon.SetOpacity(255);
    SetText("weapon_info_panel/desc", row ? row->desc : "");
    if (destiny.IsWeaponEquipped(weapon_id)) {
      status.SetString(i18n().Get("destiny_weapon_already_equipped"));
      status.SetTextColor(engine::Color::Rgb(kEquippedColor));
      status.SetOutline({engine::Color::Rgb(kOutlineColor), 3});
      // The light green word stands on a dark plate, as it does in the weapon list, not on bare parchment.
      Find("weapon_info_panel/status_plate").SetVisible(true);
    } else {
      status.SetString(i18n().Get("destiny_weapon_do_equip"));
    }
  } else {
    // About half of the full 255, so a weapon not yet owned shows faded, with lock_desc in place
    // of its story.
    icon.SetOpacity(128);
    SetText("weapon_info_panel/desc", row ? row->lock_desc : "");
    status.SetString(i18n().Get("destiny_weapon_not_get"));
  }
}

void LeaderWeaponPanel::UpdateSkill(int weapon_id) {
  auto& view = Find<engine::ScrollView>("weapon_info_panel/skill_bg_img/skill_desc_sview");
  auto& desc = Find<engine::Text>("weapon_info_panel/skill_bg_img/skill_desc_sview/desc");
  const rules::DestinySkillRow* row = tables().destiny_skill_config.Find(weapon_id);
  const auto skill = panel_util::GetSkillInfo(tables(), row ? row->skill_id : 0);
  SetText("weapon_info_panel/skill_bg_img/skill_name",
          skill ? i18n().Format("mercenary_destiny_skill_name", {skill->name}) : "");
  desc.SetString(skill ? skill->desc : "");
  // The content is at least as tall as the view. In a view 120 high, a text of 80 gives 120 and
  // one of 200 gives 200, which scrolls. The text is then placed at the content's full height, so
  // a short one starts at the top too.
  view.SetInnerSize({view.size().width, std::max(view.size().height, desc.text_size().height)});
  desc.SetPosition({0, view.inner_size().height});
  view.ScrollToStart();
}

// Works from the measured width of the status. For a status at x 320 that is 100 wide, the left
// ornament goes to 320 - 50 - 20 = 250 and the right one to 390.
void LeaderWeaponPanel::UpdateModifyPosX() {
  const auto& status = Find<engine::Text>("weapon_info_panel/is_get_status");
  const float half = status.text_size().width / 2;
  Find("weapon_info_panel/left_modify").SetX(status.position().x - half - kModifyGap);
  Find("weapon_info_panel/right_modify").SetX(status.position().x + half + kModifyGap);
}

// The pane and the tabs read the mirror, not weapon_id, so the mirror must hold the new weapon
// before the event is sent. The old tab is found through cur_equip_weapon_id_, which is therefore
// overwritten last; at 0 there is no old tab to repaint.
void LeaderWeaponPanel::OnEquipped(int weapon_id) {
  if (!weapon_sub_panels_.contains(weapon_id)) return;
  // The pane keeps to the tab that is lit, which a tap may have moved on while the reply was under way.
  UpdateWeaponInfo(cur_weapon_id_);
  UpdateModifyPosX();
  if (const auto previous = weapon_sub_panels_.find(cur_equip_weapon_id_); previous != weapon_sub_panels_.end())
    previous->second->Show();
  weapon_sub_panels_.at(weapon_id)->Show();
  cur_equip_weapon_id_ = weapon_id;

  equip_effect_->SetVisible(true);
  // Going back to the setup pose first lets a wearing that arrives during the effect start it
  // afresh.
  equip_effect_->SetToSetupPose();
  equip_effect_->SetAnimation(0, "animation", false);
  audio().PlayEffect("equip");
}

}  // namespace game
