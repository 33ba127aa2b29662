/*
 * Shows the destiny weapons as rows cloned from one layout template and keeps the highlight on the
 * one worn. Init builds the rows for ids 1 to the maximum and has to run before Show, which paints
 * them from the destiny weapon mirror and notes the worn id. A tap sends a wearing request and
 * changes nothing on screen by itself. The look changes when UpdateLeaderWeapon arrives and
 * OnEquipped moves the highlight from the noted row to the new one.
 */
#include "ui/destiny/destiny_weapon_list_panel.h"

#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/destiny_weapon.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

constexpr uint32_t kPlainTextColor = 0x685D29;
constexpr uint32_t kEquippedTextColor = 0xB8E90A;
constexpr uint32_t kOutlineColor = 0x1B1622;
constexpr uint32_t kHighlight = 0xE2FF7B;

}  // namespace

// A row has three looks: not owned, owned and worn. They share the tint, the colour cascade, the
// text style and the plate, so a look has to set these again rather than count on what the last
// one left.
class DestinyWeaponListPanel::WeaponRow : public Panel {
 public:
  WeaponRow(const ScreenContext& context, engine::Node& node, int id) : Panel(context, node), id_(id) {}

  void Init() override {
    root().SetTag(id_);
    root().SetCascadeColor(true);
  }

  void Show(bool is_actived, bool is_equiped) {
    Panel::Show();
    Find<engine::Image>("icon").SetPicture(client_constants::DESTINY_WEAPON_IMG + std::to_string(id_) + ".png");
    const rules::DestinySkillRow* row = tables().destiny_skill_config.Find(id_);
    SetText("name", row ? row->name : "");
    // The branch for a weapon not owned does not reach SetEquipImg, so the mark is cleared here
    // for it.
    Find("equiped_icon").SetVisible(false);
    const auto skill = panel_util::GetSkillInfo(tables(), row ? row->skill_id : 0);
    SetText("skill_name", skill ? skill->name : "");
    // For a weapon that is not owned, is_equiped is ignored.
    if (is_actived) return SetEquipImg(is_equiped);
    root().SetCascadeColor(true);
    root().SetColor(panel_util::BlendTint(false));
    Plain(i18n().Get("destiny_weapon_not_get"));
  }

  // The look of an owned row, worn or not.
  void SetEquipImg(bool is_equiped) {
    auto& equipped = Find<engine::Image>("equiped_icon");
    equipped.SetVisible(is_equiped);
    if (!is_equiped) {
      root().SetCascadeColor(true);
      root().SetColor(panel_util::BlendTint(true));
      return Plain(i18n().Get("destiny_weapon_already_get"));
    }
    // Only the row's own ground takes the highlight.
    root().SetCascadeColor(false);
    root().SetColor(engine::Color::Rgb(kHighlight));
    equipped.SetPicture(client_constants::EQUIPED_ICON_PATH);
    auto& desc = Find<engine::Text>("desc");
    desc.SetString(i18n().Get("destiny_weapon_already_equipped"));
    desc.SetTextColor(engine::Color::Rgb(kEquippedTextColor));
    desc.SetOutline({engine::Color::Rgb(kOutlineColor), 3});
    // The lime word over the lime row stands on a dark plate of its own, so that it reads by more than its rim.
    Find("desc_plate").SetVisible(true);
  }

  engine::Widget& widget() const { return dynamic_cast<engine::Widget&>(root()); }

 private:
  // Undoes the text style of the worn look: without the reset of outline and plate, a row that
  // loses the highlight would keep both.
  void Plain(std::string text) {
    auto& desc = Find<engine::Text>("desc");
    desc.SetString(std::move(text));
    desc.SetTextColor(engine::Color::Rgb(kPlainTextColor));
    desc.SetOutline({});
    Find("desc_plate").SetVisible(false);
  }

  int id_;
};

DestinyWeaponListPanel::DestinyWeaponListPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}
// Defined here, where WeaponRow is complete, because destroying the unique_ptrs in rows_ needs the
// full type.
DestinyWeaponListPanel::~DestinyWeaponListPanel() = default;

void DestinyWeaponListPanel::Init() {
  LoadLayout("ui/destiny_weapon_list_panel.xml");
  SetText("title_text", i18n().Get("destiny_weapon_list_panel_title_text"));
  auto& list = Find<engine::ListView>("list_view");
  engine::Node& pattern = Find("template");
  for (int id = 1; id <= rules::MAX_DESTINY_WEAPON_ID; ++id) {
    const auto node = engine::Clone(pattern);
    node->SetName("weapon" + std::to_string(id));
    list.AddChild(node);
    auto row = std::make_unique<WeaponRow>(context(), *node, id);
    row->Init();
    // Wearing passes over a weapon that is not owned or already worn; the reply's sound is the only one.
    row->widget().OnRelease([this, id] { mirrors().destiny_weapon->Equip(id); });
    rows_[id] = std::move(row);
  }
  pattern.SetVisible(false);
  list.ArrangeItems();
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), ScreenName::Of<screen::DestinyWeaponListPanel>());
  // An update that comes while the panel is hidden can be passed over, since Show reads the state
  // afresh.
  graphic().RegisterEvent([this](const event::UpdateLeaderWeapon& update) {
    if (IsVisible()) OnEquipped(update.cur_weapon_id);
  });
}

void DestinyWeaponListPanel::Show() {
  Panel::Show();
  const DestinyWeapon& destiny = *mirrors().destiny_weapon;
  // Ids start at 1, so 0 matches no row and stands for nothing worn.
  cur_equiped_weapon_id_ = 0;
  for (const auto& [id, row] : rows_) {
    const bool equipped = destiny.IsWeaponEquipped(id);
    row->Show(destiny.IsWeaponActived(id).has_value(), equipped);
    if (equipped) cur_equiped_weapon_id_ = id;
  }
}

// Lights the new row and then returns the old one to the owned look. With 3 worn and a reply of 7,
// row 7 lights, row 3 goes plain and 7 is noted. A second reply of 7 must skip the plain step, or
// it would put out the row just lit. An unknown id leaves the look, the note and the sound alone.
void DestinyWeaponListPanel::OnEquipped(int weapon_id) {
  if (!rows_.contains(weapon_id)) return;
  rows_.at(weapon_id)->SetEquipImg(true);
  if (cur_equiped_weapon_id_ != weapon_id && rows_.contains(cur_equiped_weapon_id_))
    rows_.at(cur_equiped_weapon_id_)->SetEquipImg(false);
  audio().PlayEffect("equip");
  cur_equiped_weapon_id_ = weapon_id;
}

}  // namespace game
