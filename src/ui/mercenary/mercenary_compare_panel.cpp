#include "ui/mercenary/mercenary_compare_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "logic/troop.h"

namespace game {
namespace {

constexpr double kLockSeconds = 0.5;

// Where the summary's pieces stand inside the box, in the summary's own points (it stands 511 up the screen, so
// the buttons stay at the height that the lessons press). The other hosts show it edge to edge; here it keeps the
// box's margins: the skills in the middle, their description beneath them at full width, the buttons below that,
// and "View team" between the buttons, under the description that it belongs to.
struct Place {
  const char* name;
  engine::Vec2 at;
  engine::Size size;
};
constexpr Place kPlaces[] = {
    {"title", {320, 240}, {420, 32}},
    {"property", {0, 160}, {640, 40}},
    {"property/level_bg", {124, 20}, {180, 40}},
    {"property/level_bg/level", {90, 20}, {164, 36}},
    {"property/bp_bg", {320, 20}, {180, 40}},
    {"property/bp_bg/bp_value", {104, 20}, {128, 36}},
    {"property/ex_prop", {516, 20}, {180, 40}},
    {"property/ex_prop/value", {104, 20}, {128, 36}},
    {"skill_node/skills_bg", {320, 120}, {400, 72}},
    {"skill_node/skill_desc_bg", {320, 23}, {560, 104}},
    {"skill_node/skill_desc_bg/name", {270, 91}, {508, 24}},
    {"skill_node/skill_desc_bg/desc", {280, 39}, {548, 78}},
    {"skill_node/skill_desc_bg/coop_desc", {280, -38}, {200, 30}},
    // Confirm fills the lessons' hole round (584, 446) as far as the box's rim; cancel mirrors it.
    {"wakeup_btn", {76, -66}, {112, 64}},
    {"forge_btn", {564, -66}, {112, 64}},
};
// The skills' row, centred: the first of the four slots, 72 apart.
constexpr float kFirstSlotX = 212;
constexpr float kSlotY = 120;

}  // namespace

void MercenaryComparePanel::SetIntoBox() {
  engine::Node& preview = Find("preview_node");
  preview.Find("bg").SetVisible(false);
  for (const Place& place : kPlaces) {
    engine::Node& node = preview.Find(place.name);
    node.SetPosition(place.at);
    node.SetSize(place.size);
  }
  for (int slot = 1; slot <= 4; ++slot) {
    preview.Find("skill_node/skill" + std::to_string(slot))
        .SetPosition({kFirstSlotX + 72.F * static_cast<float>(slot - 1), kSlotY});
  }
  preview.Find("skill_node/select").SetPosition({kFirstSlotX, kSlotY});
}

void MercenaryComparePanel::Init() {
  LoadLayout("ui/mercenary_compare_panel.xml");
  SetIntoBox();
  preview_sub_panel_ = std::make_unique<MercenaryPreviewPanel>(context(), Find("preview_node"));
  preview_sub_panel_->Init(MercenaryPreviewPanel::Mode::compare);
  lastTouchEndTime = services().time.Now();
  OnClick(preview_sub_panel_->wakeup_btn(), [this] { Close(); });
  preview_sub_panel_->forge_btn().OnRelease([this] { Confirm(); });
}

void MercenaryComparePanel::Show(const screen::MercenaryComparePanel& arguments) {
  arguments_ = arguments;
  formation_id_ = arguments.formation_id.value_or(1);
  Panel::Show();
  preview_sub_panel_->Show(arguments.second_mercenary_id);
  preview_sub_panel_->wakeup_text().SetString(i18n().Get("global_button_cancel"));
  preview_sub_panel_->forge_text().SetString(i18n().Get("global_button_confirm"));
}

void MercenaryComparePanel::Update(double /*elapsed*/) {
  if (confirm_btn_lock_ || services().time.Now() - lastTouchEndTime <= kLockSeconds) return;
  confirm_btn_lock_ = true;
}

void MercenaryComparePanel::Confirm() {
  Troop& troop = *mirrors().troop;
  if (arguments_.mode != Mode::formation) {
    audio().PlayEffect("click");
    Close();
    OpenSubScene(
        screen::TransmigrationSubScene{arguments_.mode, troop.GetMercenaryInfo(arguments_.second_mercenary_id)});
    return;
  }
  if (!confirm_btn_lock_) return;
  lastTouchEndTime = services().time.Now();
  confirm_btn_lock_ = false;
  audio().PlayEffect("click");
  Close();
  if (arguments_.first_mercenary_id == 0) {
    troop.InsertMercenaryToFormation(formation_id_, arguments_.second_mercenary_id, 0);
  } else {
    troop.ReplaceDownMercenaryFromFormation(formation_id_, arguments_.first_mercenary_id,
                                            arguments_.second_mercenary_id);
  }
  graphic().DispatchEvent(event::HideWorldSubScene{});
}

}  // namespace game
