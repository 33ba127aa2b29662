/*
 * Fills a card with one mercenary's name, figures and skills, or with placeholders when there is
 * none. Init must come first, as it caches the widgets and slot positions that the other methods
 * use. Show stores the id, sets the look for leader or non-leader, loads the matching skills and
 * ends with UpdateProperty, which also runs alone when the mercenary's data changes. Touch
 * handlers work from the state Show leaves behind: mercenary_id_, is_leader_, can_select_skill_
 * and skill_type_. Skill slots are numbered 1 to 4 but stored at indexes 0 to 3.
 */
#include "ui/mercenary/mercenary_preview_panel.h"

#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/destiny_weapon.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/skills.h"
#include "ui/common/mercenary_screens.h"

namespace game {
namespace {

using client_constants::MERCENARY_MSGBOX;
using engine::TouchPhase;

constexpr int kIconZ = 5;
// Opacity out of 255, so 51 is one fifth.
constexpr float kDimmed = 51;

// A cancelled touch counts as an end too; otherwise whatever was opened on touch-down would stay
// up when the touch is taken away.
bool Ends(const engine::Touch& touch) {
  return touch.phase == TouchPhase::kEnded || touch.phase == TouchPhase::kCancelled;
}

}  // namespace

void MercenaryPreviewPanel::Init(Mode mode) {
  mode_ = mode;
  Find("property").SetCascadeColor(false);
  Find("property").SetCascadeOpacity(false);
  Find("desc_ex_prop").SetVisible(false);
  wakeup_btn_ = &Find<engine::Button>("wakeup_btn");
  forge_btn_ = &Find<engine::Button>("forge_btn");
  wakeup_text_ = &Find<engine::Text>("wakeup_btn/desc");
  forge_text_ = &Find<engine::Text>("forge_btn/desc");

  engine::Node& skill_node = Find("skill_node");
  for (int slot = 1; slot <= 4; ++slot) {
    auto& image = Find<engine::Image>("skill_node/skill" + std::to_string(slot));
    // The touch handler reads this tag back as skill_type_, so it has to be the slot number and
    // not the array index: slot 3 has tag 3 and sits at index 2.
    image.SetTag(slot);
    slots_[slot - 1] = &image;
    // Kept as the fixed base for SetSkillImgPositionX and for the two icons laid over slots 4 and
    // 1.
    slot_positions_[slot - 1] = image.position();
  }
  artifact_icon_ = engine::Make<engine::Image>(engine());
  artifact_icon_->SetPosition(slot_positions_[3]);
  destiny_icon_ = engine::Make<engine::Image>(engine());
  destiny_icon_->SetPosition(slot_positions_[0]);
  skill_node.AddChild(artifact_icon_, kIconZ);
  skill_node.AddChild(destiny_icon_, kIconZ);

  Find("skill_node/select").SetVisible(false);
  SetText("skill_node/skills_bg/tip", i18n().Get("mercenary_preview_panel_change_desitiny_tip_text"));
  SetText("skill_node/skill_desc_bg/coop_desc", i18n().Get("mercenary_preview_panel_view_coop_skill_text"));
  auto& desc_bg = Find("skill_node/skill_desc_bg");
  // Half of 255. With the cascade off, the texts and the reminder on this background keep their
  // own opacity.
  desc_bg.SetOpacity(127.5F);
  desc_bg.SetCascadeOpacity(false);

  remind_ = services().skeleton_manager.GetNode("coopskill_remind", 1, true);
  remind_->SetVisible(false);
  desc_bg.AddChild(remind_, kIconZ);
  // On the name's line, clear of the description's three lines beneath.
  remind_->SetPosition({desc_bg.size().width - 22, desc_bg.size().height - 12});
  choose_ = services().skeleton_manager.GetNode("item_skill_choose", 1, true);
  choose_->SetVisible(false);
  choose_->SetAnimation(0, "animation", true);
  // One step below the icons, which sit at kIconZ, so the marker does not cover them.
  skill_node.AddChild(choose_, kIconZ - 1);

  RegisterWidgetEvent();
  graphic().RegisterEvent([this](const event::UpdateMercenaryInfo& update) {
    const engine::Node* parent = root().parent();
    // The parent is checked as well, so nothing is refreshed while the host has hidden the node
    // that holds this panel.
    if (!IsVisible() || parent == nullptr || !parent->visible()) return;
    if (update.instance_id == mercenary_id_) UpdateProperty();
  });
}

void MercenaryPreviewPanel::RegisterWidgetEvent() {
  for (engine::Image* slot : slots_) {
    slot->OnTouch([this, slot](const engine::Touch& touch) {
      // can_select_skill_ is off for the leader and for the empty card, whose slots hold no skill
      // that could be chosen.
      if (touch.phase != TouchPhase::kEnded || !can_select_skill_) return;
      audio().PlayEffect("click");
      skill_type_ = slot->tag();
      ShowSkillDesc(skill_type_);
    });
  }
  Find("skill_node/skills_bg").OnTouch([this](const engine::Touch& touch) {
    if (touch.phase != TouchPhase::kEnded || !is_leader_ || mercenary_id_ == 0) return;
    if (panel_util::HasDestinyWeapon(context())) OpenPanel(screen::DestinyWeaponListPanel{});
  });
  Find("skill_node/skill_desc_bg").OnTouch([this](const engine::Touch& touch) {
    // The list is shown only while the finger is down. The end is handled first and without
    // conditions, so the list goes away even if the mercenary or the chosen slot changed during
    // the touch.
    if (Ends(touch))
      return graphic().DispatchEvent(
          event::HideWorldSubPanel{ScreenName::Of<screen::CoopSkillMercenaryListPanel>()});
    // Only slots 2 and 3 have a list of mercenaries to open; they are also the two slots with a
    // coop icon.
    if (touch.phase != TouchPhase::kBegan || is_leader_ || (skill_type_ != 2 && skill_type_ != 3)) return;
    const panel_util::SkillInfo& skill = skills_info_[skill_type_ - 1];
    if (skill.id == 0 || mercenary_id_ == 0) return;
    // At the list's own default place.
    OpenPanel(screen::CoopSkillMercenaryListPanel{formation_id_, skill.id});
  });
  wakeup_btn_->OnRelease([this] { OnButton(MERCENARY_MSGBOX::wakeup); });
  forge_btn_->OnRelease([this] { OnButton(MERCENARY_MSGBOX::weapon); });
  Find("property/level_bg").OnTouch([this](const engine::Touch& touch) {
    if (touch.phase == TouchPhase::kBegan) Find("desc_ex_prop").SetVisible(true);
    if (Ends(touch)) Find("desc_ex_prop").SetVisible(false);
  });
}

// The empty card has no mercenary to act on: the buttons then do nothing, rather than open the last one shown.
void MercenaryPreviewPanel::OnButton(MERCENARY_MSGBOX type) {
  audio().PlayEffect("click");
  if (mercenary_id_ != 0) panel_util::ShowMercenaryMsgBox(context(), type, mercenary_id_, is_leader_);
  graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::CoopSkillMercenaryListPanel>()});
}

// The id and is_leader_ are set before the loaders run, because LoadSkills and UpdateProperty look
// the mercenary up again through mercenary_id_.
void MercenaryPreviewPanel::Show(int mercenary_id, int formation_id) {
  const Mercenary mercenary = mercenary_id == 0 ? nullptr : mirrors().troop->GetMercenaryInfo(mercenary_id);
  if (!mercenary || mercenary->template_info == nullptr) {
    // Cleared so that the handlers for the buttons, the skill description and the weapon list find
    // nothing to act on.
    mercenary_id_ = 0;
    is_leader_ = false;
    ShowEmpty();
    SetLeaderLook(false);
    can_select_skill_ = false;
    return;
  }
  // Without a formation from the caller, the current one is used; the coop skill list is opened
  // with it.
  formation_id_ = formation_id != 0 ? formation_id : mirrors().troop->GetCurFormationId();
  mercenary_id_ = mercenary_id;
  SetText("title", mercenary->template_info->name);
  is_leader_ = mercenary->is_leader;
  // Has to come before the skill loaders: it hides the choice marker, the coop icons and the coop
  // text, which the loaders then turn on where they apply.
  SetLeaderLook(is_leader_);
  if (is_leader_) {
    SetText("title", mirrors().troop->GetLeaderName());
    LoadLeaderSkill();
    can_select_skill_ = false;
  } else {
    can_select_skill_ = true;
    LoadSkills(mercenary->template_info->ID);
  }
  UpdateProperty();
}

// Also resets artifact_icon_, since SetLeaderLook(false) shows it over slot 4 and it would still
// carry the last mercenary's picture.
void MercenaryPreviewPanel::ShowEmpty() {
  wakeup_text_->SetString("1/1");
  SetText("property/level_bg/level", "lv0");
  SetText("property/bp_value", "0");
  SetText("property/ex_prop/value", "0");
  SetText("title", i18n().Get("not_mercenary"));
  WriteDesc(i18n().Get("not_skill"), i18n().Get("not_skill_desc"));
  artifact_icon_->SetPicture(client_constants::NO_SKILL_BG_IMG_PATH);
  for (engine::Image* slot : slots_) slot->SetPicture(client_constants::NO_SKILL_BG_IMG_PATH);
  remind_->SetVisible(false);
  choose_->SetVisible(false);
  // Slot 1 never opens the coop skill list, so no stale choice of slot 2 or 3 is left.
  skill_type_ = 1;
}

// The leader keeps only slot 1, as the frame under the destiny icon, and gains the touchable
// weapon background; others get all four slots with the artifact icon over the fourth.
void MercenaryPreviewPanel::SetLeaderLook(bool leader) {
  Find("skill_node/skills_bg").SetVisible(leader);
  Find("skill_node/skills_bg").SetTouchEnabled(leader);
  destiny_icon_->SetVisible(leader);
  artifact_icon_->SetVisible(!leader);
  for (int slot = 2; slot <= 4; ++slot) slots_[slot - 1]->SetVisible(!leader);
  slots_[0]->SetVisible(true);
  choose_->SetVisible(false);
  Find("skill_node/skill_desc_bg/coop_desc").SetVisible(false);
  for (const char* mark : {"skill_node/skill2/coop_icon", "skill_node/skill3/coop_icon"})
    Find(mark).SetVisible(false);
}

void MercenaryPreviewPanel::LoadSkills(int template_id) {
  panel_util::ParseSkillInfo(context(), template_id, skills_info_);
  const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
  for (int slot = 1; slot <= 4; ++slot) {
    panel_util::SkillInfo& skill = skills_info_[slot - 1];
    // The name is optional, so it is tested before being read; a skill without one stays as it is.
    if (skill.has_skill && skill.active_num == 1 && skill.name)
      skill.name = i18n().Format("mercenary_skill_active_num", {*skill.name, 1});
    slots_[slot - 1]->SetPicture(skill.icon);
    if (slot == 2 || slot == 3)
      Find("skill_node/skill" + std::to_string(slot) + "/coop_icon").SetVisible(skill.has_skill);
  }
  panel_util::SkillInfo& artifact = skills_info_[3];
  artifact_icon_->SetVisible(artifact.has_skill);
  if (!artifact.artifact_icon.empty()) artifact_icon_->SetPicture(artifact.artifact_icon);
  // Set before ShowSkillDesc runs, which picks the active or passive reminder from can_use.
  artifact.can_use = mercenary && mercenary->is_open_artifact;

  // The first slot that has a skill is chosen at the start. If slot 1 is empty and slot 2 is not,
  // the distance is 1 and skill_type_ becomes 2.
  auto* const first = std::ranges::find_if(skills_info_, &panel_util::SkillInfo::has_skill);
  if (first == skills_info_.end()) {
    skill_type_ = 1;
    // With no skill at all, the texts of slot 1 are still written, so the last mercenary's
    // description does not remain.
    WriteDesc(skills_info_[0].name, skills_info_[0].desc);
    remind_->SetVisible(false);
    choose_->SetVisible(false);
    Find("skill_node/skill_desc_bg/coop_desc").SetVisible(false);
    return;
  }
  skill_type_ = static_cast<int>(first - skills_info_.begin()) + 1;
  ShowSkillDesc(skill_type_);
}

void MercenaryPreviewPanel::LoadLeaderSkill() {
  remind_->SetVisible(false);
  const DestinyWeapon& destiny = *mirrors().destiny_weapon;
  const int weapon = destiny.GetCurWeaponInfo().cur_weapon_id;
  const bool equipped = destiny.GetHasEquipedWeapon();
  destiny_icon_->SetVisible(equipped);
  Find("skill_node/skills_bg/tip").SetVisible(equipped);
  Find("skill_node/skills_bg/destiny_name").SetVisible(true);
  // Each step depends on the one before: a weapon must be equipped, have a row in the table, and
  // that row's skill must be found. If one of them fails, the panel falls through to the texts for
  // no weapon.
  const rules::DestinySkillRow* row = equipped ? tables().destiny_skill_config.Find(weapon) : nullptr;
  const auto skill = row ? panel_util::GetSkillInfo(tables(), row->skill_id) : std::nullopt;
  if (skill) {
    slots_[0]->SetPicture(client_constants::SKILL_BG_IMG_PATH);
    destiny_icon_->SetPicture(client_constants::DESTINY_WEAPON_IMG + std::to_string(weapon) + ".png");
    WriteDesc(i18n().Format("mercenary_destiny_skill_name", {skill->name}), skill->desc);
    SetText("skill_node/skills_bg/destiny_name", row->name);
    return;
  }
  // Undoes what was shown above on the strength of equipped alone, for a weapon whose row or skill
  // was not found.
  destiny_icon_->SetVisible(false);
  Find("skill_node/skills_bg/tip").SetVisible(false);
  SetText("skill_node/skills_bg/destiny_name", i18n().Get("mercenary_no_destiny_weapon"));
  slots_[0]->SetPicture(client_constants::NO_SKILL_BG_IMG_PATH);
  artifact_icon_->SetVisible(false);
  WriteDesc(i18n().Get("mercenary_no_destiny_weapon"), i18n().Get("leader_no_skill"));
}

void MercenaryPreviewPanel::ShowSkillDesc(int slot) {
  const panel_util::SkillInfo& skill = skills_info_[slot - 1];
  if (!skill.has_skill) return;
  Find("skill_node/skill_desc_bg/coop_desc").SetVisible(slot == 2 || slot == 3);
  if (slot == 1) {
    remind_->SetVisible(false);
  } else {
    const bool active = skill.can_use;
    // Slot 4 holds the artifact and has its own pair of animations: slot 4 with can_use false
    // gives artifact_passive, slot 2 with can_use true gives skill_active.
    const char* animation =
        slot == 4 ? (active ? "artifact_active" : "artifact_passive") : (active ? "skill_active" : "skill_passive");
    remind_->SetVisible(true);
    // Clears the pose left by the previous animation, which could otherwise show through in the
    // parts the new one does not move.
    remind_->SetToSetupPose();
    remind_->SetAnimation(0, animation, true);
  }
  // Read from the slot as it stands now, so a sideways shift made earlier is included.
  choose_->SetPosition(slots_[slot - 1]->position());
  choose_->SetVisible(true);
  WriteDesc(skill.name, skill.desc);
}

// A missing name or description is written as blank text, which clears the one before it.
void MercenaryPreviewPanel::WriteDesc(const std::optional<std::string>& name,
                                      const std::optional<std::string>& desc) {
  SetText("skill_node/skill_desc_bg/name", name.value_or(""));
  SetText("skill_node/skill_desc_bg/desc", desc.value_or(""));
}

// Looks the mercenary up afresh, so an update event shows the current figures. If it is gone, the
// card is left as it was.
void MercenaryPreviewPanel::UpdateProperty() {
  const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
  if (!mercenary || mercenary->template_info == nullptr) return;
  const rules::MercenaryRow& row = *mercenary->template_info;
  wakeup_text_->SetString(i18n().Format("mercenary_wakeup_btn_text", {mercenary->wakeup, row.max_wakeup}));
  const bool leader = mercenary->is_leader;
  // The leader forges the destiny weapon, so both the level and its maximum come from there
  // instead of from the mercenary.
  forge_text_->SetString(i18n().Format("mercenary_forge_btn_text",
                                       {leader ? mirrors().destiny_weapon->GetWeaponLevel() : mercenary->weapon_lv,
                                        leader ? rules::MAX_DESTINY_WEAPON_LV : rules::MAX_WEAPON_LV}));

  auto& level = Find<engine::Text>("property/level_bg/level");
  // The quality text makes the line longer, hence the smaller font. Both branches set the size, as
  // they write to the same widget.
  if (services().system.LANG() == "tw") {
    level.SetString("lv" + std::to_string(mercenary->level) +
                    i18n().Get("mercenary_quality" + std::to_string(client_constants::QualityTier(row.quality))));
    level.SetFontSize(20);
  } else {
    level.SetString("lv" + std::to_string(mercenary->level));
    level.SetFontSize(24);
  }
  SetText("property/bp_value", std::to_string(mercenary->battle_point));

  engine::Node& ex_prop = Find("property/ex_prop");
  if (leader || !row.can_upgrade_force) {
    ex_prop.SetVisible(false);
    SetText("desc_ex_prop/desc", i18n().Get("mercenary_upgrade_force_prompt1"));
    return;
  }
  ex_prop.SetVisible(true);
  auto& value = Find<engine::Text>("property/ex_prop/value");
  auto& icon = Find<engine::Image>("property/ex_prop/icon");
  value.SetString(std::to_string(mercenary->ex_prop_val));
  // A number that matches no property type leaves the icon unchanged.
  if (const auto type = rules::FromNumber<rules::PROPERTY_TYPE>(mercenary->ex_prop_type))
    icon.SetPicture(client_constants::MERCENARY_PROPERTY_ICON(*type));
  // The extra property stands out in full only at the maximum force level; below that its value
  // and icon are shown dimmed.
  const float opacity = mercenary->force_lv == rules::MAX_FORCE_LEVEL ? 255 : kDimmed;
  value.SetOpacity(opacity);
  icon.SetOpacity(opacity);
  SetText("desc_ex_prop/desc", i18n().Get("mercenary_upgrade_force_prompt2"));
}

// Measured from the stored positions, so calls do not add up: a slot at x 100 with offset 20 goes
// to 120 however often this is called. The artifact icon moves with slot 4.
void MercenaryPreviewPanel::SetSkillImgPositionX(float offset) {
  for (int slot = 0; slot < 4; ++slot) slots_[slot]->SetX(slot_positions_[slot].x + offset);
  artifact_icon_->SetX(slot_positions_[3].x + offset);
}

}  // namespace game
