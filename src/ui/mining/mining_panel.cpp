/*
 * Mirrors the state of the mine in the widgets laid over it and opens the boxes that belong to
 * them. Init looks up the tips and joins the golem warning to the pickaxe box; Show fills
 * everything, after which events refresh single parts and Update handles what changes with time.
 * RefreshTips reads the block lists and ends in CheckGolem, which starts or stops the warning.
 * While the warning is visible, Update copies its movement to the pickaxe box and the golem tip,
 * so whatever hides it must also call StraightenWarning.
 */
#include "ui/mining/mining_panel.h"

#include "engine/skeleton/skeleton.h"
#include "engine/widget/image.h"
#include "engine/widget/loading_bar.h"
#include "engine/widget/text.h"
#include "logic/mining.h"
#include "logic/resource.h"
#include "logic/store.h"
#include "logic/user.h"
#include "ui/common/panel_util.h"
#include "ui/exploring/exploring_screens.h"
#include "ui/mining/mining_screens.h"

namespace game {
namespace {

using rules::BLOCK_TYPE;
using rules::RESOURCE_TYPE;

// The refresh button is wider while it counts down.
constexpr engine::Size kRefreshNormal{85, 62};
constexpr engine::Size kRefreshTime{120, 62};
// The order in which the rich ores fill the six slots, and their pictures.
constexpr std::pair<BlockTip, const char*> kResTips[] = {
    {BlockTip::diamond, "icon/resource/diamond.png"},   {BlockTip::titan_iron, "icon/resource/titan_iron.png"},
    {BlockTip::gem_red, "icon/resource/ruby.png"},      {BlockTip::gem_purple, "icon/resource/purple_gem.png"},
    {BlockTip::gem_green, "icon/resource/emerald.png"}, {BlockTip::gem_yellow, "icon/resource/topaz.png"},
};
// Equal to the number of kinds in `kResTips`. As a kind takes at most one slot, RefreshTips cannot
// run past the last; a seventh kind would need a seventh widget in the layout.
constexpr int kResSlots = 6;

int TagOf(BlockTip tip) { return static_cast<int>(tip); }

}  // namespace

void MiningPanel::Init() {
  LoadLayout("ui/mining_main_panel.xml");
  for (const auto& [name, widget] :
       {std::pair("golem", "golem_tip"), {"golem_nightmare", "golem_nightmare_tip"}, {"boss", "boss_tip"}}) {
    tips_[name] = &Find<engine::Widget>(widget);
  }
  for (int slot = 1; slot <= kResSlots; ++slot)
    tips_["res_" + std::to_string(slot)] = &Find<engine::Widget>("res_tip_" + std::to_string(slot));
  // Runs after `tips_` is complete, so that both maps have the same names and `at` finds a label
  // for any tip. Each tip widget must therefore have a child called value.
  for (const auto& [name, tip] : tips_) {
    tip->SetVisible(false);
    tip_values_[name] = &tip->Find<engine::Text>("value");
  }
  golem_warning_ = services().skeleton_manager.GetNode("golem_tip", 1, true);
  engine::Node& pickaxe = Find("pickaxe_bg");
  // Half the box's size puts the warning at its centre, since it becomes a child of the box below.
  golem_warning_->SetPosition({pickaxe.size().width / 2, pickaxe.size().height / 2});
  golem_warning_->SetVisible(false);
  // Hiding the warning at the end of its animation lets CheckGolem start it again. The followers
  // are straightened here because Update stops moving them once the warning is hidden, which would
  // leave them tilted and tinted.
  golem_warning_->OnEnd([this](const engine::AnimationEvent&) {
    golem_warning_->SetVisible(false);
    StraightenWarning();
  });
  pickaxe.AddChild(golem_warning_, 5);
  SetText("refresh_btn", i18n().Get("mining_refresh_area_btn"));
  RegisterControls();
  RegisterEvents();
}

void MiningPanel::RegisterControls() {
  OnClick("quarry_btn", [this] {
    if (mirrors().user->IsFeatureUnlock(rules::PERMANENT_MARK::quary)) OpenSubScene(screen::QuarrySubScene{});
  });
  OnClick("ore_bag_btn", [this] { OpenPanel(screen::OreBagPanel{}); });
  // The mine decides first whether a renewal is allowed; the question is put to the player only if
  // it is.
  Find<engine::Widget>("refresh_btn").OnRelease([this] {
    if (mirrors().mining->CheckRefreshArea()) OpenPanel(screen::MiningRefreshMsgbox{});
  });
  // Both widgets open the ore bag on its second tab, the tools.
  for (const char* tools : {"pickaxe_bg", "buy_count_btn"})
    OnClick(tools, [this] { OpenPanel(screen::OreBagPanel{.tab = 2}); });
  for (const char* tnt : {"tnt_bg", "tnt_buy_btn"}) OnClick(tnt, [this] { OpenStoreFor(RESOURCE_TYPE::tnt); });
}

void MiningPanel::OpenStoreFor(RESOURCE_TYPE type) {
  // Without a matching item in the store there is no index, and nothing opens.
  if (const auto index = mirrors().store->GetResourceGoodsIndex(type)) OpenPanel(screen::StoreMsgbox{*index});
}

void MiningPanel::RegisterEvents() {
  graphic().RegisterEvent([this](const event::UpdateDigRecoverTime& update) {
    if (!IsVisible()) return;
    ShowRecoverBar();
    // The bar moves with every such event, but the number of digs is rewritten only when it has
    // grown.
    if (update.count_rose) ShowDigCount();
  });
  graphic().RegisterEvent([this](const event::UpdateResourceList&) {
    if (IsVisible() && mirrors().resource->IsResourceUpdated(RESOURCE_TYPE::tnt)) ShowTnt();
  });
  graphic().RegisterEvent([this](const event::UseMiningTool&) {
    if (IsVisible()) ShowDigCount();
  });
  graphic().RegisterEvent([this](const event::ShowNewMiningBlock&) { ShowDigCount(); });
  graphic().RegisterEvent([this](const event::RefreshMiningTips&) { RefreshTips(); });
}

void MiningPanel::Show() {
  Panel::Show();
  const Mining& mining = *mirrors().mining;
  SetText("lv", "Lv" + std::to_string(mining.pickaxe_id()));
  ShowDigCount();
  ShowTnt();
  SetCoordinate(mining.cur_position());
  SetText("refresh_btn", "00:00:00");
  ShowRefreshButton();
  ShowRecoverBar();
  Find("quarry_btn/remind_icon").SetVisible(mining.IsProjectCompleted());
  RefreshTips();
}

void MiningPanel::SetCoordinate(rules::Cell cell) {
  SetText("coordinate", "X:" + std::to_string(cell.x) + "  Y:" + std::to_string(cell.y));
}

void MiningPanel::ShowDigCount() {
  const Mining& mining = *mirrors().mining;
  SetText("pickaxe_bg/count", std::to_string(mining.dig_count()) + "/" + std::to_string(mining.dig_max_count()));
}

void MiningPanel::ShowTnt() {
  SetText("tnt_bg/num", "x " + std::to_string(mirrors().resource->GetResourceNum(RESOURCE_TYPE::tnt)));
}

void MiningPanel::ShowRecoverBar() {
  const Mining& mining = *mirrors().mining;
  // A recovery time of 30 out of 120 fills 25 percent; a time beyond the maximum is held at 100.
  Find<engine::LoadingBar>("recover_lbar")
      .SetPercent(std::min(100.0, 100 * mining.dig_recover_time() / mining.max_recover_time()));
}

void MiningPanel::ShowRefreshButton() {
  auto& button = Find<engine::Widget>("refresh_btn");
  // Zero or less means that the area can be renewed. The button is then narrow, lit and named;
  // otherwise it is wide, dimmed and shows the time left.
  const double left =
      services().time.GetDurationToFixedTime(static_cast<double>(mirrors().mining->GetAreaRefreshTime()));
  const bool ready = left <= 0;
  button.SetSize(ready ? kRefreshNormal : kRefreshTime);
  button.SetColor(panel_util::BlendTint(ready));
  SetText("refresh_btn", ready ? i18n().Get("mining_refresh_area_btn") : panel_util::GetTimeStr(left));
}

void MiningPanel::Update(double elapsed) {
  ShowRefreshButton();
  // Looks at the quarry about once a second instead of at each update. Steps of 0.4 add up to 1.2
  // at the third, which triggers the check and starts again from 0.
  quarry_check_time_ += elapsed;
  if (quarry_check_time_ >= 1) {
    quarry_check_time_ = 0;
    Find("quarry_btn/remind_icon").SetVisible(mirrors().mining->IsProjectCompleted());
  }
  // This return has to stay behind the button and quarry work, which must go on when there is no
  // warning to follow.
  if (mirrors().mining->golem_num() <= 0 || !golem_warning_->visible()) return;
  // The skeleton's slot "alpha" carries the shake: its rotation and colour are passed on unchanged
  // to both followers.
  const engine::SlotTransform shake = golem_warning_->GetSlotTransform("alpha");
  for (engine::Node* follower :
       {&Find<engine::Node>("pickaxe_bg"), static_cast<engine::Node*>(tips_.at("golem"))}) {
    follower->SetRotation(shake.rotation);
    follower->SetColor(shake.color);
  }
}

// Takes no rotation and plain white as the resting state, so any other tilt or tint given to these
// two widgets is lost here. The warning should be hidden first, or the next Update would shake
// them again.
void MiningPanel::StraightenWarning() {
  for (engine::Node* follower :
       {&Find<engine::Node>("pickaxe_bg"), static_cast<engine::Node*>(tips_.at("golem"))}) {
    follower->SetRotation(0);
    follower->SetColor(engine::kWhite);
  }
}

void MiningPanel::RefreshTips() {
  const auto& lists = mirrors().mining->block_coordinates();
  // A kind without an entry in the lists counts as 0, the same as one with an empty list.
  const auto count = [&](BlockTip tip) {
    const auto list = lists.find(tip);
    return list == lists.end() ? 0 : static_cast<int>(list->second.size());
  };
  // A kind that the area lacks hides its tip, also after the area was renewed.
  for (const auto& [name, tip] : {std::pair("golem", BlockTip::golem),
                                  {"golem_nightmare", BlockTip::golem_nightmare},
                                  {"boss", BlockTip::boss}}) {
    const int n = count(tip);
    tips_.at(name)->SetVisible(n > 0);
    // Besides saving work, this guards the `front()` call below, which needs a boss list with at
    // least one block.
    if (n == 0) continue;
    tip_values_.at(name)->SetString(std::to_string(n));
    tips_.at(name)->SetTag(TagOf(tip));
    if (tip == BlockTip::boss) {
      // The first boss in the list gives the picture for all of them; a number that matches no
      // block type keeps the current picture.
      const auto kind = rules::FromNumber<BLOCK_TYPE>(lists.at(tip).front().kind);
      if (kind)
        tips_.at(name)->Find<engine::Image>("icon").SetPicture("icon/resource/tips_" +
                                                               std::string(rules::NameOf(*kind)) + ".png");
    }
  }
  // Slots fill without gaps. With titan iron and red gems alone, `res_1` shows the iron, `res_2`
  // the gems, and the loop at the end hides `res_3` to `res_6`.
  int slot = 0;
  for (const auto& [tip, picture] : kResTips) {
    const int n = count(tip);
    if (n == 0) continue;
    const std::string name = "res_" + std::to_string(++slot);
    tips_.at(name)->SetVisible(true);
    tips_.at(name)->SetTag(TagOf(tip));
    tips_.at(name)->Find<engine::Image>("icon").SetPicture(picture);
    tip_values_.at(name)->SetString(std::to_string(n));
  }
  while (slot < kResSlots) tips_.at("res_" + std::to_string(++slot))->SetVisible(false);
  CheckGolem();
}

// Testing visibility as well as the count keeps a refresh from restarting a warning that is still
// playing. Once it has ended and hidden itself, the next call with golems left starts it anew.
void MiningPanel::CheckGolem() {
  const int golems = mirrors().mining->golem_num();
  if (golems == 0 && golem_warning_->visible()) {
    // The track is cleared before hiding, so that the broken-off animation does not linger on the
    // skeleton.
    golem_warning_->ClearTrack(0);
    golem_warning_->SetVisible(false);
    StraightenWarning();
  } else if (golems > 0 && !golem_warning_->visible()) {
    golem_warning_->SetVisible(true);
    golem_warning_->SetAnimation(0, "animation", false);
  }
}

}  // namespace game
