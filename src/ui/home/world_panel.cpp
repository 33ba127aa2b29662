#include "ui/home/world_panel.h"

#include <utility>

#include "engine/skeleton/skeleton.h"
#include "logic/bbs.h"
#include "logic/check_in.h"
#include "logic/mining.h"
#include "logic/payment.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using client_constants::WORLD_PANEL_SHOW_MODE;
using rules::PERMANENT_MARK;
using rules::RESOURCE_TYPE;
using Tab = WorldPanel::Tab;

constexpr float kTabWidth = 107;
constexpr float kTabHeight = 100;
// The tip runs from this x to its negative, at so many points a second.
constexpr float kTipStart = 700;
constexpr float kTipSpeed = 100;

struct TabInfo {
  Tab tab{};
  std::optional<PERMANENT_MARK> lock;
  // Null for the mine, which opens itself once its map is there.
  const char* sub_scene{};
};

constexpr TabInfo kTabs[] = {
    {Tab::main, {}, "main_sub_scene"},
    {Tab::adventure, {}, "exploring_sub_scene"},
    {Tab::mining, PERMANENT_MARK::mining, nullptr},
    {Tab::arena, PERMANENT_MARK::arena, "pvp_sub_scene"},
    {Tab::recruit, PERMANENT_MARK::recruit, "recruit_sub_scene"},
    {Tab::mercenary, PERMANENT_MARK::mercenary, "mercenary_sub_scene"},
};

std::string NumberText(Tab tab) { return std::to_string(rules::NumberOf(tab)); }

}  // namespace

void WorldPanel::Init() {
  LoadLayout("ui/world_panel.xml");
  AddTabs();
  RegisterEvent();
  Find("buy_btn").OnRelease([this] { OnBuy(); });
  mirrors().bbs->Query();
}

void WorldPanel::AddTabs() {
  for (float x = 0; const TabInfo& info : kTabs) {
    const auto skeleton = tab_skeleton_nodes_[info.tab] = services().skeleton_manager.GetNode("tab", 1, true);
    const bool locked = tab_locked_[info.tab] = info.lock && !mirrors().user->GetPermanentMark(*info.lock);
    skeleton->SetName("tab_look" + NumberText(info.tab));
    skeleton->SetSkin("tab" + NumberText(info.tab));
    skeleton->SetPosition({x + 53, 50});
    skeleton->SetAnimation(0, info.tab == cur_tab_ ? "enter" : locked ? "lock" : "normal", false);
    Find("bottom").AddChild(skeleton);

    auto& area = Find("bottom").Add<engine::Widget>();
    area.SetName("tab" + NumberText(info.tab));
    area.SetPosition({x, 0});
    area.SetSize({kTabWidth, kTabHeight});
    OnClick(area, [this, tab = info.tab] { OnTab(tab); });
    x += kTabWidth;
  }
}

void WorldPanel::RegisterEvent() {
  graphic().RegisterEvent([this](const event::UpdateResourceList&) { ShowPurse(); });
  graphic().RegisterEvent([this](const event::UpdateBattlePoint& update) {
    if (IsVisible()) SetText("bp_value", panel_util::ConvertUnit(static_cast<double>(update.battle_point)));
  });
  graphic().RegisterEvent([this](const event::UpdateWorldTabStatus& update) {
    if (IsVisible()) UpdateTabStatus(update.tab);
  });
  graphic().RegisterEvent([this](const event::RemindWorldSubScene& reminder) {
    const bool locked = reminder.tab == event::RemindWorldSubScene::kMercenaryTab &&
                        !mirrors().user->GetPermanentMark(PERMANENT_MARK::mercenary);
    if (engine::Node* dot = root().FindOrNull("remind_icon" + std::to_string(reminder.tab)))
      dot->SetVisible(reminder.flag && !locked);
  });
}

void WorldPanel::Show(WORLD_PANEL_SHOW_MODE mode, const std::string& sub_scene_name) {
  using enum WORLD_PANEL_SHOW_MODE;
  cur_sub_scene_name_ = sub_scene_name;
  const bool has_bottom = mode == show_bottom || mode == show_both;
  Find("top").SetVisible(mode == show_top || mode == show_both);
  Find("bottom").SetVisible(has_bottom);
  Find("panel_desc").SetVisible(has_bottom);
  if (has_bottom && TakeNewTip()) Find("desc_list/desc").SetX(kTipStart);

  SetText("bp_value", panel_util::ConvertUnit(static_cast<double>(mirrors().troop->GetTroopBP())));
  ShowPurse();
  mirrors().troop->CheckFormationReminder();
  Panel::Show();
}

void WorldPanel::ShowPurse() {
  const auto amount = [this](RESOURCE_TYPE type) { return mirrors().resource->GetResourceNum(type); };
  SetText("coin_value", panel_util::ConvertUnit(static_cast<double>(amount(RESOURCE_TYPE::gold_coin))));
  SetText("exp_value", panel_util::ConvertUnit(static_cast<double>(amount(RESOURCE_TYPE::exp))));
  SetText("blood_diamond_value", std::to_string(amount(RESOURCE_TYPE::blood_diamond)));
}

bool WorldPanel::TakeNewTip() {
  const std::string& tip = i18n().GetTip(cur_sub_scene_name_);
  if (!tip.empty()) SetText("desc_list/desc", tip);
  return !tip.empty();
}

void WorldPanel::Update(double elapsed) {
  if (Find("panel_desc").visible()) {
    engine::Node& tip = Find("desc_list/desc");
    const bool has_passed = tip.position().x < -kTipStart;
    if (has_passed) TakeNewTip();
    tip.SetX(has_passed ? kTipStart : tip.position().x - kTipSpeed * static_cast<float>(elapsed));
  }

  loop_time_ += elapsed;
  if (loop_time_ < 1) return;
  loop_time_ = 0;
  ShowTabLocks();
  const int hour = Time::GetServerTimeInfo(services().time.Now()).hour;
  if (hour == rules::CHECKIN_TIME::first || hour == rules::CHECKIN_TIME::second ||
      hour == rules::CHECKIN_TIME::third)
    graphic().DispatchEvent(event::RemindCheckIn{true});
}

// A feature that opens while the bar shows (a maze's reward, a lesson) drops its tab's lock where the player sees
// it, before the player is asked to press the tab.
void WorldPanel::ShowTabLocks() {
  for (const TabInfo& info : kTabs) {
    if (!info.lock || info.tab == cur_tab_) continue;
    const bool locked = !mirrors().user->GetPermanentMark(*info.lock);
    if (std::exchange(tab_locked_[info.tab], locked) == locked) continue;
    tab_skeleton_nodes_.at(info.tab)->SetAnimation(0, locked ? "lock" : "normal", false);
  }
}

void WorldPanel::OnTab(Tab tab) {
  const TabInfo& info = *std::ranges::find(kTabs, tab, &TabInfo::tab);
  if (info.lock && !mirrors().user->IsFeatureUnlock(*info.lock)) return;
  if (tab == Tab::main) mirrors().bbs->Query();
  info.sub_scene ? OpenSubScene(ScreenRequest::Named(info.sub_scene)) : mirrors().mining->QueryBlockInfo();
  UpdateTabStatus(tab);
}

void WorldPanel::UpdateTabStatus(Tab tab) {
  if (tab == cur_tab_) return;
  tab_skeleton_nodes_.at(cur_tab_)->SetAnimation(0, "exit", false);
  tab_skeleton_nodes_.at(cur_tab_)->AddAnimation(0, "normal", false);
  cur_tab_ = tab;
  tab_skeleton_nodes_.at(tab)->SetAnimation(0, "enter", false);
}

void WorldPanel::OnBuy() {
  if (panel_util::CanPay(context())) OpenSubScene(ScreenRequest::Named("shop_sub_scene"));
}

}  // namespace game
