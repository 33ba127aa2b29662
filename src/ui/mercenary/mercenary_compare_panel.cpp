#include "ui/mercenary/mercenary_compare_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "logic/troop.h"

namespace game {
namespace {

constexpr double kLockSeconds = 0.5;

}  // namespace

void MercenaryComparePanel::Init() {
  LoadLayout("ui/mercenary_compare_panel.xml");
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
