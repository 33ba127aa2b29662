/*
 * Runs the reward boxes as a chain of steps, driven by taps and, for the reveal, by frames. Show
 * queues a list and starts the chain only when the panel was hidden; NextList sorts one list into
 * special rewards, items and mercenaries, and the steps after it pick what to put up next. A step
 * with nothing to show falls through to the following one, so a list without contents leads
 * straight to the next list. Init must have built the boxes and icons first.
 */
#include "ui/common/reward_panel.h"

#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/layouts.h"
#include "engine/widget/text.h"
#include "logic/troop.h"
#include "rules/config_manager.h"
#include "rules/tables/growth.h"
#include "ui/common/panel_util.h"
#include "ui/recruit/new_mercenarys_panel.h"

namespace game {
namespace {

using client_constants::REWARD_PANEL_TYPE;
using rules::REWARD_TYPE;
namespace special_icon = client_constants::SPECIAL_REWARD_TYPE_IMG_PATH;

constexpr float kItemsY = 600;
// Where a special reward's value stands on the screen.
constexpr engine::Vec2 kValueAt{386.17F, 467.66F};
constexpr float kPickaxeValueX = 406;

// Sorts a kind of reward into the box that presents it. A kind that is not listed becomes
// no_reward, which NextList drops, so a new kind stays unseen until it has a case here.
REWARD_PANEL_TYPE PANEL_TYPE_MAP(REWARD_TYPE type) {
  switch (type) {
    case REWARD_TYPE::item:
    case REWARD_TYPE::resource:
    case REWARD_TYPE::carnival_token: return REWARD_PANEL_TYPE::get_item;
    case REWARD_TYPE::pickaxe_count:
    case REWARD_TYPE::destiny_weapon:
    case REWARD_TYPE::leader_bp:
    case REWARD_TYPE::camp_capacity:
    case REWARD_TYPE::pickaxe_level:
    case REWARD_TYPE::formation_capacity: return REWARD_PANEL_TYPE::special;
    case REWARD_TYPE::mercenary: return REWARD_PANEL_TYPE::mercenary;
    case REWARD_TYPE::feature: return REWARD_PANEL_TYPE::unlock_new_features;
    default: return REWARD_PANEL_TYPE::no_reward;
  }
}

IconTemplate::Thing IconKindOf(REWARD_TYPE type) {
  if (type == REWARD_TYPE::item) return IconTemplate::Thing::item;
  if (type == REWARD_TYPE::carnival_token) return IconTemplate::Thing::carnival_token;
  return IconTemplate::Thing::resource;
}

}  // namespace

RewardPanel::RewardPanel(const ScreenContext& context) : Panel(context, Kind::kModal) {}
// Defaulted here, where NewMercenarysPanel is a complete type: the header only declares it, and a
// unique_ptr cannot delete an incomplete type.
RewardPanel::~RewardPanel() = default;

void RewardPanel::Init() {
  SetName(std::string(screen::RewardPanel::kName));
  SetRootNode(engine::Make<engine::Node>(engine()));
  root().SetSize(engine().view().design_size());

  item_box_ = engine().layouts().Load("ui/reward_normal_msgbox.xml");
  special_box_ = engine().layouts().Load("ui/reward_special_msgbox.xml");
  root().AddChild(item_box_);
  root().AddChild(special_box_);
  new_mercenarys_panel_ = std::make_unique<NewMercenarysPanel>(context());
  new_mercenarys_panel_->Init();
  root().AddChild(new_mercenarys_panel_->GetRootNode());
  icons_.clear();
  for (int i = 0; i < MAX_ITEM_NUM; ++i) {
    auto& icon = *icons_.emplace_back(std::make_unique<IconTemplateWithTextPanel>(context()));
    icon.Init(item_box_.get());
    icon.Hide();
  }
  const std::string title = i18n().Get("reward_normal_msgbox_title");
  item_box_->Find<engine::Text>("title/name").SetString(title);
  item_box_->Find<engine::Button>("confirm_btn").SetTitle(title);
  special_box_->Find<engine::Text>("title/name").SetString(i18n().Get("special_msgbox_title"));
  special_box_->Find<engine::Button>("confirm_btn").SetTitle(i18n().Get("msgboxokbn"));
  special_box_->Find<engine::Text>("destiny/desc").SetString(i18n().Get("reward_special_destiny_desc_text"));

  for (const char* button : {"confirm_btn", "close_btn"}) {
    OnClick(item_box_->Find<engine::Widget>(button), [this] { ItemBoxDone(); });
    OnClick(special_box_->Find<engine::Widget>(button), [this] {
      // The count goes down when a box is left, not when it is shown; the clamp keeps a further
      // tap from taking it below zero.
      special_left_ = std::max(0, special_left_ - 1);
      NextPresentation();
    });
  }
  reward_info_queue_.clear();
  Hide();
}

void RewardPanel::Show() {
  const bool was_hidden = !IsVisible();
  // New lists enter at the front and NextList takes from the back, so lists A, B, C come out in
  // that order. While the panel is visible a list only waits its turn, and what is on screen stays
  // undisturbed.
  if (const auto& list = mirrors().reward->GetRewardInfoList()) reward_info_queue_.push_front(*list);
  if (!was_hidden) return;
  Panel::Show();
  NextList();
}

void RewardPanel::NextList() {
  item_box_->SetVisible(false);
  special_box_->SetVisible(false);
  new_mercenarys_panel_->Hide();
  // The end of the chain: the events go out here, after the last list, rather than after each one.
  if (reward_info_queue_.empty()) {
    Close();
    graphic().DispatchEvent(event::UpdateLevelupPanelState{2});
    graphic().DispatchEvent(event::UpdateWeaponPanelState{});
    return;
  }
  const RewardList list = std::move(reward_info_queue_.back());
  reward_info_queue_.pop_back();
  source_ = list.source;

  special_info_.clear();
  items_.clear();
  items_shown_ = 0;
  new_mercenary_list_.clear();
  for (const RewardInfo& reward : list.entries) {
    switch (PANEL_TYPE_MAP(reward.reward_type)) {
      case REWARD_PANEL_TYPE::get_item: items_.push_back(reward); break;
      case REWARD_PANEL_TYPE::special: special_info_.push_back(reward); break;
      case REWARD_PANEL_TYPE::mercenary:
        // A mercenary without an id, or one that the troop does not find, is left out of the
        // reveal.
        if (!reward.mercenary_id) break;
        if (Mercenary mercenary = mirrors().troop->GetMercenaryInfo(*reward.mercenary_id))
          new_mercenary_list_.push_back(std::move(mercenary));
        break;
      default: break;
    }
  }
  special_left_ = static_cast<int>(special_info_.size());
  NextPresentation();
}

void RewardPanel::NextPresentation() {
  // Counting down walks the list backwards: with three specials the indexes are 2, 1, 0. Only at
  // zero does the box close and the items get their turn.
  if (special_left_ > 0) return ShowSpecial(special_info_[special_left_ - 1]);
  special_box_->SetVisible(false);
  if (ShowItemPage()) return;
  ShowReveal();
}

void RewardPanel::ShowReveal() {
  // Without mercenaries the list is finished and the next begins at once. Otherwise the chain
  // pauses here until Update finds that the reveal may be left.
  if (new_mercenary_list_.empty()) return NextList();
  new_mercenarys_panel_->Show(new_mercenary_list_, source_);
}

void RewardPanel::Update(double elapsed) {
  new_mercenarys_panel_->Update(elapsed);
  if (new_mercenary_list_.empty() || !new_mercenarys_panel_->can_leave_reward()) return;
  new_mercenarys_panel_->Hide();
  // Cleared before NextList, which returns ahead of its own clearing when the queue is empty; a
  // list left filled could let a later frame end the same reveal again.
  new_mercenary_list_.clear();
  NextList();
}

bool RewardPanel::ShowItemPage() {
  // With 14 items the pages hold 6, 6 and 2: at items_shown_ 12 the rest is 14 - 12 = 2. After the
  // last page the count is 0 and the caller moves on.
  const int count = std::min<int>(MAX_ITEM_NUM, static_cast<int>(items_.size()) - items_shown_);
  if (count <= 0) return false;
  for (int i = 0; i < count; ++i) {
    const RewardInfo& reward = items_[items_shown_ + i];
    icons_[i]->Show(IconKindOf(reward.reward_type), reward.param1, static_cast<double>(reward.param2));
  }
  items_shown_ += count;
  // Also hides the icons past the count, which may still carry the previous page.
  panel_util::SetIconSubPanelsPosition(icons_, count, kItemsY);
  item_box_->SetVisible(true);
  return true;
}

void RewardPanel::ItemBoxDone() {
  item_box_->SetVisible(false);
  // A list of more than six goes on in a further box.
  if (ShowItemPage()) return;
  ShowReveal();
}

void RewardPanel::ShowSpecial(const RewardInfo& reward) {
  engine::Node& box = *special_box_;
  auto& icon = box.Find<engine::Image>("icon");
  auto& destiny = box.Find("destiny");
  auto& add_bp = box.Find("add_bp");
  const bool is_destiny = reward.reward_type == REWARD_TYPE::destiny_weapon;
  destiny.SetVisible(is_destiny);
  add_bp.SetVisible(!is_destiny);
  if (is_destiny) {
    const rules::DestinySkillRow* weapon = tables().destiny_skill_config.Find(reward.param1);
    destiny.Find<engine::Text>("name").SetString(weapon ? weapon->name : "");
    if (weapon) icon.SetPicture(weapon->icon);
  } else {
    // A kind that the table does not name (the pickaxe's uses) shows its value alone, under the last picture.
    const char* text = "";
    const char* picture = nullptr;
    switch (reward.reward_type) {
      case REWARD_TYPE::formation_capacity:
        text = "reward_formation_capacity";
        picture = special_icon::add_max_explorer;
        break;
      case REWARD_TYPE::pickaxe_level:
        text = "reward_pickaxe_upgrade";
        picture = special_icon::pickaxe;
        break;
      case REWARD_TYPE::leader_bp:
        text = "reward_leader_bp";
        picture = special_icon::add_bp;
        break;
      case REWARD_TYPE::camp_capacity:
        text = "reward_camp_capacity";
        picture = special_icon::add_max_explorer;
        break;
      default: break;
    }
    if (picture != nullptr) icon.SetPicture(picture);
    add_bp.Find<engine::Text>("desc").SetString(*text != 0 ? i18n().Get(text) : "");
    auto& value = add_bp.Find<engine::Text>("bp");
    value.SetString(reward.has_param1 ? panel_util::ConvertUnit(reward.param1) : "");
    // The value stands at a fixed point of the screen, further right after the longer words of a pickaxe upgrade.
    const engine::Vec2 at{reward.reward_type == REWARD_TYPE::pickaxe_level ? kPickaxeValueX : kValueAt.x,
                          kValueAt.y};
    // The point is given in the box's coordinates but the label is placed in those of add_bp,
    // hence the way through world coordinates; where the layout puts add_bp then makes no
    // difference.
    value.SetPosition(add_bp.ToLocal(box.ToWorld(at)));
  }
  box.SetVisible(true);
}

}  // namespace game
