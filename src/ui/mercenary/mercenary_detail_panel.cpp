/*
 * Builds the detail page once in Init and refills it in Show for each mercenary. Show turns the
 * given id into a template row, through the troop for an owned mercenary or the config table
 * otherwise, and draws the rest from that row. Skills are loaded by ParseSkills, or by
 * LoadLeaderSkillInfo for the leader, and is_leader_ tells the touch code which of the two results
 * to read. Init must come before Show, which uses the sprites, skill images and info_ made there.
 */
#include "ui/mercenary/mercenary_detail_panel.h"

#include "engine/skeleton/skeleton.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/bbs.h"
#include "logic/destiny_weapon.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "rules/tables/skills.h"
#include "ui/common/mercenary_screens.h"
#include "ui/mercenary/mercenary_detail_parts.h"

namespace game {
namespace {

using engine::TouchPhase;
using Mode = client_constants::MERCENARY_DETAIL_MODE;

// Tall enough for a description of two lines; SetSkillInfoBgContentSize adds
// SKILL_DESC_LINE_HEIGHT for each line beyond that.
constexpr float MIN_SKILL_BG_HEGHT = 134;
constexpr float SKILL_DESC_LINE_HEIGHT = 30;
constexpr float SLOGAN_DESC_LINE_HEIGHT = 35;
constexpr float MERCENARY_DESC_LINE_HEIGHT = 27;
constexpr int kFigureZ = 100;

// In these modes the id given to Show is that of a mercenary in the troop; in the others it is a
// template id.
bool OwnedMode(Mode mode) { return mode == Mode::formation || mode == Mode::list || mode == Mode::fire; }

}  // namespace

MercenaryDetailPanel::MercenaryDetailPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}
MercenaryDetailPanel::~MercenaryDetailPanel() = default;

void MercenaryDetailPanel::Init() {
  LoadLayout("ui/mercenary_detail_panel.xml");
  auto& bg = Find<engine::Image>("bg");
  bg.SetPicture(client_constants::BATTLE_BACKGROUND::At(client_constants::BATTLE_BACKGROUND::kRecruit));
  bg.SetColor(engine::Color::Rgb(0x7F7F7F));

  role_sprite_ = engine::Make<engine::Image>(engine());
  role_sprite_->SetPosition({320, 680});
  root().AddChild(role_sprite_, kFigureZ);
  // Slots count from 1 in the layout names, the tags and skill_type_, but from 0 in the arrays,
  // hence the slot - 1 throughout.
  for (int slot = 1; slot <= 4; ++slot) {
    auto& image = Find<engine::Image>("skill_img" + std::to_string(slot));
    image.SetTag(slot);
    skill_images_[slot - 1] = &image;
    // Kept from the layout before anything moves: ParseSkills shifts the images, and needs the
    // original places each time it lays them out again.
    skill_places_[slot - 1] = image.position();
  }
  artifact_icon_ = engine::Make<engine::Image>(engine());
  artifact_icon_->SetPosition(skill_places_[3]);
  root().AddChild(artifact_icon_, kFigureZ);

  engine::Node& bubble = Find("skill_info_bg");
  bubble.SetVisible(false);
  // Two above kFigureZ, so that the figure and the artifact icon do not cover the description.
  bubble.SetZ(102);
  remind_ = services().skeleton_manager.GetNode("coopskill_remind", 1, true);
  remind_->SetPosition({380, 150});
  // As a child of the bubble the reminder appears and vanishes with it; its own visibility only
  // tells whether the current skill has one.
  bubble.AddChild(remind_, kFigureZ);

  SetText("biography_bg/title", i18n().Get("mercenary_detail_biography_sub_panel_title"));
  SetText("comment/desc", i18n().Get("mercenary_detail_comment_desc"));
  info_ = std::make_unique<InfoSubPanel>(context(), Find("mercenary_info_bg"));
  info_->Init();
  InitLibrary();
  RegisterWidgetEvent();
  RegisterEvent();
  // With 0 here, the first mercenary shown counts as a new one, and Show writes its comment count.
  template_id_ = 0;
  running_ = false;
}

void MercenaryDetailPanel::RegisterWidgetEvent() {
  for (engine::Image* image : skill_images_) {
    image->OnTouch([this, image](const engine::Touch& touch) { ShowSkillTouch(*image, touch); });
  }
  // The partner list that a held skill opens is a panel of its own, so closing this page does not
  // take it away and it needs its own event.
  OnClick("back_btn", [this] {
    CloseRecallBox();
    Close();
    graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::CoopSkillMercenaryListPanel>()});
  });
  // The stats stay up while the button is held. Moves are passed over, so a finger that drifts
  // keeps them open, and both an ended and a cancelled touch close them.
  Find("view_info_btn").OnTouch([this](const engine::Touch& touch) {
    if (touch.phase == TouchPhase::kBegan) {
      audio().PlayEffect("click");
      info_->GetRootNode()->SetVisible(true);
    } else if (touch.phase != TouchPhase::kMoved) {
      info_->GetRootNode()->SetVisible(false);
    }
  });
  // The id is read at the click, not at registration, so the comments are those of the mercenary
  // then on the page.
  OnClick("comment", [this] { OpenPanel(screen::CommentPanel{rules::COMMENT_TYPE::mercenary, template_id_}); });
}

void MercenaryDetailPanel::RegisterEvent() {
  // An answer may concern a mercenary that has since been replaced on the page, so the target id
  // is compared before the number is written. template_info_ is null until a first Show has found
  // its row.
  graphic().RegisterEvent([this](const event::UpdateCommentNum& update) {
    if (!IsVisible() || template_info_ == nullptr || update.type != rules::COMMENT_TYPE::mercenary) return;
    if (update.target_id == template_id_) SetText("comment/value", std::to_string(update.num));
  });
  graphic().RegisterEvent([this](const event::LibraryRecruitSuccess&) {
    if (!IsVisible()) return;
    SetRecruitMercenaryInfo();
    CloseRecallBox();
  });
}

void MercenaryDetailPanel::ShowSkillTouch(engine::Image& image, const engine::Touch& touch) {
  engine::Node& bubble = Find("skill_info_bg");
  if (touch.phase == TouchPhase::kBegan) {
    audio().PlayEffect("click");
    // Set before the two calls below, which both look up the skill by it.
    skill_type_ = image.tag();
    bubble.SetVisible(true);
    // The words must go in before the bubble is sized, since its height comes from their line
    // count.
    ShowMercenarySkillDesc();
    SetSkillInfoBgContentSize(image);
  } else if (touch.phase != TouchPhase::kMoved) {
    bubble.SetVisible(false);
    graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::CoopSkillMercenaryListPanel>()});
  }
}

void MercenaryDetailPanel::Show(const screen::MercenaryDetailPanel& arguments) {
  // A formation id of 0 means the current formation. The value is passed on to the partner list
  // when a shared skill is held.
  formation_id_ = arguments.formation_id != 0 ? arguments.formation_id : mirrors().troop->GetCurFormationId();
  // Taken before template_id_ changes, so that the comment count further down can tell a new
  // mercenary from the same one shown again.
  last_template_id_ = template_id_;
  mode_ = arguments.mode;
  const rules::MercenaryRow* row = nullptr;
  if (OwnedMode(mode_)) {
    instance_id_ = arguments.id;
    mercenary_info_ = mirrors().troop->GetMercenaryInfo(arguments.id);
    row = mercenary_info_ ? mercenary_info_->template_info : nullptr;
  } else {
    mercenary_info_ = nullptr;
    row = tables().mercenary_config.Find(arguments.id);
  }
  // An id from outside that names nothing shows nothing, and leaves the page as it was.
  if (row == nullptr) {
    services().logger.nslog("no mercenary to show: " + std::to_string(arguments.id));
    return;
  }
  template_info_ = row;
  template_id_ = row->ID;
  // True only with an owned mercenary, so the leader branch below can dereference mercenary_info_
  // without a test of its own.
  is_leader_ = mercenary_info_ && mercenary_info_->is_leader;
  // The stats belong to an owned mercenary; a page opened by template id has none to show.
  Find("view_info_btn").SetVisible(mercenary_info_ != nullptr);
  if (is_leader_) {
    SetText("title_bg/name", mirrors().troop->GetLeaderName());
    info_->LoadLeaderInfo(*mercenary_info_, *row);
    LoadLeaderSkillInfo();
  } else {
    SetText("title_bg/name", row->name);
    if (mercenary_info_) info_->LoadMercenaryInfo(*mercenary_info_);
    ParseSkills();
  }
  currIndex = getTemplateIndex(template_id_);

  auto& race = Find<engine::Text>("race");
  // One tier picks both the word and its colour, so the two cannot disagree.
  const int quality = client_constants::QualityTier(row->quality);
  race.SetString(
      i18n().Format("mercenary_detail_race_text", {i18n().Get("mercenary_quality" + std::to_string(quality))}));
  race.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(quality)));
  panel_util::SetTextOutline(services().system.LANG(), race, 0, 2, 1);

  role_.Init(*role_sprite_, row->sprite);
  role_sprite_->SetScale(4);
  role_.WalkAnimation(Facing::kFront, 0.3);
  ShowLibrary();
  LoadBiography(*row);
  // A page starts with its stats closed and the first skill chosen, whatever was held on the
  // previous one.
  info_->GetRootNode()->SetVisible(false);
  skill_type_ = 1;
  // The number of comments already at hand serves until an UpdateCommentNum for this id overwrites
  // it. For the same mercenary shown again the number on the page is left alone, while the query
  // below goes out either way.
  if (template_id_ != last_template_id_) {
    const auto comments = mirrors().bbs->comment_list(rules::COMMENT_TYPE::mercenary, template_id_);
    SetText("comment/value", std::to_string(comments.size()));
  }
  mirrors().bbs->CommentQuery(rules::COMMENT_TYPE::mercenary, template_id_);
  Panel::Show();
}

// Reads the skills of template_id_ into skills_info_, then shows and places their images. The
// active-number format wraps a name in place, so it must run just once on each parsed name.
void MercenaryDetailPanel::ParseSkills() {
  panel_util::ParseSkillInfo(context(), template_id_, skills_info_);
  remind_->SetVisible(true);
  for (int slot = 1; slot <= 4; ++slot) {
    panel_util::SkillInfo& skill = skills_info_[slot - 1];
    skill_images_[slot - 1]->SetPicture(skill.icon);
    if (skill.has_skill && skill.active_num == 1 && skill.name)
      skill.name = i18n().Format("mercenary_skill_active_num", {*skill.name, 1});
  }
  // The fourth skill is the artifact. Whether it can be used depends on the owned mercenary, so
  // without one it counts as closed and its reminder plays the passive animation.
  panel_util::SkillInfo& artifact = skills_info_[3];
  artifact_icon_->SetVisible(artifact.has_skill);
  if (artifact.has_skill) {
    if (!artifact.artifact_icon.empty()) artifact_icon_->SetPicture(artifact.artifact_icon);
    artifact.can_use = mercenary_info_ && mercenary_info_->is_open_artifact;
  }
  // The present skills gather towards the fourth place, in their order.
  int place = 4;
  // Runs from the last slot down, and only a present skill uses up a place. With skills 1, 2 and
  // 4, slot 4 takes place 4, slot 2 takes place 3 and slot 1 takes place 2.
  for (int slot = 4; slot >= 1; --slot) {
    engine::Image& image = *skill_images_[slot - 1];
    image.SetVisible(skills_info_[slot - 1].has_skill);
    if (!skills_info_[slot - 1].has_skill) continue;
    image.SetPosition(skill_places_[place - 1]);
    if (slot == 4) artifact_icon_->SetPosition(skill_places_[place - 1]);
    --place;
  }
}

// The leader has a single skill, that of the current destiny weapon, shown in the fourth slot.
// skills_info_ is not touched here and may still hold another mercenary's skills, so code that
// reads it has to check is_leader_ first.
void MercenaryDetailPanel::LoadLeaderSkillInfo() {
  remind_->SetVisible(false);
  for (int slot = 1; slot <= 3; ++slot) skill_images_[slot - 1]->SetVisible(false);
  skill_images_[3]->SetPosition(skill_places_[3]);
  artifact_icon_->SetPosition(skill_places_[3]);
  // No weapon, no table row and no skill info all end the same way: an empty skill, with the slot
  // and its icon hidden.
  const int weapon = mirrors().destiny_weapon->GetCurWeaponInfo().cur_weapon_id;
  const rules::DestinySkillRow* row = weapon != 0 ? tables().destiny_skill_config.Find(weapon) : nullptr;
  const auto skill = row ? panel_util::GetSkillInfo(tables(), row->skill_id) : std::nullopt;
  skill_images_[3]->SetVisible(skill.has_value());
  artifact_icon_->SetVisible(skill.has_value());
  // Cleared before the early return, so the words of an earlier weapon do not outlast it.
  lead_skill_info_.reset();
  if (!skill) return;
  skill_images_[3]->SetPicture(client_constants::SKILL_BG_IMG_PATH);
  artifact_icon_->SetPicture(client_constants::DESTINY_WEAPON_IMG + std::to_string(weapon) + ".png");
  lead_skill_info_ = LeadSkill{i18n().Format("mercenary_destiny_skill_name", {skill->name}), skill->desc};
}

void MercenaryDetailPanel::ShowMercenarySkillDesc() {
  const auto write = [this](const std::string& name, const std::string& desc) {
    SetText("skill_info_bg/name", name);
    SetText("skill_info_bg/desc", desc);
  };
  if (is_leader_) {
    if (lead_skill_info_) write(lead_skill_info_->name, lead_skill_info_->desc);
    return;
  }
  // skill_type_ must be 1 to 4 here; it comes from the image tags set in Init.
  const panel_util::SkillInfo& skill = skills_info_[skill_type_ - 1];
  if (!skill.has_skill) return;
  write(skill.name.value_or(""), skill.desc.value_or(""));
  // The first skill has no reminder, and one may still be showing from a skill held before.
  if (skill_type_ == 1) {
    remind_->SetVisible(false);
    return;
  }
  const bool artifact = skill_type_ == 4;
  remind_->SetVisible(true);
  // Back to the setup pose first, so that nothing of the previously played animation remains in
  // the new one.
  remind_->SetToSetupPose();
  remind_->SetAnimation(0,
                        artifact ? (skill.can_use ? "artifact_active" : "artifact_passive")
                                 : (skill.can_use ? "skill_active" : "skill_passive"),
                        true);
}

void MercenaryDetailPanel::SetSkillInfoBgContentSize(engine::Node& pressed) {
  engine::Node& bubble = Find("skill_info_bg");
  const int lines = Find<engine::Text>("skill_info_bg/desc").line_count();
  // Two lines or fewer give 134; five lines give 134 + 30 * 3 = 224.
  const float height = MIN_SKILL_BG_HEGHT + SKILL_DESC_LINE_HEIGHT * static_cast<float>(std::max(lines - 2, 0));
  bubble.SetSize({bubble.size().width, height});
  // Heights inside the bubble are set from its new top, so these parts must be moved whenever the
  // height changes. At 134 the name stands at 114, the line at 78 and the description at 72.
  Find("skill_info_bg/name").SetY(height - 20);
  remind_->SetY(height - 30);
  Find("skill_info_bg/line").SetY(height - 56);
  Find("skill_info_bg/desc").SetY(height - 62);
  // Raised above the pressed skill by half the height, 67 for a bubble of 134. This has to precede
  // the opening of the list, which is placed from the bubble's position.
  bubble.SetY(pressed.position().y + height / 2);
  skill_bg_height_ = height;
  const panel_util::SkillInfo& skill = skills_info_[skill_type_ - 1];
  // Only the second and third skills are shared with partners. The leader is ruled out because
  // skills_info_ is not the leader's.
  if (!is_leader_ && (skill_type_ == 2 || skill_type_ == 3) && skill.id != 0) {
    // The bubble's own place, lowered by its height: the list's box hangs from that point.
    OpenPanel(screen::CoopSkillMercenaryListPanel{formation_id_, skill.id, bubble.position().x,
                                                  bubble.position().y - skill_bg_height_});
  }
}

void MercenaryDetailPanel::LoadBiography(const rules::MercenaryRow& row) {
  auto& slogan = Find<engine::Text>("biography_bg/desc_sview/slogan");
  auto& name = Find<engine::Text>("biography_bg/desc_sview/name");
  auto& desc = Find<engine::Text>("biography_bg/desc_sview/desc");
  // The texts are set before anything is measured, as the heights below come from their line
  // counts.
  slogan.SetString(row.slogan);
  name.SetString("--" + row.name);
  desc.SetString(row.desc);
  auto& view = Find<engine::ScrollView>("biography_bg/desc_sview");
  const float slogan_height = static_cast<float>(slogan.line_count()) * SLOGAN_DESC_LINE_HEIGHT;
  const float desc_height = static_cast<float>(desc.line_count()) * MERCENARY_DESC_LINE_HEIGHT;
  // Two slogan lines and ten of story need 270 + 90 + 70 = 430. A shorter text gets the view's own
  // height, so it still begins at the top.
  const float height = std::max(desc_height + 90 + slogan_height, view.size().height);
  view.SetInnerSize({view.size().width, height});
  // Placed from the top down. In the example of 430 the slogan stands at 420, the name at 340 and
  // the story at 300.
  slogan.SetY(height - 10);
  name.SetY(height - 10 - slogan_height - 10);
  desc.SetY(height - 10 - slogan_height - 50);
  view.ScrollToStart();
}

}  // namespace game
