/*
 * Forges a mercenary's weapon and opens its artifact, on two tabs that share one confirm button. A
 * forge carries the extra chance that the player has added; at a low total Confirm may first open
 * the warning box, whose DoForge event leads back to Forge. The troop's answer comes as an event:
 * PlayResult runs the win or lose effect, and its end calls the box's AnimationDone, which redraws
 * the tab and sends updates on. An opened artifact is switched at once, without an effect. Both
 * sub-panels write IS_WEAPON_SUB_PANEL_SHOW, so that a refresh returns to the tab in use.
 */
#include "ui/mercenary/mercenary_weapon_panel.h"

#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/icon_template.h"
#include "ui/common/panel_util.h"
#include "ui/common/reward_panel.h"
#include "ui/mercenary/mercenary_weapon_confirm_panel.h"

namespace game {
namespace {

constexpr int WEAPON_COST_SUB_PANEL_MAX_NUM = 5;
constexpr int ARTIFACT_COST_SUB_PANEL_MAX_NUM = 5;
constexpr float kWeaponCostY = 588;
constexpr float kArtifactCostY = 542;
// At or below this total the warning box asks first.
constexpr int kWarningChance = 50;
constexpr double kArtifactPressInterval = 0.5;

void SetCostResourceVisible(const panel_util::CostIcons& icons, bool visible) {
  for (const auto& icon : icons) icon->GetRootNode()->SetVisible(visible);
}

}  // namespace

// The forge tab: the chance is the level's own, and what blood diamonds add to it, up to 100 in all.
class MercenaryWeaponPanel::WeaponSubPanel : public Panel {
 public:
  WeaponSubPanel(const ScreenContext& context, engine::Node& node, MercenaryWeaponPanel& box)
      : Panel(context, node), box_(box) {}

  void Init() override {
    icons_ = panel_util::MakeCostIcons(context(), Find("consume"), WEAPON_COST_SUB_PANEL_MAX_NUM);
    SetText("levels/weapon_word", i18n().Get("weapon_sub_panel_weapon_word"));
    SetText("levels/bp_word", i18n().Get("weapon_sub_panel_bp_word"));
    SetText("consume_node/desc", i18n().Get("weapon_sub_panel_consume_node_desc"));
    SetText("forge_bg_img/desc", i18n().Get("weapon_sub_panel_forge_bg_img_desc"));
    SetText("levels/finish_text", i18n().Get("weapon_sub_panel_finish_forge_text"));
    for (const char* outlined : {"levels/next_level", "levels/next_bonus"})
      panel_util::SetTextOutline(services().system.LANG(), Find<engine::Text>(outlined));
    effect_ = services().skeleton_manager.GetNode("forge", 1, true);
    effect_->SetName("effect");
    effect_->SetVisible(false);
    Find("effect_place").AddChild(effect_);
    // The end is reported to the box and not straight to this sub-panel, because the box also has
    // to send its events after the redraw.
    effect_->OnComplete([this](const engine::AnimationEvent&) { box_.AnimationDone(); });

    // Wraps the three chance buttons alike: ignored while an outcome plays, and the chance and
    // price drawn again after each change. The change is captured by value, since the handler
    // outlives Init.
    const auto step = [this](const char* button, auto change) {
      OnClick(button, [this, change] {
        if (show_forge_animation_) return;
        change();
        UpdateSuccessRate();
      });
    };
    // A total above the base means that some extra is left to take away. With a base of 30 and an
    // extra of 1 the total of 31 goes down to 30, where a further press leaves the extra at 0.
    step("forge_bg_img/decrease_btn",
         [this] { extra_success_chance_ = total_chance() > min_success_chance_ ? extra_success_chance_ - 1 : 0; });
    step("forge_bg_img/increase_btn", [this] {
      if (total_chance() < 100) ++extra_success_chance_;
    });
    // Fills up to exactly 100: a base of 30 takes an extra of 70, whatever had been added before.
    step("forge_bg_img/max_btn", [this] { extra_success_chance_ = 100 - min_success_chance_; });
  }

  void Show(int mercenary_id) {
    box_.services().process.IS_WEAPON_SUB_PANEL_SHOW = true;
    Panel::Show();
    mercenary_id_ = mercenary_id;
    if (const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id)) {
      Find<engine::Image>("quality/role_img").SetPicture(panel_util::PortraitOf(*mercenary->template_info));
      panel_util::LoadMercenaryQualityInfo(*mercenary, &Find<engine::Image>("quality"), {});
    }
    // Zeroed first because UpdateCostResource returns early for a missing mercenary or a weapon at
    // the top level, and would leave the chances of the weapon shown before.
    min_success_chance_ = 0;
    extra_success_chance_ = 0;
    UpdateCostResource();
    UpdateSuccessRate();
    show_forge_animation_ = false;
  }

  void UpdateCostResource() {
    const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
    if (!mercenary) return;
    const rules::MercenaryRow& row = *mercenary->template_info;
    auto& artifact = Find<engine::Text>("levels/artifact_text");
    const std::string& lang = services().system.LANG();
    if (row.have_artifact && mercenary->is_open_artifact) {
      artifact.SetString(i18n().Format("mercenary_already_open_artifact_prompt", {row.artifact_name}));
      panel_util::SetTextOutline(lang, artifact);
    } else {
      artifact.SetString(i18n().Get(row.have_artifact ? "mercenary_can_open_artifact_prompt"
                                                      : "mercenary_cant_open_artifact_prompt"));
      // Takes away the outline that an opened artifact drawn earlier left on the same text.
      artifact.SetOutline({});
    }

    const int level = mercenary->weapon_lv;
    SetText("levels/cur_level", std::to_string(level));
    SetText("levels/cur_bonus", std::to_string(rules::WeaponForgeOf(tables(), level).bp_factor) + "%");
    const bool top = level >= rules::MAX_WEAPON_LV;
    for (const char* next : {"levels/next_level", "levels/next_bonus", "levels/arrow1", "levels/arrow2"})
      Find(next).SetVisible(!top);
    Find("levels/finish_text").SetVisible(top);
    // Leaves before level + 1 is looked up, as no forge leads beyond the top level.
    if (top) return SetCostResourceVisible(icons_, false);

    SetText("levels/next_level", std::to_string(level + 1));
    SetText("levels/next_bonus", std::to_string(rules::WeaponForgeOf(tables(), level + 1).bp_factor) + "%");
    // The current level's row holds the price and chance of the next forge: at level 3 they come
    // from row 3, while the next bonus shown comes from row 4.
    const rules::WeaponForgeRow& forge = rules::WeaponForgeOf(tables(), level);
    panel_util::LoadCostResourceInfo(forge.price, icons_, kWeaponCostY);
    min_success_chance_ = forge.success_chance;
    // The extra belongs to the base it was chosen for. Kept over a change, an extra of 60 on a
    // base of 40 would make 110 on a base of 50.
    extra_success_chance_ = 0;
  }

  void UpdateSuccessRate() {
    const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
    if (mercenary && mercenary->weapon_lv >= rules::MAX_WEAPON_LV) {
      SetText("forge_bg_img/chance", "--");
      SetText("consume_node/price", "--");
      return;
    }
    const int price =
        extra_success_chance_ > 0 ? rules::ExtraChancePrice(tables(), extra_success_chance_).value_or(0) : 0;
    SetText("forge_bg_img/chance", std::to_string(total_chance()) + "%");
    SetText("consume_node/price", std::to_string(price));
  }

  void PlayResult(const std::string& result) {
    // Holds back the chance buttons, a further forge, the cancel button and the artifact tab until
    // AnimationDone or a redraw by Show clears it.
    show_forge_animation_ = true;
    // Each answer other than "success" plays as a failure.
    const bool success = result == "success";
    audio().PlayEffect(success ? "forge_success" : "forge_failure");
    effect_->SetVisible(true);
    effect_->SetToSetupPose();
    effect_->SetAnimation(0, success ? "win" : "lose", false);
  }

  void AnimationDone() {
    show_forge_animation_ = false;
    effect_->SetVisible(false);
    effect_->SetToSetupPose();
    // PlayResult left the old level on show; now level, base and price are read anew, and the
    // extra falls back to 0 after a failure too.
    UpdateCostResource();
    UpdateSuccessRate();
  }

  int total_chance() const { return min_success_chance_ + extra_success_chance_; }
  int extra_success_chance() const { return extra_success_chance_; }
  bool animating() const { return show_forge_animation_; }

 private:
  MercenaryWeaponPanel& box_;
  int mercenary_id_ = 0;
  // The base comes from the level's row and the extra from the player; the buttons keep their sum
  // at 100 or less and the extra at 0 or more.
  int min_success_chance_ = 0;
  int extra_success_chance_ = 0;
  bool show_forge_animation_ = false;
  std::shared_ptr<engine::Skeleton> effect_;
  panel_util::CostIcons icons_;
};

// The artifact tab: what the artifact adds, and while it is sealed, its price.
class MercenaryWeaponPanel::ArtifactSubPanel : public Panel {
 public:
  ArtifactSubPanel(const ScreenContext& context, engine::Node& node, MercenaryWeaponPanel& box)
      : Panel(context, node), box_(box) {}

  void Init() override {
    icons_ = panel_util::MakeCostIcons(context(), Find("consume_node"), ARTIFACT_COST_SUB_PANEL_MAX_NUM);
    SetText("prompt/propmt_text", i18n().Get("artifact_sub_panel_propmt_text"));
    SetText("consume_node/title", i18n().Get("artifact_sub_panel_consume_node_title"));
    panel_util::SetTextOutline(services().system.LANG(), Find<engine::Text>("artifact_name"));
  }

  void Show(int mercenary_id) {
    box_.services().process.IS_WEAPON_SUB_PANEL_SHOW = false;
    Panel::Show();
    const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id);
    if (!mercenary) return;
    // Opening costs the same for each artifact, so the price comes from a constant and not from
    // the mercenary's row.
    const rules::Price price(rules::OPEN_ARTIFACT_CONSUME_RESOURCE.begin(),
                             rules::OPEN_ARTIFACT_CONSUME_RESOURCE.end());
    panel_util::LoadCostResourceInfo(price, icons_, kArtifactCostY);
    const rules::MercenaryRow& row = *mercenary->template_info;
    for (const auto& [field, value] : {std::pair("values/speed", row.artifact_speed),
                                       {"values/defense", row.artifact_defense},
                                       {"values/dodge", row.artifact_dodge},
                                       {"values/authority", row.artifact_authority}})
      SetText(field, "+" + std::to_string(value));
    if (row.have_artifact) {
      SetText("artifact_name", row.artifact_name);
      Find<engine::Image>("artifact_bg/artifact_icon")
          .SetPicture(panel_util::KnownPicture(engine().pictures(),
                                               client_constants::ARTIFACT_ICON_PATH + row.artifact_icon,
                                               client_constants::NO_SKILL_BG_IMG_PATH));
    }
    ShowOpen(mercenary->is_open_artifact);
  }

  // Serves both the full draw and the moment the artifact is opened, where just the price has to
  // give way to the note.
  void ShowOpen(bool open) {
    Find("prompt").SetVisible(open);
    Find("consume_node").SetVisible(!open);
    SetCostResourceVisible(icons_, !open);
  }

 private:
  MercenaryWeaponPanel& box_;
  panel_util::CostIcons icons_;
};

MercenaryWeaponPanel::MercenaryWeaponPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}
// Defined here, where the sub-panels are complete types and the unique_ptr members can delete
// them.
MercenaryWeaponPanel::~MercenaryWeaponPanel() = default;

void MercenaryWeaponPanel::Init() {
  LoadLayout("ui/weapon_panel.xml");
  confirm_ = &Find<engine::Button>("confirm_btn");
  tabs_ = std::make_unique<panel_util::TabPair>(Find("weapon_tab"), Find("artifact_tab"));
  SetText("weapon_tab/desc", i18n().Get("mercenary_weapon_panel_weapon_title_text"));
  SetText("artifact_tab/desc", i18n().Get("mercenary_weapon_panel_artifact_title_text"));
  weapon_ = std::make_unique<WeaponSubPanel>(context(), Find("weapon_sub_panel"), *this);
  weapon_->Init();
  artifact_ = std::make_unique<ArtifactSubPanel>(context(), Find("artifact_sub_panel"), *this);
  artifact_->Init();
  artifact_->Hide();
  lastTouchEndTime = services().time.Now();
  RegisterWidgetEvent();
  RegisterEvent();
  Hide();
}

bool MercenaryWeaponPanel::animating() const { return weapon_->animating(); }

void MercenaryWeaponPanel::Show(const screen::MercenaryWeaponPanel& arguments) {
  if (!mirrors().troop->GetMercenaryInfo(arguments.mercenary_id)) {
    services().logger.nslog("no such mercenary to arm: " + std::to_string(arguments.mercenary_id));
    return;
  }
  // Set before the calls below, as HasArtifact and UpdateTabStatus read the member.
  mercenary_id_ = arguments.mercenary_id;
  HasArtifact();
  if (arguments.artifact) {
    weapon_->Hide();
    artifact_->Show(mercenary_id_);
    UpdateTabStatus(false);
  } else {
    weapon_->Show(mercenary_id_);
    artifact_->Hide();
    UpdateTabStatus(true);
  }
  Panel::Show();
}

// Returns nothing: it tells the tab pair whether to offer the artifact tab, and a missing
// mercenary counts as having none.
void MercenaryWeaponPanel::HasArtifact() {
  const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
  tabs_->Offer(mercenary && mercenary->template_info->have_artifact);
}

void MercenaryWeaponPanel::UpdateTabStatus(bool forge_tab) {
  tabs_->Select(forge_tab);
  const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
  if (forge_tab) {
    artifact_->Hide();
    weapon_->Show(mercenary_id_);
    confirm_->SetTitle(i18n().Get("mercenary_confirm_forge_btn"));
    confirm_->SetColor(panel_util::BlendTint(!mercenary || mercenary->weapon_lv < rules::MAX_WEAPON_LV));
    return;
  }
  weapon_->Hide();
  artifact_->Show(mercenary_id_);
  const bool open = mercenary && mercenary->is_open_artifact;
  confirm_->SetTitle(i18n().Get(open ? "mercenary_finish_artifact_btn" : "mercenary_confirm_artifact_btn"));
  confirm_->SetColor(panel_util::BlendTint(!open));
}

// The tints only tell; a dark button still asks the troop, which says why not.
void MercenaryWeaponPanel::Confirm() {
  if (weapon_->IsVisible()) {
    // The limit itself still warns: 45 with an extra of 5 makes 50 and asks, while 51 forges at
    // once. Nothing is sent on this path until the warning box answers with DoForge.
    if (weapon_->total_chance() <= kWarningChance && services().process.SHOW_FORGE_NOTIFY)
      return OpenPanel(screen::MercenaryWeaponConfirmPanel{});
    return Forge();
  }
  // Spaced by the server's clock, so that one unsealing goes out for a quick double press.
  const double now = services().time.Now();
  if (now - lastTouchEndTime < kArtifactPressInterval) return;
  mirrors().troop->OpenArtifact(mercenary_id_);
  // A dropped press does not move the time. After a request at 10.0, a press at 10.3 is dropped
  // without lengthening the wait, and one at 10.5 goes out again.
  lastTouchEndTime = now;
}

// Both ways here, from Confirm and from DoForge, meet the same test, so a forge is not sent while
// the last outcome still plays.
void MercenaryWeaponPanel::Forge() {
  if (!weapon_->animating()) mirrors().troop->ForgeWeapon(mercenary_id_, weapon_->extra_success_chance());
}

void MercenaryWeaponPanel::AnimationDone() {
  // Clears the wait and redraws before the events go out; the first of them comes back to this
  // box's own handler.
  weapon_->AnimationDone();
  graphic().DispatchEvent(event::UpdateWeaponPanelState{});
  graphic().DispatchEvent(event::UpdateMercenaryInfo{mercenary_id_});
  graphic().DispatchEvent(event::UpdateBattlePoint{mirrors().troop->GetTroopBP()});
}

void MercenaryWeaponPanel::RegisterWidgetEvent() {
  OnClick(*confirm_, [this] { Confirm(); });
  OnClick("cancel_btn", [this] {
    if (!animating()) Close();
  });
  Find("artifact_tab").OnRelease([this] {
    if (animating()) return;
    audio().PlayEffect("click");
    UpdateTabStatus(false);
  });
  // Also while the outcome plays: the redraw lifts the wait at once.
  OnClick("weapon_tab", [this] { UpdateTabStatus(true); });
}

void MercenaryWeaponPanel::RegisterEvent() {
  graphic().RegisterEvent([this](const event::UpdateMercenaryWeaponLv& update) {
    // The result may belong to a mercenary that this box does not show, and is then dropped.
    if (IsVisible() && update.instance_id == mercenary_id_) weapon_->PlayResult(update.result);
  });
  graphic().RegisterEvent([this](const event::OpenArtifact& update) {
    if (!IsVisible() || update.instance_id != mercenary_id_) return;
    artifact_->ShowOpen(true);
    confirm_->SetTitle(i18n().Get("mercenary_finish_artifact_btn"));
    confirm_->SetColor(panel_util::BlendTint(false));
    graphic().DispatchEvent(event::UpdateLevelupPanelState{2});
  });
  // The warning box stands above this one, which is then still on show.
  graphic().RegisterEvent([this](const event::DoForge&) { Forge(); });
  graphic().RegisterEvent([this](const event::UpdateWeaponPanelState&) {
    if (!IsVisible()) return;
    // Read before Show is called, which writes the flag again. UpdateTabStatus follows for the
    // button's title and tint.
    if (services().process.IS_WEAPON_SUB_PANEL_SHOW) {
      weapon_->Show(mercenary_id_);
      UpdateTabStatus(true);
    } else {
      artifact_->Show(mercenary_id_);
      UpdateTabStatus(false);
    }
  });
}

}  // namespace game
