/*
 * Lets the player pair a material mercenary with an acceptor, compares both before and after the
 * transmigration, and asks for confirmation at its price. Show receives one mercenary for one side
 * at a time, so the choices are kept in members between calls. For each block
 * SetAfterMercenaryInfo first fills the shared after_ record, then the block's Show completes and
 * prints it. OnTransmigrate opens the confirmation box, and the later event leads to
 * OnTransmigrated, which leaves the acceptor alone on view until the button resets the panel.
 */
#include "ui/mercenary/mercenary_transmigration_panel.h"

#include <algorithm>

#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "logic/game_config.h"
#include "logic/resource.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/panel_util.h"
#include "ui/mercenary/mercenary_transmigration_msgbox.h"

namespace game {
namespace {

using Mode = client_constants::MERCENARY_CHOOSE_SHOW_MODE;

constexpr uint32_t kGain = 0x5E8E00;
constexpr uint32_t kSame = 0x3C3532;
constexpr uint32_t kLoss = 0xEF3D34;
// Where the acceptor's block stands alone once the transmigration is done.
constexpr float kDoneY = 586;

// The Thai name line breaks after this many letters.
constexpr int kThaiNameLine = 15;

// The words become part of the translation keys in InfoSubPanel::Init, so they have to match the
// keys' spelling.
const char* SideName(Mode side) { return side == Mode::material ? "material" : "acceptor"; }

}  // namespace

// Both blocks share one layout and differ in the side's word within three of the keys. The five
// line names are the ones Show later extends with "_before" and "_after".
void MercenaryTransmigrationPanel::InfoSubPanel::Init() {
  const std::string side = SideName(side_);
  SetText("selected/change_btn", i18n().Get("mercenary_transmigration_panel_" + side + "_selected_btn_text"));
  SetText("unselected/change_btn", i18n().Get("mercenary_transmigration_panel_" + side + "_notselected_btn_text"));
  SetText("unselected/desc", i18n().Get("mercenary_transmigration_panel_" + side + "_notselected_desc_text"));
  for (const char* line : {"bp", "weapon", "artifact", "wakeup", "break"})
    SetText(std::string("selected/") + line + "_desc",
            i18n().Get(std::string("mercenary_transmigration_panel_") + line + "_desc"));
  Find<engine::Image>("selected/frame/role_img").SetScale(2);
  root().SetVisible(false);
}

engine::Button& MercenaryTransmigrationPanel::InfoSubPanel::change_btn(bool selected) const {
  return Find<engine::Button>(selected ? "selected/change_btn" : "unselected/change_btn");
}

// Swaps the two halves of the block. No separate flag is kept: IsSelectedMerceanry reads the state
// back from the visibility set here.
void MercenaryTransmigrationPanel::InfoSubPanel::SetSelectedStatus(bool selected) {
  Find("selected").SetVisible(selected);
  Find("unselected").SetVisible(!selected);
}

// A hidden block counts as unselected even if its inner half is still visible, as the material
// block is after a transmigration.
bool MercenaryTransmigrationPanel::InfoSubPanel::IsSelectedMerceanry() const {
  return IsVisible() && Find("selected").visible();
}

// Colours the later value by its direction: 10 to 12 is a gain, 12 to 10 a loss, and equal values
// keep the neutral colour.
void MercenaryTransmigrationPanel::InfoSubPanel::SetValueTextColor(double before, double after,
                                                                   engine::Text& text) {
  text.SetTextColor(engine::Color::Rgb(after > before ? kGain : after < before ? kLoss : kSame));
}

// The number serves the colouring alone. Having no artifact and having a closed one both give 0,
// so a change between those two looks neutral, while open to closed is a loss. The template must
// not be null.
std::pair<std::string, int> MercenaryTransmigrationPanel::InfoSubPanel::ArtifactOf(
    const MercenaryInfo& mercenary) const {
  if (!mercenary.template_info->have_artifact) return {i18n().Get("mercenary_not_has_artifact"), 0};
  return mercenary.is_open_artifact ? std::pair{i18n().Get("mercenary_open_artifact"), 1}
                                    : std::pair{i18n().Get("mercenary_not_open_artifact"), 0};
}

// Expects both records to have a template. `after` is changed: its level and battle points are
// recalculated in place before they are printed.
void MercenaryTransmigrationPanel::InfoSubPanel::Show(const MercenaryInfo& mercenary, MercenaryInfo& after) {
  Panel::Show();
  const rules::MercenaryRow& row = *mercenary.template_info;
  Find<engine::Image>("selected/frame").SetPicture(client_constants::MERCENARY_BG_SPRITE::At(row.quality));
  Find<engine::Image>("selected/frame/role_img").SetPicture(panel_util::PortraitOf(row));
  // Only Thai names the mercenary here, with a break after every fifteen letters; a letter keeps its marks.
  const bool thai = services().system.LANG() == "th";
  SetText("selected/name", thai ? panel_util::autoNewLine(row.name, kThaiNameLine, "\n") : std::string());

  // A copy, because the calculations write their results into the record they are given, and the
  // player's own must stay as it is.
  MercenaryInfo before = mercenary;
  const Troop& troop = *mirrors().troop;
  troop.CalcMercenaryLevel(before);
  troop.CalcMercenaryBP(before);
  troop.CalcMercenaryLevel(after);
  troop.CalcMercenaryBP(after, after.template_info);

  SetText("selected/level", "Lv" + std::to_string(before.level) + ">>" + std::to_string(after.level));
  // Writes one line of the comparison. The numbers decide the colour and the texts are what is
  // shown, so a shortened or suffixed text doesn't affect the comparison.
  const auto line = [this](const char* name, double before_value, double after_value, std::string before_text,
                           std::string after_text) {
    SetText(std::string("selected/") + name + "_before", std::move(before_text));
    SetText(std::string("selected/") + name + "_after", std::move(after_text));
    SetValueTextColor(before_value, after_value, Find<engine::Text>(std::string("selected/") + name + "_after"));
  };
  line("bp", static_cast<double>(before.battle_point), static_cast<double>(after.battle_point),
       panel_util::ConvertUnit(static_cast<double>(before.battle_point)),
       panel_util::ConvertUnit(static_cast<double>(after.battle_point)));
  const std::string weapon_cap = "/" + std::to_string(rules::MAX_WEAPON_LV);
  line("weapon", before.weapon_lv, after.weapon_lv, std::to_string(before.weapon_lv) + weapon_cap,
       std::to_string(after.weapon_lv) + weapon_cap);
  // The limit is that of the mercenary in this block. A material with wakeup 7 passed to an
  // acceptor with a limit of 5 reads 5/5 afterwards.
  const int max_wakeup = row.max_wakeup;
  const int after_wakeup = std::min(after.wakeup, max_wakeup);
  line("wakeup", before.wakeup, after_wakeup, std::to_string(before.wakeup) + "/" + std::to_string(max_wakeup),
       std::to_string(after_wakeup) + "/" + std::to_string(max_wakeup));
  const int after_force = row.can_upgrade_force ? after.force_lv : 0;
  line("break", before.force_lv, after_force, std::to_string(before.force_lv) + "%",
       std::to_string(after_force) + "%");
  auto [before_artifact, before_open] = ArtifactOf(before);
  auto [after_artifact, after_open] = ArtifactOf(after);
  line("artifact", before_open, after_open, std::move(before_artifact), std::move(after_artifact));
}

void MercenaryTransmigrationPanel::Init() {
  LoadLayout("ui/mercenary_transmigration_panel.xml");
  SetText("title_bg/name", i18n().Get("mercenary_transmigration_panel_title_bg_text"));
  SetText("explain/desc1", i18n().Get("mercenary_transmigratiodesc1"));
  SetText("explain/desc2", i18n().Get("mercenary_transmigratiodesc2"));
  SetText("bottom_bar/cost_bg/cost_title", i18n().Get("msgbox_transmigration_cost"));
  Find("explain").SetVisible(false);

  material_panel_ = std::make_unique<InfoSubPanel>(context(), Find("material_panel"), Mode::material);
  acceptor_panel_ = std::make_unique<InfoSubPanel>(context(), Find("acceptor_panel"), Mode::acceptor);
  // Taken while the block is still where the layout put it; OnTransmigrated moves it, and
  // InitWidgetVisible needs this value to put it back.
  init_acceptor_pos_y_ = acceptor_panel_->GetRootNode()->position().y;
  for (auto* block : {material_panel_.get(), acceptor_panel_.get()}) {
    block->Init();
    const Mode side = block == material_panel_.get() ? Mode::material : Mode::acceptor;
    // The selected and the unselected half have a button each, and both open the picker for the
    // same side.
    for (const bool selected : {true, false})
      OnClick(block->change_btn(selected), [this, side] { OpenPicker(side); });
  }

  OnClick("bottom_bar/back_btn", [this] { OpenSubScene(screen::MercenarySubScene{}); });
  OnClick("bottom_bar/transmigrate_btn", [this] { OnTransmigrate(); });
  OnClick("activity_btn", [this] {
    services().configuration.SetViewTransmigrationTime(services().time.Now());
    OpenPanel(screen::MercenaryTransmigrationMsgbox{});
  });
  // The explanation shows while the title is held. A cancelled touch has to hide it too, or it
  // would stay open when the release never comes.
  Find("title_bg").OnTouch([this](const engine::Touch& touch) {
    if (touch.phase == engine::TouchPhase::kBegan) Find("explain").SetVisible(true);
    if (touch.phase == engine::TouchPhase::kEnded || touch.phase == engine::TouchPhase::kCancelled)
      Find("explain").SetVisible(false);
  });
  graphic().RegisterEvent([this](const event::TransmigrateMercenary&) { OnTransmigrated(); });
  // Last, since it uses the two blocks and the stored position.
  InitWidgetVisible();
}

// Back to the empty state, for the first use as well as after a finished transmigration. It
// therefore undoes what OnTransmigrated did: the acceptor's place, its hidden change button, the
// hidden material block and the success flag.
void MercenaryTransmigrationPanel::InitWidgetVisible() {
  material_mercenary_ = nullptr;
  acceptor_mercenary_ = nullptr;
  engine::Node& acceptor = *acceptor_panel_->GetRootNode();
  acceptor.SetY(init_acceptor_pos_y_);
  Find("explain").SetVisible(false);
  for (auto* block : {material_panel_.get(), acceptor_panel_.get()}) {
    // Named with its class because the block's own Show, which takes two records, hides the plain
    // one.
    block->Panel::Show();
    block->SetSelectedStatus(false);
    block->change_btn(true).SetVisible(true);
    block->change_btn(false).SetVisible(true);
  }
  SetText("bottom_bar/transmigrate_btn/desc", i18n().Get("mercenary_trans_unchoose"));
  Find("bottom_bar/transmigrate_btn").SetColor(panel_util::BlendTint(false));
  SetText("bottom_bar/cost_bg/price", "0");
  transmigration_success_ = false;
}

// Builds the state of a mercenary of kind `row` once it has taken over the material's progress.
// Without a material the record holds nothing but the template, which is how the material's own
// block shows what remains of it.
void MercenaryTransmigrationPanel::SetAfterMercenaryInfo(const MercenaryInfo* material,
                                                         const rules::MercenaryRow* row) {
  after_ = MercenaryInfo{};
  after_.template_info = row;
  if (material == nullptr || row == nullptr) return;
  after_.level = material->level;
  after_.exp = material->exp;
  after_.weapon_lv = material->weapon_lv;
  // Provisional: the block's Show recalculates it for the new template.
  after_.battle_point = material->battle_point;
  // What the acceptor can take of it.
  after_.wakeup = std::min(material->wakeup, row->max_wakeup);
  after_.force_lv = row->can_upgrade_force ? material->force_lv : 0;
  after_.is_open_artifact = row->have_artifact && material->is_open_artifact;
}

// A valid choice replaces its own side and leaves the other side's choice standing. A missing
// mercenary, one without a template or another mode empties both sides.
void MercenaryTransmigrationPanel::Show(const screen::TransmigrationSubScene& arguments) {
  const Chosen& chosen = arguments.mercenary;
  const bool valid = chosen && chosen->template_info != nullptr;
  if (valid && arguments.mode == Mode::material) {
    material_mercenary_ = chosen;
    SetAfterMercenaryInfo(nullptr, chosen->template_info);
    material_panel_->Show(*chosen, after_);
    // An acceptor chosen earlier was compared with the previous material or with none, so its
    // block is drawn again. This comes after the material's block, because both use after_ and the
    // second filling overwrites the first.
    if (acceptor_panel_->IsSelectedMerceanry() && acceptor_mercenary_) {
      SetAfterMercenaryInfo(chosen.get(), acceptor_mercenary_->template_info);
      acceptor_panel_->Show(*acceptor_mercenary_, after_);
    }
    material_panel_->SetSelectedStatus(true);
  } else if (valid && arguments.mode == Mode::acceptor) {
    acceptor_mercenary_ = chosen;
    // The material's block needs no redraw here, as its outcome doesn't depend on who the acceptor
    // is.
    SetAfterMercenaryInfo(material_panel_->IsSelectedMerceanry() ? material_mercenary_.get() : nullptr,
                          chosen->template_info);
    acceptor_panel_->Show(*chosen, after_);
    acceptor_panel_->SetSelectedStatus(true);
  } else {
    InitWidgetVisible();
  }
  if (BothChosen()) ShowPrice();
  ShowActivityButton();
  Panel::Show();
}

// Asks for the records as well as the blocks' state. ShowPrice and OnTransmigrate read both
// mercenaries' ids without a check of their own and rely on this test.
bool MercenaryTransmigrationPanel::BothChosen() const {
  return material_mercenary_ && acceptor_mercenary_ && material_panel_->IsSelectedMerceanry() &&
         acceptor_panel_->IsSelectedMerceanry();
}

void MercenaryTransmigrationPanel::ShowPrice() {
  const int price =
      mirrors().troop->GetTransmigrationPrice(material_mercenary_->instance_id, acceptor_mercenary_->instance_id);
  SetText("bottom_bar/cost_bg/price", std::to_string(price));
  const bool enough = mirrors().resource->CheckResourceNum(rules::RESOURCE_TYPE::blood_diamond, price);
  SetText("bottom_bar/transmigrate_btn/desc",
          i18n().Get(enough ? "mercenary_trans_start" : "mercenary_trans_not_enough_blood_diamond"));
  Find("bottom_bar/transmigrate_btn").SetColor(panel_util::BlendTint(enough));
}

void MercenaryTransmigrationPanel::ShowActivityButton() {
  const TransmigrationConf window = mirrors().game_config->getTransmigrationConf();
  const double now = services().time.Now();
  // Both ends belong to the window: from 100 to 200 the button shows at 100 and at 200, but not at
  // 201. Tested when the panel is shown, not while it stays open.
  const bool running = static_cast<double>(window.stime) <= now && now <= static_cast<double>(window.etime);
  Find("activity_btn").SetVisible(running);
  Find("activity_btn/tip").SetVisible(running && !services().configuration.HasViewedTransmigration());
}

void MercenaryTransmigrationPanel::OpenPicker(Mode side) {
  // The picker is told the mercenary on the opposite side: choosing a material passes the
  // acceptor's id, or 0 while there is none.
  const Chosen& other = side == Mode::material ? acceptor_mercenary_ : material_mercenary_;
  OpenSubScene(screen::MercenaryChooseSubScene{.mode = side, .src_instance_id = other ? other->instance_id : 0});
}

// One button with two roles. After a success it starts over, and this is tested first because the
// choices are already gone by then and BothChosen would end the call.
void MercenaryTransmigrationPanel::OnTransmigrate() {
  if (transmigration_success_) return InitWidgetVisible();
  if (!BothChosen()) return;
  // Material first, then acceptor, the same order as in the price request.
  OpenPanel(screen::ConfirmMsgbox{.mode = client_constants::CONFIRM_MSGBOX_MODE::transmigration,
                                  .data1 = material_mercenary_->instance_id,
                                  .data2 = acceptor_mercenary_->instance_id});
}

// The event is registered once in Init and can arrive while the panel is hidden, when there is
// nothing to rearrange. The acceptor's block keeps the figures drawn before the confirmation.
void MercenaryTransmigrationPanel::OnTransmigrated() {
  if (!IsVisible()) return;
  material_panel_->Hide();
  acceptor_panel_->GetRootNode()->SetY(kDoneY);
  acceptor_panel_->change_btn(true).SetVisible(false);
  SetText("bottom_bar/transmigrate_btn/desc", i18n().Get("mercenary_trans_continue"));
  transmigration_success_ = true;
  // Dropping both choices makes BothChosen false, so the finished pair can't be sent again.
  material_mercenary_ = nullptr;
  acceptor_mercenary_ = nullptr;
}

}  // namespace game
