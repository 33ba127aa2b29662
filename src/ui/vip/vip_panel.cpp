/*
 * Fills the fixed texts and wires the buttons once in Init, then shows the state of one pass,
 * cur_vip_type_, as the vip mirror has it. Show reads that state in full, while the two events
 * adjust the open panel after a purchase or a taken reward. Progress is rewritten at every Update,
 * so it needs no event.
 */
#include "ui/vip/vip_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "ui/common/panel_util.h"
#include "ui/home/home_screens.h"

namespace game {

void VipPanel::Init() {
  SetName(std::string(screen::VipPanel::kName));
  LoadLayout("ui/vip_panel.xml");
  SetText("title/name", i18n().Get("vip_maze_tab_title_text"));
  SetText("maze_tab/title", i18n().Get("vip_maze_tab_title_text"));
  SetText("line/difficulty", i18n().Get("vip_sv_line_difficulty"));
  SetText("good_1/name", i18n().Get("vip_sv_good_1_name"));
  SetText("good_1/desc", i18n().Get("vip_sv_good_1_desc"));
  SetText("good_2/name", i18n().Get("vip_sv_good_2_name"));
  SetText("good_2/desc", i18n().Get("vip_sv_good_2_desc"));
  SetText("line2/difficulty", i18n().Get("vip_sv_line2_difficulty"));
  // The node "halo_3/name" takes the text "vip_sv_halo_3_name".
  for (int i = 1; i <= 5; ++i) {
    const std::string halo = "halo_" + std::to_string(i);
    SetText(halo + "/name", i18n().Get("vip_sv_" + halo + "_name"));
  }
  SetText("desc_txt", i18n().Get("vip_desc_txt"));
  SetText("buy_btn", i18n().Get("take_vip_reward"));
  Find("mining_tab").SetVisible(false);

  // Stays touchable while grey: the pass says why there is nothing to take.
  Find("buy_btn").OnRelease([this] { mirrors().vip->TakeReward(cur_vip_type_); });
  OnClick("buy_diamond_btn", [this] {
    // Checked before closing, so a player who cannot pay keeps this panel open.
    if (!panel_util::CanPay(context())) return;
    Close();
    OpenSubScene(screen::ShopSubScene{});
  });
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), OwnName());

  graphic().RegisterEvent([this](const event::BuyVipSuccess&) {
    // A hidden panel can ignore both events, because Show reads the pass anew.
    if (!IsVisible()) return;
    Find("buy_btn").SetVisible(true);
    ShowDays();
  });
  graphic().RegisterEvent([this](const event::TakeVipRewardSuccess&) {
    // The same tint that Show gives when the mark is daily_reward.
    if (IsVisible()) Find("buy_btn").SetColor(panel_util::BlendTint(false));
  });
  Hide();
}

void VipPanel::Show() {
  Panel::Show();
  ShowProgress();
  const VipInfo* info = mirrors().vip->GetVipInfo(cur_vip_type_);
  // No record at all and a record marked unbuy both count as holding no pass.
  const bool held = info != nullptr && info->reward_mark != rules::VIP_STATE::unbuy;
  Find("buy_btn").SetVisible(held);
  // Leaves before the lines below, which need a held pass: info may be null here.
  if (!held) return SetText("countdown", i18n().Get("vip_has_not_get"));
  ShowDays();
  Find("buy_btn").SetColor(panel_util::BlendTint(info->reward_mark != rules::VIP_STATE::daily_reward));
}

// Picks up diamonds bought while the panel is open.
void VipPanel::Update(double /*elapsed*/) { ShowProgress(); }

void VipPanel::ShowProgress() {
  const Vip& vip = *mirrors().vip;
  SetText("cur_num_txt",
          panel_util::FormatParameters(i18n().Get("cur_num_txt"), {{"CUR_VALUE", vip.GetCurrentValue()},
                                                                   {"TARGET_VALUE", vip.GetTargetValue()}}));
}

// Shared by Show and the purchase event, which can change the days left.
void VipPanel::ShowDays() {
  SetText("countdown", i18n().Format("vip_remain_days", {mirrors().vip->GetRewardDay(cur_vip_type_)}));
}

}  // namespace game
