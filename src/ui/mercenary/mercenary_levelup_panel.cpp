/*
 * Draws the current formation as a list of recycled rows and turns touches on them into level-up
 * requests or message boxes. Init builds a ring that asks MakeRow for row widgets and LoadRow to
 * bind them to formation members; a bound row keeps only the member's id and reads the troop again
 * when it acts. A touch sets pressed_ and feeds hold_, which calls Act, and Act picks the row's
 * action by the current tab. Results come back as events, which make the visible rows redraw
 * themselves.
 */
#include "ui/mercenary/mercenary_levelup_panel.h"

#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/destiny_weapon.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/panel_util.h"
#include "ui/common/reward_panel.h"

namespace game {
namespace {

using client_constants::MERCENARY_MSGBOX;
using rules::RESOURCE_TYPE;
using Tab = MercenaryLevelupPanel::Tab;

// The plates laid under the list where it has no member yet, as many as the list shows at once.
constexpr int kVacancies = 5;
// Extra distance to the right of the portrait's centre at which the level-up effect is placed.
constexpr float kEffectOffset = 5;
constexpr float kHurriedEffect = 1.5F;

// The looks of the main button. The artifact's look has a size of its own; the others keep the layout's.
constexpr char kLevelupLook[] = "button/buttonbg_10.png";
constexpr char kWakeupLook[] = "button/buttonbg_11.png";
constexpr char kForgeLook[] = "button/buttonbg_10.png";
constexpr char kArtifactLook[] = "button/buttonbg_4.png";
constexpr engine::Size kArtifactSize{198, 79};

// Both halves are needed: a mercenary at the highest level may still have wake-ups left, and their
// number depends on its template.
bool IsTop(const MercenaryInfo& mercenary) {
  return mercenary.level >= rules::MAX_LEVEL && mercenary.wakeup >= mercenary.template_info->max_wakeup;
}
// Levels come by experience below the wake-up level, and again once every wake-up is done.
bool LevelsUp(const MercenaryInfo& mercenary) {
  return mercenary.level < rules::CAN_WAKEUP_LEVEL || mercenary.wakeup >= mercenary.template_info->max_wakeup;
}

}  // namespace

// A reusable view of one formation member. Scrolling binds the same row to another member through
// Show, so nothing about the previous member may be relied on after that. It stores the instance
// id rather than a pointer, and its actions look the mercenary up afresh.
class MercenaryLevelupPanel::Row : public Panel {
 public:
  Row(const ScreenContext& context, std::shared_ptr<engine::Node> node, int index) : Panel(context), index_(index) {
    SetRootNode(std::move(node));
  }

  void Init() override {
    main_ = &Find<engine::Button>("levelup_btn1");
    // Taken before Look can resize the button, because this is the size it returns to after the
    // artifact look.
    main_size_ = main_->size();
    main_->SetTag(index_);
    Find("levelup_btn2").SetVisible(false);
    Find("force_btn").SetTag(index_);
    SetText("force_btn/desc1", i18n().Get("mercenary_levelup_panel_force_btn_desc1"));
  }

  // Binds the row to a member and fills what belongs to its identity, leaving the changing figures
  // to Load. The tab has to be stored before Load runs, since Load chooses its filling by it.
  void Show(const MercenaryInfo& mercenary, Tab tab) {
    root().SetVisible(true);
    mercenary_id_ = mercenary.instance_id;
    tab_ = tab;
    const rules::MercenaryRow& row = *mercenary.template_info;
    // The leader goes by the name the troop holds; the others use the name in their template row.
    SetText("name", mercenary.is_leader ? mirrors().troop->GetLeaderName() : row.name);
    Find<engine::Image>("role_icon").SetPicture(panel_util::PortraitOf(row));
    Find("role_bg").SetColor(engine::Color::Rgb(client_constants::BG_QUALITY_COLOR(row.quality)));
    Load(mercenary);
  }

  // Refreshes the figures of the member already bound, without touching name or portrait, so
  // Reload can call it after an update.
  void Load(const MercenaryInfo& mercenary) {
    const rules::MercenaryRow& row = *mercenary.template_info;
    SetText("bp", std::to_string(mercenary.battle_point));
    SetText("lv", "Lv" + std::to_string(mercenary.level));
    // With max_wakeup 3 and wakeup 1, marks 1 to 3 are visible, only mark 1 has the achieved
    // picture, and marks 4 and 5 are hidden.
    for (int i = 1; i <= 5; ++i) {
      auto& mark = Find<engine::Image>("wakeup" + std::to_string(i));
      mark.SetVisible(i <= row.max_wakeup);
      mark.SetPicture(client_constants::MERCENARY_WAKEUP_BIG_SPRITE(i <= mercenary.wakeup));
    }
    tab_ == Tab::levelup ? FillLevelup(mercenary) : FillForge(mercenary);
  }

  // Only stores the tab. The row keeps its old look until Load runs again.
  void SetTab(Tab tab) { tab_ = tab; }
  int mercenary_id() const { return mercenary_id_; }
  int index() const { return index_; }
  engine::Button& main() const { return *main_; }
  engine::Node& portrait() const { return Find("role_bg"); }
  engine::Widget& force_button() const { return Find<engine::Widget>("force_btn"); }

  // Whether a level-up request left.
  bool LevelupOrWakeUp() const {
    // The member may have changed or gone since the row was drawn, so the decision rests on the
    // troop's present data and not on what the button shows.
    const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
    if (!mercenary || IsTop(*mercenary)) return false;
    // Asks for a single level per call; a held button gains more by calling again.
    if (LevelsUp(*mercenary)) return mirrors().troop->AllocMercenaryExp(mercenary_id_, 1);
    // Waking up only opens a message box here, hence the false result: no level-up request has
    // been sent.
    panel_util::ShowMercenaryMsgBox(context(), MERCENARY_MSGBOX::wakeup, mercenary_id_, mercenary->is_leader);
    return false;
  }

  void ForgeOrOpenArtifact() const {
    const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
    if (!mercenary) return;
    // The flag passed to the message box: the template has an artifact, the weapon has reached the
    // required level and the artifact is not open yet.
    const bool artifact = mercenary->template_info->have_artifact &&
                          mercenary->weapon_lv >= rules::CAN_OPEN_ARTIFACT_WEAPON_LV &&
                          !mercenary->is_open_artifact;
    panel_util::ShowMercenaryMsgBox(context(), MERCENARY_MSGBOX::weapon, mercenary_id_, mercenary->is_leader,
                                    artifact);
  }

  void UpgradeForce() const {
    // The leader argument can be a plain false because FillForce hides this button on the leader's
    // row.
    panel_util::ShowMercenaryMsgBox(context(), MERCENARY_MSGBOX::upgrade_force, mercenary_id_, false, true);
  }

 private:
  // Gives the three button states one picture and shows availability by tint alone. An unlit
  // button still takes touches, so the actions make their own checks.
  void Look(const char* picture, bool lit) const {
    main_->SetPictures(picture, picture, picture);
    // This compares addresses, not text, so callers must pass the kArtifactLook constant itself.
    // The other branch restores the layout's size, which a recycled row needs after showing an
    // artifact.
    main_->SetSize(picture == kArtifactLook ? kArtifactSize : main_size_);
    main_->SetColor(panel_util::BlendTint(lit));
  }

  void FillLevelup(const MercenaryInfo& mercenary) const {
    const Resource& purse = *mirrors().resource;
    // FillForge hides these parts for an artifact and shows desc4 and the icon instead, so they
    // are put back before anything else is filled in.
    for (const char* shown : {"desc1", "bp_add", "bp_icon"})
      Find(std::string("levelup_btn1/") + shown).SetVisible(true);
    Find("levelup_btn1/desc4").SetVisible(false);
    Find("levelup_btn1/artifact_icon").SetVisible(false);
    // A copy, because the Calc calls below write their results into the object they are given and
    // the member's own data must stay as it is.
    MercenaryInfo preview = mercenary;
    // True once the wake-up level is reached while wake-ups remain. It also decides which cost
    // line is seen: desc2 for experience or desc3 for golems.
    const bool wakes = !LevelsUp(mercenary) && mercenary.level >= rules::CAN_WAKEUP_LEVEL;
    Find("levelup_btn1/desc2").SetVisible(!wakes);
    Find("levelup_btn1/desc3").SetVisible(wakes);
    // Has to be tested first: LevelsUp is true for a finished mercenary as well, which would
    // otherwise be offered one more level.
    if (IsTop(mercenary)) {
      SetText("levelup_btn1/desc1", i18n().Get("level_up"));
      SetText("levelup_btn1/desc2", "0");
      SetText("levelup_btn1/bp_add", "MAX");
      Look(kLevelupLook, false);
    } else if (!wakes) {
      // Experience already held by the mercenary counts towards the level. With 100 needed and 30
      // held the cost is 70; with 130 held it is 0 and not -30.
      const int64_t need = std::max<int64_t>(0, mercenary.upgrade_need_exp - mercenary.exp);
      SetText("levelup_btn1/desc1", i18n().Get("level_up"));
      SetText("levelup_btn1/desc2", "EXP-" + panel_util::ConvertUnit(static_cast<double>(need)));
      // The gain shown is the difference between two battle points: if the copy comes to 1260 one
      // level up and the member has 1200, the text is "+60".
      preview.level = mercenary.level + 1;
      mirrors().troop->CalcMercenaryBP(preview);
      SetText("levelup_btn1/bp_add", "+" + std::to_string(preview.battle_point - mercenary.battle_point));
      Look(kLevelupLook, purse.GetResourceNum(RESOURCE_TYPE::exp) >= need);
    } else {
      // The price is looked up by the wake-ups already done. Without a row for that number the
      // text says 0 golems and the button stays unlit.
      const rules::WakeupInfoRow* cost = tables().wakeup_info_config.Find(mercenary.wakeup);
      int64_t golems = 0;
      if (cost != nullptr) {
        // Only golems are named in the text. Other parts of the price still count, through
        // CheckPrice, in whether the button is lit.
        for (const rules::Cost& part : cost->price) golems += part.type == RESOURCE_TYPE::golem ? part.amount : 0;
      }
      SetText("levelup_btn1/desc1", i18n().Get("wakeup"));
      SetText("levelup_btn1/desc3", i18n().Format("golem_consume_desc", {golems}));
      preview.wakeup = mercenary.wakeup + 1;
      // The level is worked out again for the extra wake-up before the battle point, which depends
      // on it. In the other order the gain would be reckoned from the old level.
      mirrors().troop->CalcMercenaryLevel(preview);
      mirrors().troop->CalcMercenaryBP(preview);
      SetText("levelup_btn1/bp_add", "+" + std::to_string(preview.battle_point - mercenary.battle_point));
      // The button is lit only if the user has the wake-up mark, a price row exists and the price
      // can be paid.
      const bool open = mirrors().user->GetPermanentMark(rules::PERMANENT_MARK::wakeup);
      Look(kWakeupLook, open && cost != nullptr && purse.CheckPrice(cost->price));
    }
    FillForce(mercenary);
  }

  void FillForce(const MercenaryInfo& mercenary) const {
    engine::Node& force = Find("force_btn");
    // Force is offered once all wake-ups are done, for templates that allow it, and not to the
    // leader.
    const bool shown = tab_ == Tab::levelup && mercenary.wakeup >= mercenary.template_info->max_wakeup &&
                       mercenary.template_info->can_upgrade_force && !mercenary.is_leader;
    force.SetVisible(shown);
    if (!shown) return;
    SetText("force_btn/rate", "+" + std::to_string(mercenary.force_lv) + "%");
    // The price checked is the same whatever the force level; at the maximum level the button
    // stays unlit even if it can be paid.
    const bool lit = mercenary.force_lv < rules::MAX_FORCE_LEVEL &&
                     mirrors().resource->CheckPrice(rules::FORCE_LV_COST_RESOURCE_NUM);
    force.SetColor(panel_util::BlendTint(lit));
  }

  void FillForge(const MercenaryInfo& mercenary) const {
    // The level-up tab may have left the force button and the golem line visible on this row, and
    // the forge tab uses neither.
    Find("force_btn").SetVisible(false);
    Find("levelup_btn1/desc3").SetVisible(false);
    // Shared by the leader's forge and the ordinary weapon forge. It undoes the artifact layout,
    // which the same row may have worn for an earlier member or weapon level.
    const auto forge_look = [this](bool lit) {
      for (const char* shown : {"desc1", "desc2", "bp_add", "bp_icon"})
        Find(std::string("levelup_btn1/") + shown).SetVisible(true);
      Find("levelup_btn1/desc4").SetVisible(false);
      Find("levelup_btn1/artifact_icon").SetVisible(false);
      SetText("levelup_btn1/desc1", i18n().Get("forge"));
      Look(kForgeLook, lit);
    };
    // The leader forges the destiny weapon, whose level comes from its own mirror and not from
    // weapon_lv, so this branch fills the row and returns before the weapon code.
    if (mercenary.is_leader) {
      const DestinyWeapon& destiny = *mirrors().destiny_weapon;
      const int level = destiny.GetWeaponLevel();
      const rules::DestinyForgeRow* next = tables().destiny_forge_config.Find(level + 1);
      // The level has to lie below both the number of weapons and the fixed maximum, and the
      // materials must suffice, for the button to be lit.
      forge_look(level < destiny.GetWeaponNum() && level < rules::MAX_DESTINY_WEAPON_LV &&
                 destiny.CheckForgeResource());
      SetText("levelup_btn1/desc2", std::to_string(level) + "/" + std::to_string(rules::MAX_DESTINY_WEAPON_LV));
      // With no row for the next level the bonus reads 0%.
      SetText("levelup_btn1/bp_add", std::to_string(next ? next->bp_factor : 0) + "%");
      return;
    }
    const Troop& troop = *mirrors().troop;
    const rules::WeaponForgeRow* next = tables().weapon_forge_config.Find(mercenary.weapon_lv + 1);
    const bool artifact = mercenary.template_info->have_artifact &&
                          mercenary.weapon_lv == rules::CAN_OPEN_ARTIFACT_WEAPON_LV && !mercenary.is_open_artifact;
    if (artifact) {
      // The artifact look replaces the usual four parts with an icon and one line of text.
      for (const char* hidden : {"desc1", "desc2", "bp_add", "bp_icon"})
        Find(std::string("levelup_btn1/") + hidden).SetVisible(false);
      Find("levelup_btn1/artifact_icon").SetVisible(true);
      Find("levelup_btn1/desc4").SetVisible(true);
      SetText("levelup_btn1/desc4", i18n().Get("mercenary_levelup_panel_sub_desc4_text"));
      Look(kArtifactLook, troop.CheckOpenArtifactResource(false));
    } else {
      forge_look(mercenary.weapon_lv < rules::MAX_WEAPON_LV &&
                 troop.CheckForgeWeaponResource(mercenary.weapon_lv, false));
    }
    // In the artifact look these two texts are written but remain hidden.
    SetText("levelup_btn1/desc2", std::to_string(mercenary.weapon_lv) + "/" + std::to_string(rules::MAX_WEAPON_LV));
    // At the maximum weapon level this reads "MAX"; below it, the next level's factor, so a
    // bp_factor of 12 gives "+12%".
    SetText("levelup_btn1/bp_add", mercenary.weapon_lv >= rules::MAX_WEAPON_LV
                                       ? std::string("MAX")
                                       : "+" + std::to_string(next ? next->bp_factor : 0) + "%");
  }

  int index_;
  // Zero until the first Show. Hide leaves the last id in place, so a hidden row may still name a
  // former member.
  int mercenary_id_ = 0;
  Tab tab_ = Tab::levelup;
  engine::Button* main_ = nullptr;
  engine::Size main_size_;
};

// The constructor and destructor are defined here because rows_ owns Row objects through
// unique_ptr, and Row is a complete type only in this source file.
MercenaryLevelupPanel::MercenaryLevelupPanel(const ScreenContext& context) : Panel(context) {}
MercenaryLevelupPanel::~MercenaryLevelupPanel() = default;

void MercenaryLevelupPanel::Init() {
  LoadLayout("ui/mercenary_levelup_panel.xml");
  SetText("title_bg/sum_bp_text", i18n().Get("mercenary_level_panel_troop_sum_bp_text"));
  SetText("levelup_tab/name", i18n().Get("mercenary_level_panel_levelup_tab_img_name"));
  SetText("weapon_tab/name", i18n().Get("mercenary_level_panel_forge_tab_img_name"));
  Find("scroll_view/template").SetVisible(false);
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  for (const auto& [name, tab] : {std::pair("levelup_tab", Tab::levelup), {"weapon_tab", Tab::forge}}) {
    // The tab is copied into the handler since the loop's binding ends with each pass. SetTab goes
    // first because Reload fills the rows by the tab they hold.
    OnClick(name, [this, tab = tab] {
      SetTab(tab);
      Reload();
    });
  }
  // One effect serves all rows: it is moved to the row that gained a level and hidden again when
  // its animation completes.
  effect_ = services().skeleton_manager.GetNode("levelup", 1, true);
  effect_->SetVisible(false);
  Find("scroll_view").AddChild(effect_, 10);
  effect_->OnComplete([this](const engine::AnimationEvent&) { effect_->SetVisible(false); });

  // Rows are appended by MakeRow and found by slot number, so the list must be empty before a new
  // ring starts to make them.
  rows_.clear();
  ring_ = std::make_unique<RowRing>(
      Find<engine::ScrollView>("scroll_view"), kRing, [this](int slot) { return MakeRow(slot); },
      [this](int slot, int member) { LoadRow(slot, member); });
  RegisterEvent();
}

std::shared_ptr<engine::Node> MercenaryLevelupPanel::MakeRow(int slot) {
  const auto node = engine::Clone(Find("scroll_view/template"));
  node->SetVisible(true);
  // The touch handlers below keep a reference to this Row. It lives on the heap, so it stays put
  // when the vector grows.
  Row& row = *rows_.emplace_back(std::make_unique<Row>(context(), node, slot + 1));
  row.Init();
  row.main().OnTouch([this, &row](const engine::Touch& touch) {
    if (touch.phase == engine::TouchPhase::kBegan) {
      pressed_ = &row;
      // On either tab, a mercenary that levels by experience hurries the effect until the press acts.
      const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(row.mercenary_id());
      if (mercenary && !IsTop(*mercenary) && LevelsUp(*mercenary)) effect_->SetTimeScale(kHurriedEffect);
    }
    // pressed_ is set before this call and cleared after it, because Act does nothing without it.
    // Clearing it earlier would lose a tap that is reported as the finger lifts.
    hold_.Track(touch);
    if (touch.phase == engine::TouchPhase::kEnded || touch.phase == engine::TouchPhase::kCancelled)
      pressed_ = nullptr;
  });
  OnClick(row.force_button(), [&row] { row.UpgradeForce(); });
  return node;
}

void MercenaryLevelupPanel::LoadRow(int slot, int member) {
  const Formation& members = mirrors().troop->GetFormationMercenaryList();
  // A slot with no formation member behind it is hidden instead of reading past the end of the
  // list.
  if (member >= std::ssize(members)) return rows_.at(slot)->Hide();
  rows_.at(slot)->Show(*members[member], cur_tab_type_);
}

void MercenaryLevelupPanel::Act() {
  if (pressed_ == nullptr && !hold_.live()) return;
  Row* row = pressed_;
  if (row == nullptr) return;
  if (cur_tab_type_ == Tab::forge) {
    // On the forge tab a press acts only after the hold has ended, so the message box is not
    // opened again and again under a resting finger.
    if (hold_.live()) return;
    audio().PlayEffect("click");
    return row->ForgeOrOpenArtifact();
  }
  // A release always clicks, even if nothing was sent. While the button is held, only a repeat
  // that sent a request makes the sound.
  const bool released = !hold_.live();
  effect_->SetTimeScale(1);
  if (row->LevelupOrWakeUp() || released) audio().PlayEffect("click");
}

void MercenaryLevelupPanel::Show(std::optional<Tab> tab) {
  SetText("title_bg/sum_bp", std::to_string(mirrors().troop->GetTroopBP()));
  // Must precede the ring's Reset, since LoadRow hands the current tab to the rows it binds.
  SetTab(tab.value_or(Tab::levelup));
  const int members = mirrors().troop->GetExploringMercenaryNum();
  // Rows for the whole formation's capacity, whoever is in it now.
  ring_->Grow(mirrors().troop->GetFormationCapacity());
  ring_->Reset(members);
  // With 3 members, plates 4 and 5 are visible; from 5 members on, none are.
  for (int row = 1; row <= kVacancies; ++row) Find("vacancies/" + std::to_string(row)).SetVisible(row > members);
  Panel::Show();
}

void MercenaryLevelupPanel::Update(double elapsed) {
  // Holding repeats only on the level-up tab, as the forge tab never advances the timer.
  if (cur_tab_type_ == Tab::levelup) hold_.Update(elapsed);
}

void MercenaryLevelupPanel::SetTab(Tab tab) {
  cur_tab_type_ = tab;
  Find("levelup_tab").SetColor(panel_util::BlendTint(tab == Tab::levelup));
  Find("weapon_tab").SetColor(panel_util::BlendTint(tab == Tab::forge));
  // Hidden rows are told too. Nothing is redrawn here: callers follow with Reload or with a reset
  // of the ring.
  for (const auto& row : rows_) row->SetTab(tab);
}

// Redraws the members already bound to visible rows. It does not rebind rows, so a change in who
// is in the formation needs Show.
void MercenaryLevelupPanel::Reload() {
  SetText("title_bg/sum_bp", std::to_string(mirrors().troop->GetTroopBP()));
  for (const auto& row : rows_) {
    if (!row->IsVisible()) continue;
    if (const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(row->mercenary_id())) row->Load(*mercenary);
  }
}

MercenaryLevelupPanel::Row* MercenaryLevelupPanel::RowOf(int instance_id) const {
  for (const auto& row : rows_) {
    // The visibility test matters because hidden rows keep their last id. The result is null for a
    // member that no visible row is bound to.
    if (row->IsVisible() && row->mercenary_id() == instance_id) return row.get();
  }
  return nullptr;
}

void MercenaryLevelupPanel::RegisterEvent() {
  // While hidden there is nothing to refresh, as Show loads the rows again.
  graphic().RegisterEvent([this](const event::UpdateMercenaryInfo&) {
    if (IsVisible()) Reload();
  });
  graphic().RegisterEvent([this](const event::UpgradeLeaderWeaponLv&) {
    if (IsVisible()) Reload();
  });
  graphic().RegisterEvent([this](const event::UpdateMercenaryLevel& update) {
    if (!IsVisible()) return;
    Reload();
    Row* row = RowOf(update.instance_id);
    // The figures are already updated by now. The effect plays only for a gain of exactly one
    // level on a member that has a row; a jump of 3 levels passes without it.
    if (row == nullptr || update.levels_gained != 1) return;
    effect_->SetSkin("levelup");
    effect_->SetVisible(true);
    // Clears whatever pose an interrupted run left behind before the animation starts again,
    // unlooped so that it completes and gets hidden.
    effect_->SetToSetupPose();
    effect_->SetAnimation(0, "levelup", false);
    // Rows stand on their middle; the portrait's place is from the row's corner.
    const engine::Node& row_node = *row->GetRootNode();
    const engine::Node& portrait = row->portrait();
    // For a row at (320, 500), sized 600 by 124 with its anchor at the middle, the corner is (20,
    // 438). A portrait at (60, 62) and 100 wide then puts the effect at (135, 500).
    effect_->SetPosition(row_node.position() - row_node.size().ToVec2() * row_node.anchor() + portrait.position() +
                         engine::Vec2{portrait.size().width / 2 + kEffectOffset, 0});
  });
  // Also while hidden, as the reward panel and the weapon screen ask for a tab.
  graphic().RegisterEvent([this](const event::UpdateLevelupPanelState& update) {
    // State 2 opens the forge tab and any other value the level-up tab.
    Show(update.state == 2 ? Tab::forge : Tab::levelup);
  });
}

}  // namespace game
