/*
 * Runs the frame that stays around the sub-scenes: tab bar, purse figures, reminder dots and the
 * moving tip. A lifted finger is turned into a tab number, and OnTab checks the lock, opens the
 * scene or asks for the mine, then moves the selection. Other panels reach the frame through
 * events, such as UpdateWorldTabStatus for the selection and RemindWorldSubScene for a dot. Update
 * moves the tip and, about once a second, compares the server's hour with the check-in hours.
 */
#include "ui/home/world_panel.h"

#include <cmath>
#include <utility>

#include "engine/input/input.h"
#include "engine/skeleton/skeleton.h"
#include "logic/bbs.h"
#include "logic/check_in.h"
#include "logic/mining.h"
#include "logic/payment.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"
#include "ui/exploring/exploring_screens.h"
#include "ui/home/home_screens.h"
#include "ui/recruit/recruit_screens.h"

namespace game {
namespace {

using client_constants::WORLD_PANEL_SHOW_MODE;
using rules::PERMANENT_MARK;
using rules::RESOURCE_TYPE;
using Tab = WorldPanel::Tab;

constexpr float kTabWidth = 107;
constexpr float kTabHeight = 100;
constexpr float kScreenWidth = 640;
// The tip runs from this x to its negative, at so many points a second.
constexpr float kTipStart = 700;
constexpr float kTipSpeed = 100;

// A plain function per screen type, so that the constexpr table can hold its address and build the
// request only when a tab is pressed.
template <ScreenArguments Screen>
ScreenRequest Open() {
  return Screen{};
}

struct TabInfo {
  // An empty `lock` below means the tab is open to everyone.
  Tab tab{};
  std::optional<PERMANENT_MARK> lock;
  // Null for the mine, which opens itself once its map is there.
  ScreenRequest (*sub_scene)() = nullptr;
};

// The row order sets where a tab is drawn, while a touch is decoded through the tab's number, so
// the two orders must agree. OnTab dereferences its search without a check, so every tab that a
// touch can name needs a row here.
constexpr TabInfo kTabs[] = {
    {Tab::main, {}, &Open<screen::MainSubScene>},
    {Tab::adventure, {}, &Open<screen::ExploringSubScene>},
    {Tab::mining, PERMANENT_MARK::mining, nullptr},
    {Tab::arena, PERMANENT_MARK::arena, &Open<screen::PvpSubScene>},
    {Tab::recruit, PERMANENT_MARK::recruit, &Open<screen::RecruitSubScene>},
    {Tab::mercenary, PERMANENT_MARK::mercenary, &Open<screen::MercenarySubScene>},
};

std::string NumberText(Tab tab) { return std::to_string(rules::NumberOf(tab)); }

}  // namespace

void WorldPanel::Init() {
  LoadLayout("ui/world_panel.xml");
  AddTabs();
  RegisterEvent();
  ListenToTabBar();
  Find("buy_btn").OnRelease([this] { OnBuy(); });
  mirrors().bbs->Query();
}

// The look of a lock is read here alone: a tab that opens later keeps it until it is first selected.
void WorldPanel::AddTabs() {
  for (float x = 0; const TabInfo& info : kTabs) {
    const auto skeleton = tab_skeleton_nodes_[info.tab] = services().skeleton_manager.GetNode("tab", 1, true);
    const bool locked = info.lock && !mirrors().user->GetPermanentMark(*info.lock);
    skeleton->SetName("tab_look" + NumberText(info.tab));
    skeleton->SetSkin("tab" + NumberText(info.tab));
    skeleton->SetPosition({x + 53, 50});
    // The selected tab gets "enter" even if it has a lock; the lock is looked at only for the
    // others.
    skeleton->SetAnimation(0, info.tab == cur_tab_ ? "enter" : locked ? "lock" : "normal", false);
    Find("bottom").AddChild(skeleton);
    x += kTabWidth;
  }
}

// One listener for the whole bar, which reads the tab from where the finger is lifted.
void WorldPanel::ListenToTabBar() {
  const auto on_bar = [](engine::Vec2 at) { return at.y <= kTabHeight && at.x <= kScreenWidth && at.x >= 0; };
  tab_bar_listener_ = engine().input().dispatcher()->AddTouchListener(
      Find("bottom"), {.on_touch = [this, on_bar](const engine::Touch& touch) {
        // Only a touch that begins on the bar is claimed. Sliding off it before lifting cancels
        // the press, and sliding along it picks the tab under the lift.
        if (touch.phase == engine::TouchPhase::kBegan)
          return on_bar(touch.location) ? engine::Claim::kSwallow : engine::Claim::kPass;
        if (touch.phase != engine::TouchPhase::kEnded || !on_bar(touch.location)) return engine::Claim::kSwallow;
        // Rounding up makes the numbers start at 1: x 107 gives 1, x 108 gives 2, and the right
        // edge at 640 gives 6.
        const auto index = static_cast<int>(std::ceil(touch.location.x / kTabWidth));
        // A finger lifted at x 0 names no tab.
        if (const auto tab = rules::FromNumber<Tab>(index)) OnTab(*tab);
        return engine::Claim::kSwallow;
      }});
}

void WorldPanel::RegisterEvent() {
  graphic().RegisterEvent([this](const event::UpdateResourceList&) {
    // News missed here while hidden is made good for coins and diamonds by Show, which writes both
    // figures each time.
    if (!IsVisible()) return;
    const Resource& purse = *mirrors().resource;
    for (const RESOURCE_TYPE type : {RESOURCE_TYPE::gold_coin, RESOURCE_TYPE::blood_diamond, RESOURCE_TYPE::exp}) {
      if (purse.IsResourceUpdated(type)) ShowFigure(type);
    }
  });
  graphic().RegisterEvent([this](const event::UpdateBattlePoint& update) {
    if (IsVisible()) SetText("bp_value", panel_util::ConvertUnit(static_cast<double>(update.battle_point)));
  });
  graphic().RegisterEvent([this](const event::UpdateWorldTabStatus& update) {
    if (IsVisible()) UpdateTabStatus(update.tab);
  });
  // Works while the panel is hidden too, since Show does not restore the dots. A tab without a dot
  // node is passed over, and the mercenary dot stays off until that feature's mark is set.
  graphic().RegisterEvent([this](const event::RemindWorldSubScene& reminder) {
    const bool locked = reminder.tab == event::RemindWorldSubScene::kMercenaryTab &&
                        !mirrors().user->GetPermanentMark(PERMANENT_MARK::mercenary);
    if (engine::Node* dot = root().FindOrNull("remind_icon" + std::to_string(reminder.tab)))
      dot->SetVisible(reminder.flag && !locked);
  });
}

void WorldPanel::Show(WORLD_PANEL_SHOW_MODE mode, const std::string& sub_scene_name) {
  using enum WORLD_PANEL_SHOW_MODE;
  // Must be set before TakeNewTip, which looks up the tip by this name.
  cur_sub_scene_name_ = sub_scene_name;
  const bool has_bottom = mode == show_bottom || mode == show_both;
  Find("top").SetVisible(mode == show_top || mode == show_both);
  Find("bottom").SetVisible(has_bottom);
  Find("panel_desc").SetVisible(has_bottom);
  // Without a tip for this sub-scene, the old text keeps running from where it is.
  if (has_bottom && TakeNewTip()) Find("desc_list/desc").SetX(kTipStart);

  SetText("bp_value", panel_util::ConvertUnit(static_cast<double>(mirrors().troop->GetTroopBP())));
  // Experience is written by the purse's news alone.
  ShowFigure(RESOURCE_TYPE::gold_coin);
  ShowFigure(RESOURCE_TYPE::blood_diamond);
  mirrors().troop->CheckFormationReminder();
  Panel::Show();
}

// Diamonds are written as the full number; coins and experience go through ConvertUnit.
void WorldPanel::ShowFigure(RESOURCE_TYPE type) {
  const int64_t amount = mirrors().resource->GetResourceNum(type);
  if (type == RESOURCE_TYPE::blood_diamond) return SetText("blood_diamond_value", std::to_string(amount));
  SetText(type == RESOURCE_TYPE::gold_coin ? "coin_value" : "exp_value",
          panel_util::ConvertUnit(static_cast<double>(amount)));
}

// Returns false and leaves the text alone when the sub-scene has no tip.
bool WorldPanel::TakeNewTip() {
  const std::string& tip = i18n().GetTip(cur_sub_scene_name_);
  if (!tip.empty()) SetText("desc_list/desc", tip);
  return !tip.empty();
}

void WorldPanel::Update(double elapsed) {
  if (Find("panel_desc").visible()) {
    engine::Node& tip = Find("desc_list/desc");
    const bool has_passed = tip.position().x < -kTipStart;
    // The text changes only once the old one has passed -700. A full pass covers 1400 points at
    // 100 a second, so it takes about 14 seconds.
    if (has_passed) TakeNewTip();
    tip.SetX(has_passed ? kTipStart : tip.position().x - kTipSpeed * static_cast<float>(elapsed));
  }

  loop_time_ += elapsed;
  if (loop_time_ < 1) return;
  // Starts again from zero and drops the remainder: 0.7 + 0.4 fires at 1.1 and the next second
  // counts from 0. The reminder may therefore come slightly less often than once a second, and it
  // repeats for the whole hour.
  loop_time_ = 0;
  const int hour = Time::GetServerTimeInfo(services().time.Now()).hour;
  if (hour == rules::CHECKIN_TIME::first || hour == rules::CHECKIN_TIME::second ||
      hour == rules::CHECKIN_TIME::third)
    graphic().DispatchEvent(event::RemindCheckIn{true});
}

void WorldPanel::OnTab(Tab tab) {
  audio().PlayEffect("click");
  const TabInfo& info = *std::ranges::find(kTabs, tab, &TabInfo::tab);
  // A locked tab stops here, before anything is opened or the selection moves.
  if (info.lock && !mirrors().user->IsFeatureUnlock(*info.lock)) return;
  if (tab == Tab::main) mirrors().bbs->Query();
  info.sub_scene ? OpenSubScene(info.sub_scene()) : mirrors().mining->QueryBlockInfo();
  UpdateTabStatus(tab);
}

void WorldPanel::UpdateTabStatus(Tab tab) {
  // Opening a scene may also announce its tab by event, so a repeat for the selected tab must not
  // replay the animation.
  if (tab == cur_tab_) return;
  tab_skeleton_nodes_.at(cur_tab_)->SetAnimation(0, "exit", false);
  // Queued behind "exit", so the old tab comes to rest in its normal look. Both calls need
  // cur_tab_ to hold the old tab still.
  tab_skeleton_nodes_.at(cur_tab_)->AddAnimation(0, "normal", false);
  cur_tab_ = tab;
  tab_skeleton_nodes_.at(tab)->SetAnimation(0, "enter", false);
}

void WorldPanel::OnBuy() {
  if (panel_util::CanPay(context())) OpenSubScene(screen::ShopSubScene{});
}

}  // namespace game
