/*
 * Draws one mercenary's wake-up or force tab from the troop mirror, sends the upgrade request and
 * shows the outcome once the event for it comes back. Show picks the mercenary and the tab;
 * UpdateTabStatus lets the chosen sub-panel draw itself and then tints the shared confirm button.
 * Confirm calls the troop and changes nothing on screen itself. A granted wake-up starts the bar,
 * Update moves it a step a frame, and the last step opens the box anew, while force events redraw
 * the force tab at once. Both sub-panels write IS_WAKEUP_SUB_PANEL_SHOW, by which a later refresh
 * knows the tab.
 */
#include "ui/mercenary/mercenary_wakeup_panel.h"

#include <vector>

#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/loading_bar.h"
#include "engine/widget/text.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/icon_template.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;

constexpr float WAKEUP_COST_SUB_PANEL_POS_Y = 488;
constexpr float FORCE_LV_COST_SUB_PANEL_POS_Y = 488;
constexpr int WAKEUP_COST_SUB_PANEL_MAX_NUM = 2;
constexpr int FORCE_LV_COST_SUB_PANEL_MAX_NUM = 2;
// The wake-up bar fills by one percent a frame.
constexpr int kAnimationSteps = 100;
constexpr int kForceBars = 5;
// Integer division, so the maximum has to be a multiple of kForceBars for the last bar to fill
// exactly at the top level: seven levels a bar need a maximum of 35.
constexpr int kForcePerBar = rules::MAX_FORCE_LEVEL / kForceBars;

bool CanBeForced(const MercenaryInfo& mercenary) {
  return !mercenary.is_leader && mercenary.template_info->can_upgrade_force;
}

// Adds up each part of one type, so a price of gold 300, golem 2 and gold 200 gives 500 for gold.
// A type that the price lacks gives 0.
int64_t PriceOf(const rules::Price& price, RESOURCE_TYPE type) {
  int64_t amount = 0;
  for (const rules::Cost& part : price) amount += part.type == type ? part.amount : 0;
  return amount;
}

}  // namespace

// The wake-up tab, and the bar that a granted wake-up fills.
class MercenaryWakeupPanel::WakeupSubPanel : public Panel {
 public:
  WakeupSubPanel(const ScreenContext& context, engine::Node& node, MercenaryWakeupPanel& box)
      : Panel(context, node), box_(box) {}

  void Init() override {
    for (int i = 1; i <= rules::kMaxWakeup; ++i) {
      marks_now_.push_back(&Find<engine::Image>("info/wakeup_icon1/" + std::to_string(i)));
      marks_next_.push_back(&Find<engine::Image>("info/wakeup_icon2/" + std::to_string(i)));
    }
    bar_ = &Find<engine::LoadingBar>("info/lbar");
    light_ = &Find<engine::Image>("info/light");
    bar_width_ = bar_->size().width;
    // The bar's position is taken as its centre, so half the width leads to the left edge from
    // which SetBar places the light.
    bar_left_ = bar_->position().x - bar_width_ / 2;
    SetBar(0, false);
    icons_ = panel_util::MakeCostIcons(context(), Find("consume"), WAKEUP_COST_SUB_PANEL_MAX_NUM);
    SetText("info/wakeup_word", i18n().Get("wakeup_sub_panel_wakeup_word"));
    SetText("info/bp_word", i18n().Get("wakeup_sub_panel_bp_word"));
    SetText("consume/title", i18n().Get("wakeup_sub_panel_consume_title"));
    SetText("consume/desc1", i18n().Get("mercenary_wakeup_consume_desc1"));
    SetText("prompt_msg1/desc1", i18n().Get("mercenary_wakeup_full_level_desc1_desc1"));
    SetText("prompt_msg1/desc2", i18n().Get("mercenary_wakeup_full_level_desc1_desc2"));
    SetText("prompt_msg2/prompt", i18n().Get("mercenary_wakeup_full_level_desc2_prompt"));
    Find("prompt_msg1").SetVisible(false);
    Find("prompt_msg2").SetVisible(false);
  }

  void Show(int mercenary_id) {
    box_.services().process.IS_WAKEUP_SUB_PANEL_SHOW = true;
    Panel::Show();
    mercenary_id_ = mercenary_id;
    const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id);
    if (!mercenary) return;
    const rules::MercenaryRow& row = *mercenary->template_info;
    Find<engine::Image>("info/quality/role_img").SetPicture(panel_util::PortraitOf(row));

    is_max_wakeup_ = mercenary->wakeup >= row.max_wakeup;
    for (const char* next : {"info/wakeup_icon2", "info/change_icon1", "info/change_icon2", "info/bp2", "consume"})
      Find(next).SetVisible(!is_max_wakeup_);

    // What the next wake-up makes of the same experience and the same weapon.
    MercenaryInfo preview = *mercenary;
    // The preview is a copy, so raising it leaves the troop's record alone. At the top it keeps
    // the current wake-up, and the widgets of the next side are hidden already.
    preview.wakeup = is_max_wakeup_ ? mercenary->wakeup : mercenary->wakeup + 1;
    panel_util::LoadMercenaryQualityInfo(*mercenary, &Find<engine::Image>("info/quality"), marks_now_);
    panel_util::LoadMercenaryQualityInfo(preview, nullptr, marks_next_);
    mirrors().troop->CalcMercenaryLevel(preview);
    mirrors().troop->CalcMercenaryBP(preview);
    SetText("info/bp1", std::to_string(mercenary->battle_point));
    SetText("info/bp2", std::to_string(preview.battle_point));
    SetText("consume/desc2", i18n().Get(row.can_upgrade_force ? "mercenary_upgrade_force_prompt2"
                                                              : "mercenary_upgrade_force_prompt1"));

    if (is_max_wakeup_) {
      Find("prompt_msg1").SetVisible(row.can_upgrade_force);
      Find("prompt_msg2").SetVisible(!row.can_upgrade_force);
      // At the top there is no next wake-up to price, so the purse check and the reset of the bar
      // are skipped. Callers therefore test is_max_wakeup() before is_enough_wakeup_resource(),
      // which keeps an older answer.
      return;
    }
    // Either note may still be on show from a mercenary at its top wake-up.
    Find("prompt_msg1").SetVisible(false);
    Find("prompt_msg2").SetVisible(false);
    const rules::WakeupInfoRow& cost = rules::WakeupInfoOf(tables(), mercenary->wakeup);
    panel_util::LoadCostResourceInfo(cost.price, icons_, WAKEUP_COST_SUB_PANEL_POS_Y);

    const Resource& purse = *mirrors().resource;
    duration_ = 1;
    is_enough_wakeup_resource_ =
        purse.CheckResourceNum(RESOURCE_TYPE::gold_coin, PriceOf(cost.price, RESOURCE_TYPE::gold_coin)) &&
        purse.CheckResourceNum(RESOURCE_TYPE::golem, PriceOf(cost.price, RESOURCE_TYPE::golem));
    show_wakeup_aimation_ = false;
    SetBar(0, false);
  }

  // Show and a finished run both leave the count at 1, which this relies on; the first step
  // therefore draws 1 percent.
  void StartAnimation() {
    audio().PlayEffect("wakeup");
    show_wakeup_aimation_ = true;
    SetBar(0, true);
  }

  // Counts frames, not time. Answers whether a step was taken.
  bool Step() {
    if (!IsVisible() || !show_wakeup_aimation_) return false;
    SetBar(duration_, true);
    // The count runs from 1 to 100: the hundredth step draws the full bar, raises the count to 101
    // and ends the run in the same frame.
    if (++duration_ > kAnimationSteps) {
      // Cleared before the box is shown again, because at the top wake-up WakeupSubPanel::Show
      // returns before its own reset and the bar would run on.
      duration_ = 1;
      show_wakeup_aimation_ = false;
      SetBar(0, false);
      // Goes through the box and not this tab's own Show, so that the tab choice and the button's
      // title and tint also follow the new record.
      box_.Show(screen::MercenaryWakeupPanel{mercenary_id_});
    }
    return true;
  }

  bool is_max_wakeup() const { return is_max_wakeup_; }
  bool is_enough_wakeup_resource() const { return is_enough_wakeup_resource_; }
  bool animating() const { return show_wakeup_aimation_; }

 private:
  // Moves the bar and its light together. With a width of 200 centred at 300 the left edge is 200,
  // so 25 percent puts the light at 250.
  void SetBar(int percent, bool shown) {
    bar_->SetPercent(percent);
    bar_->SetVisible(shown);
    light_->SetVisible(shown);
    light_->SetX(bar_left_ + bar_width_ * static_cast<float>(percent) / 100);
  }

  MercenaryWakeupPanel& box_;
  int mercenary_id_ = 0;
  bool is_max_wakeup_ = false;
  bool is_enough_wakeup_resource_ = false;
  bool show_wakeup_aimation_ = false;
  int duration_ = 1;
  float bar_width_ = 0;
  float bar_left_ = 0;
  engine::LoadingBar* bar_ = nullptr;
  engine::Image* light_ = nullptr;
  std::vector<engine::Image*> marks_now_;
  std::vector<engine::Image*> marks_next_;
  panel_util::CostIcons icons_;
};

// The force tab: five bars of seven levels each, and at the top level what full force brought.
class MercenaryWakeupPanel::ForceLvSubPanel : public Panel {
 public:
  ForceLvSubPanel(const ScreenContext& context, engine::Node& node, MercenaryWakeupPanel& box)
      : Panel(context, node), box_(box) {}

  void Init() override {
    for (int i = 1; i <= kForceBars; ++i)
      bars_.push_back(&Find<engine::LoadingBar>("status2/star_lbar" + std::to_string(i)));
    icons_ = panel_util::MakeCostIcons(context(), Find("consume"), FORCE_LV_COST_SUB_PANEL_MAX_NUM);
    SetText("consume/title", i18n().Get("force_lv_sub_panel_consume_title"));
    SetText("status1/desc", i18n().Get("force_lv_sub_panel_not_start_force_node_desc"));
    SetText("status2/finish/desc1", i18n().Get("force_lv_sub_panel_this_finish_desc1"));
    SetText("finish/finish_text", i18n().Get("force_lv_sub_panel_finish_desc_text"));
    for (engine::LoadingBar* bar : bars_) bar->SetPercent(0);
  }

  void Show(int mercenary_id) {
    box_.services().process.IS_WAKEUP_SUB_PANEL_SHOW = false;
    Panel::Show();
    mercenary_id_ = mercenary_id;
    const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id);
    if (!mercenary) return;
    Find<engine::Image>("quality/role_img").SetPicture(panel_util::PortraitOf(*mercenary->template_info));
    panel_util::LoadMercenaryQualityInfo(*mercenary, &Find<engine::Image>("quality"), {});
    // UpdateForceLv turns these two round at the top level and never back, so a mercenary drawn
    // after a finished one depends on this reset.
    Find("finish").SetVisible(false);
    Find("consume").SetVisible(true);
    Find("status1").SetVisible(mercenary->force_lv == 0);
    Find("status2").SetVisible(mercenary->force_lv != 0);
    // The price is the same at each level, so it is loaded with the tab and not again when the
    // level rises.
    const rules::Price price(rules::FORCE_LV_COST_RESOURCE_NUM.begin(), rules::FORCE_LV_COST_RESOURCE_NUM.end());
    panel_util::LoadCostResourceInfo(price, icons_, FORCE_LV_COST_SUB_PANEL_POS_Y);
    UpdateForceLv(mercenary_id);
  }

  // Switches from the not-started note to the bars, once the first level has been granted.
  void BreakWakeup(int mercenary_id) {
    Find("status1").SetVisible(false);
    Find("status2").SetVisible(true);
    UpdateForceLv(mercenary_id);
  }

  void UpdateForceLv(int mercenary_id) {
    const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id);
    if (!mercenary) return;
    SetText("status2/no_finish/bp_add", i18n().Format("mercenary_force_bp", {mercenary->force_lv}));
    SetText("status2/no_finish/desc",
            i18n().Format("mercenary_force_desc",
                          {i18n().Get("mercenary_property" + std::to_string(mercenary->ex_prop_type))}));
    max_force_lv_ = mercenary->force_lv >= rules::MAX_FORCE_LEVEL;
    if (max_force_lv_) {
      SetText("status2/title", i18n().Get("mercenary_finish_force_btn"));
      // The button is set from here as well as from UpdateTabStatus, since a level that reaches
      // the top through BreakWakeup or the refresh event does not pass through UpdateTabStatus.
      box_.confirm_->SetTitle(i18n().Get("mercenary_finish_force_btn"));
      box_.confirm_->SetColor(panel_util::BlendTint(false));
      Find("finish").SetVisible(true);
      Find("status2/finish").SetVisible(true);
      if (const auto type = rules::FromNumber<rules::PROPERTY_TYPE>(mercenary->ex_prop_type))
        Find<engine::Image>("status2/finish/prop_icon")
            .SetPicture(client_constants::MERCENARY_PROPERTY_ICON(*type));
      SetText("status2/finish/prop_val", "+" + std::to_string(mercenary->ex_prop_val));
      Find("status2/no_finish").SetVisible(false);
      Find("consume").SetVisible(false);
      audio().PlayEffect("click");
    } else {
      SetText("status2/title", i18n().Get("mercenary_force_level"));
      Find("status2/finish").SetVisible(false);
      Find("status2/no_finish").SetVisible(true);
    }
    SetMercenaryForceLvLbar(*mercenary);
  }

  // Bars before the one in progress are full, and those after it empty.
  void SetMercenaryForceLvLbar(const MercenaryInfo& mercenary) {
    const int force = std::clamp(mercenary.force_lv, 0, rules::MAX_FORCE_LEVEL);
    // Division rounded up: with seven levels a bar, level 16 gives (16 + 6) / 7 = 3, the third
    // bar, and level 14 gives 2, not 3. Level 0 gives 0, which matches no bar, so all five stay
    // empty.
    const int current = (force + kForcePerBar - 1) / kForcePerBar;
    const int rest = force % kForcePerBar;
    for (int bar = 1; bar <= kForceBars; ++bar) {
      int percent = bar < current ? 100 : 0;
      // No remainder means that the bar is just complete. Otherwise the share is rounded up: level
      // 16 leaves 2, so (200 + 6) / 7 = 29 percent.
      if (bar == current) percent = rest == 0 ? 100 : (rest * 100 + kForcePerBar - 1) / kForcePerBar;
      bars_[bar - 1]->SetPercent(percent);
    }
  }

  bool max_force_lv() const { return max_force_lv_; }

 private:
  MercenaryWakeupPanel& box_;
  int mercenary_id_ = 0;
  bool max_force_lv_ = false;
  std::vector<engine::LoadingBar*> bars_;
  panel_util::CostIcons icons_;
};

MercenaryWakeupPanel::MercenaryWakeupPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}
// Defined here because the unique_ptr members need the complete sub-panel classes to delete them,
// and the header just declares those.
MercenaryWakeupPanel::~MercenaryWakeupPanel() = default;

// The order matters: the layout comes before the lookups in it, and confirm_ before a sub-panel
// can draw, since UpdateForceLv writes to it.
void MercenaryWakeupPanel::Init() {
  LoadLayout("ui/wakeup_panel.xml");
  confirm_ = &Find<engine::Button>("confirm_btn");
  tabs_ = std::make_unique<panel_util::TabPair>(Find("wakeup_tab"), Find("force_lv_tab"));
  SetText("wakeup_tab/desc", i18n().Get("mercenary_wakeup_panel_wakeup_text"));
  SetText("force_lv_tab/desc", i18n().Get("mercenary_wakeup_panel_force_lv_text"));
  wakeup_ = std::make_unique<WakeupSubPanel>(context(), Find("wakeup"), *this);
  wakeup_->Init();
  force_ = std::make_unique<ForceLvSubPanel>(context(), Find("promote"), *this);
  force_->Init();
  force_->Hide();
  RegisterWidgetEvent();
  RegisterEvent();
  Hide();
}

bool MercenaryWakeupPanel::animating() const { return wakeup_->IsVisible() && wakeup_->animating(); }

void MercenaryWakeupPanel::Show(const screen::MercenaryWakeupPanel& arguments) {
  const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(arguments.mercenary_id);
  if (!mercenary) {
    services().logger.nslog("no such mercenary to wake up: " + std::to_string(arguments.mercenary_id));
    return;
  }
  Panel::Show();
  mercenary_id_ = arguments.mercenary_id;
  tabs_->Offer(CanBeForced(*mercenary));
  // The wake-up tab is drawn even when the force tab is wanted: the tint of the force button reads
  // is_max_wakeup(), which only the wake-up tab's Show refreshes.
  UpdateTabStatus(true);
  if (arguments.force) UpdateTabStatus(false);
}

// The sub-panel draws before the button is tinted, because the tint reads what that draw found.
// Confirm later goes by which sub-panel is visible, so one has to be hidden whenever the other is
// shown.
void MercenaryWakeupPanel::UpdateTabStatus(bool is_select_wakeup) {
  tabs_->Select(is_select_wakeup);
  const Mercenary mercenary = mirrors().troop->GetMercenaryInfo(mercenary_id_);
  if (is_select_wakeup) {
    force_->Hide();
    wakeup_->Show(mercenary_id_);
    confirm_->SetTitle(i18n().Get("mercenary_confirm_wakeup_btn"));
    const bool ready = mercenary && !wakeup_->is_max_wakeup() && mercenary->level >= rules::CAN_WAKEUP_LEVEL &&
                       wakeup_->is_enough_wakeup_resource();
    confirm_->SetColor(panel_util::BlendTint(ready));
    return;
  }
  wakeup_->Hide();
  force_->Show(mercenary_id_);
  if (mercenary && mercenary->force_lv >= rules::MAX_FORCE_LEVEL) {
    confirm_->SetTitle(i18n().Get("mercenary_finish_force_btn"));
    confirm_->SetColor(panel_util::BlendTint(false));
  } else {
    confirm_->SetTitle(i18n().Get("mercenary_force_level"));
    confirm_->SetColor(panel_util::BlendTint(wakeup_->is_max_wakeup()));
  }
}

void MercenaryWakeupPanel::Update(double /*elapsed*/) {
  if (wakeup_->Step()) graphic().DispatchEvent(event::UpdateMercenaryInfo{mercenary_id_});
}

// The tint only tells; a grey button still asks the troop, which says why not.
void MercenaryWakeupPanel::Confirm() {
  if (wakeup_->IsVisible()) {
    // Without the second test a press during the bar would ask for another wake-up.
    if (wakeup_->is_max_wakeup() || wakeup_->animating()) return;
    return mirrors().troop->UpgradeMercenaryWakeup(mercenary_id_);
  }
  if (force_->IsVisible() && !force_->max_force_lv()) mirrors().troop->UpgradeMercenaryForcelv(mercenary_id_);
}

void MercenaryWakeupPanel::RegisterWidgetEvent() {
  OnClick(*confirm_, [this] { Confirm(); });
  OnClick("cancel_btn", [this] {
    if (!animating()) Close();
  });
  OnClick("wakeup_tab", [this] { UpdateTabStatus(true); });
  OnClick("force_lv_tab", [this] {
    // Hiding the wake-up tab in mid-run would stop Step, which counts while that tab is visible,
    // and leave the run unfinished.
    if (!animating()) UpdateTabStatus(false);
  });
}

void MercenaryWakeupPanel::RegisterEvent() {
  // Just starts the bar; the new values are drawn when it is full. Events for other mercenaries
  // are dropped.
  graphic().RegisterEvent([this](const event::UpdateMercenaryWakeup& update) {
    if (IsVisible() && update.instance_id == mercenary_id_) wakeup_->StartAnimation();
  });
  graphic().RegisterEvent([this](const event::BreakWakeup& update) {
    if (IsVisible() && update.instance_id == mercenary_id_) force_->BreakWakeup(mercenary_id_);
  });
  graphic().RegisterEvent([this](const event::UpdateWakeupPanelState&) {
    if (!IsVisible()) return;
    // The flag stems from the sub-panel drawn last, so the refresh stays on the tab the player is
    // on.
    services().process.IS_WAKEUP_SUB_PANEL_SHOW ? wakeup_->Show(mercenary_id_) : force_->Show(mercenary_id_);
  });
}

}  // namespace game
