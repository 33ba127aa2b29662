/*
 * Shows the bag as a scrolling grid with a detail box, and floats what a used item brings. Rows
 * are reused while scrolling, so a bag position is worked out from the entry that a slot shows at
 * that moment. The choice is held in three forms: selected_ is a position in the item list, cell_
 * the fixed number of a grid cell, and detail_item_ the id that Use acts on. After a use, OnUsed
 * queues the gains and settles the choice, and Update floats the remaining gains one at a time.
 */
#include "ui/bag/bag_panel.h"

#include <algorithm>

#include "engine/skeleton/skeleton.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/bag.h"
#include "rules/config_manager.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;

// MakeRow and PlaceMark both count columns from here, and must agree for the mark to lie on its
// cell.
constexpr float kFirstColumnX = 53;
// Where the gains float from, on the screen.
constexpr engine::Vec2 kRewardOffset{255, 1000};
// Items of this quality have no frame of their own.
constexpr int kPlainQuality = 99;

// The icon of a floating gain; none for a kind that has no picture.
std::string RewardIcon(const rules::ConfigManager& tables, const RewardInfo& reward) {
  switch (reward.reward_type) {
    case REWARD_TYPE::resource: {
      if (reward.param1 == rules::NumberOf(RESOURCE_TYPE::exp)) return "icon/resource/exp_header.png";
      if (reward.param1 == rules::NumberOf(RESOURCE_TYPE::gold_coin)) return "icon/resource/gold_coin.png";
      const auto* row = tables.resource_config.Find(reward.param1);
      return row ? row->icon : "";
    }
    case REWARD_TYPE::leader_bp: return "icon/resource/bp_header.png";
    case REWARD_TYPE::pickaxe_count: return "icon/global/ore_picks.png";
    case REWARD_TYPE::item: {
      const auto* row = tables.item_config.Find(reward.param1);
      return row ? row->icon : "";
    }
    default: return "";
  }
}

}  // namespace

// Below the maximum, one more cell is counted for the lock and the result is rounded up. If
// MAX_COL were 4, a capacity of 8 would give (8 + 1 + 3) / 4 = 3 rows, the third for the lock
// alone. At the maximum there is no lock, and the division is exact only if MAX_COL divides the
// maximum.
int BagPanel::RowsFor(int capacity) {
  if (capacity >= rules::MAX_BAG_CAPACITY) return rules::MAX_BAG_CAPACITY / MAX_COL;
  return (capacity + 1 + MAX_COL - 1) / MAX_COL;
}

// With 12 items and a capacity of 20 below the maximum, positions 0 to 11 are items, 12 to 19
// empty, 20 the lock, and later ones nothing. Items are tested first, so one beyond the capacity
// would still show.
BagPanel::Cell BagPanel::CellAt(int position) const {
  const Bag& bag = *mirrors().bag;
  if (position < std::ssize(bag.GetItemList())) return Cell::item;
  if (position < bag.GetCapacity()) return Cell::empty;
  if (position == bag.GetCapacity() && bag.GetCapacity() < rules::MAX_BAG_CAPACITY) return Cell::locked;
  return Cell::none;
}

void BagPanel::Init() {
  SetName(std::string(screen::BagPanel::kName));
  LoadLayout("ui/bag_panel.xml");
  Find("bag_template").SetVisible(false);

  choose_ = services().skeleton_manager.GetNode("item_skill_choose");
  choose_->SetName("choose_mark");
  choose_->SetVisible(false);
  float_skeleton_ = services().skeleton_manager.GetNode("maze_txt");
  root().AddChild(float_skeleton_);
  follower_ = SkeletonManager::CreateFocusTracker(float_skeleton_, "txt");
  follower_->Bind("txt", kRewardOffset, nullptr);

  reward_node_ = engine::Share(Find("reward_node"));

  ring_.emplace(
      Find<engine::ScrollView>("item_list"), kRing, [this](int slot) { return MakeRow(slot); },
      [this](int slot, int entry) { LoadRow(slot, entry); });
  RegisterWidgetEvent();
  RegisterEvent();
  Hide();
}

std::shared_ptr<engine::Node> BagPanel::MakeRow(int slot) {
  auto row = engine::Make<engine::Node>(engine());
  for (int column = 0; column < MAX_COL; ++column) {
    std::shared_ptr<engine::Widget> cell = engine::Clone(Find("bag_template"));
    cell->SetName("bag_cell");
    // Its fixed number in the grid, whichever items it shows.
    cell->SetTag(slot * MAX_COL + column + 1);
    cell->SetPosition({kFirstColumnX + static_cast<float>(column) * SUB_PANEL_HEIGHT, 0});
    // The click carries the slot and column, not a bag position, since the row will show other
    // entries after scrolling.
    OnClick(*cell, [this, slot, column] { Touched(slot, column); });
    row->AddChild(cell);
  }
  rows_.push_back(row);
  return row;
}

void BagPanel::LoadRow(int slot, int entry) {
  const auto& items = mirrors().bag->GetItemList();
  engine::Node& row = *rows_.at(slot);
  for (int column = 0; column < MAX_COL; ++column) {
    // The first MAX_COL children must stay the cells, in column order. The choice mark may also be
    // a child of this row, but it is added after them.
    auto& cell = dynamic_cast<engine::Image&>(*row.children().at(column));
    const int position = entry * MAX_COL + column;
    const Cell kind = CellAt(position);
    cell.SetVisible(kind != Cell::none);
    cell.SetOpacity(255);
    cell.Find("lock_word").SetVisible(kind == Cell::locked);
    cell.Find("lock_icon").SetVisible(kind == Cell::locked);
    auto& icon = cell.Find<engine::Image>("item_icon");
    icon.SetVisible(kind == Cell::item);
    if (kind == Cell::item) {
      const rules::ItemRow& item = *items[position].template_info;
      icon.SetPicture(item.icon);
      // A plain item lies on an empty cell's background, untinted whatever the cell showed before.
      const bool plain = item.quality == kPlainQuality;
      cell.SetPicture(plain ? "bg/bag_emtpybg.png" : "bg/activity_herobg.png");
      cell.SetColor(engine::Color::Rgb(plain ? client_constants::LIGHT_BLEND_COLOR
                                             : client_constants::BG_QUALITY_COLOR(item.quality)));
    } else {
      cell.SetPicture("bg/bag_emtpybg.png");
      cell.SetColor(engine::Color::Rgb(client_constants::LIGHT_BLEND_COLOR));
    }
  }
  // The row may just have gained or lost the chosen position, so the mark is looked up again.
  PlaceMark();
}

void BagPanel::Show() {
  Panel::Show();
  const Bag& bag = *mirrors().bag;
  // Chosen before the ring is reset, because LoadRow places the mark from selected_. An UpdateBag
  // event comes through here too and returns the choice to the first item.
  selected_.reset();
  if (!bag.GetItemList().empty()) selected_ = 0;
  cell_ = 1;
  ring_->Reset(RowsFor(bag.GetCapacity()));
  ShowDetail();
  PlaceMark();
}

// If MAX_COL were 4, column 1 of slot 2 showing entry 9 would be position 9 * 4 + 1 = 37 and cell
// 2 * 4 + 1 + 1 = 10. A slot that shows no entry ignores the touch.
void BagPanel::Touched(int slot, int column) {
  const int entry = ring_->EntryOf(slot);
  if (entry < 0) return;
  const int position = entry * MAX_COL + column;
  switch (CellAt(position)) {
    case Cell::locked: return OpenPanel(screen::ConfirmMsgbox{.mode = ConfirmMsgbox::Mode::upgrade_bag});
    case Cell::item: cell_ = slot * MAX_COL + column + 1; return Select(position);
    default: return;
  }
}

// Turns a cell number back into a position: in the same example, cell 10 gives slot 2 and column
// 1, hence 37. There is none if the slot has no row or shows no entry.
std::optional<int> BagPanel::PositionOf(int cell) const {
  const int slot = (cell - 1) / MAX_COL;
  if (slot >= ring_->rows() || ring_->EntryOf(slot) < 0) return std::nullopt;
  return ring_->EntryOf(slot) * MAX_COL + (cell - 1) % MAX_COL;
}

// Leaves cell_ alone; a caller that moves the choice to another cell sets it first.
void BagPanel::Select(std::optional<int> position) {
  selected_ = position;
  ShowDetail();
  PlaceMark();
}

void BagPanel::ShowDetail() {
  const auto& items = mirrors().bag->GetItemList();
  // The list may have shrunk since the choice was made, so a position past its end counts as no
  // item.
  const bool has_item = selected_ && *selected_ < std::ssize(items);
  Find("have_item_node").SetVisible(has_item);
  Find("no_item_desc").SetVisible(!has_item);
  detail_item_ = has_item ? items[*selected_].item_id : 0;
  if (!has_item) return;
  const rules::ItemRow& item = *items[*selected_].template_info;
  auto& name = Find<engine::Text>("item_name");
  name.SetString(item.name);
  name.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(item.quality)));
  auto& background = Find<engine::Image>("have_item_node/item_bg");
  background.SetPicture(client_constants::MERCENARY_BG_SPRITE::At(item.quality));
  background.SetOpacity(item.quality == kPlainQuality ? 153 : 255);
  Find<engine::Image>("have_item_node/item_icon").SetPicture(item.icon);
  SetText("item_desc", item.desc);
  auto& desc_list = Find<engine::ScrollView>("desc_list");
  auto& desc = Find<engine::Text>("item_desc");
  // The scrolled area takes the height of the text just set, so the text must be set first. The
  // text is then placed at the top of that area, and the list goes back to its start, as the last
  // description may have been scrolled.
  desc_list.SetInnerSize({desc_list.size().width, desc.size().height});
  desc.SetPosition({0, desc_list.inner_size().height});
  desc_list.ScrollToStart();
}

// One mark serves the whole grid and moves to the row that shows the chosen position. Its
// animation starts afresh only when it changes rows, not on every call. With no choice, or with
// the chosen row out of the ring, it is hidden.
void BagPanel::PlaceMark() {
  const int shown_rows = static_cast<int>(rows_.size());
  for (int slot = 0; selected_ && slot < shown_rows; ++slot) {
    if (ring_->EntryOf(slot) != *selected_ / MAX_COL) continue;
    if (choose_->parent() != rows_[slot].get()) {
      choose_->RemoveFromParent();
      rows_[slot]->AddChild(choose_, 10);
      choose_->SetAnimation(0, "animation", true);
    }
    choose_->SetPosition({kFirstColumnX + static_cast<float>(*selected_ % MAX_COL) * SUB_PANEL_HEIGHT, 0});
    choose_->SetVisible(true);
    return;
  }
  choose_->SetVisible(false);
}

void BagPanel::RegisterWidgetEvent() {
  OnClick("use_btn", [this] { Use(); });
  OnClick("close_btn", [this] {
    close_mark_ = false;
    Close();
  });
}

void BagPanel::Use() {
  // Lets Update float the queued gains; the close button clears it again.
  close_mark_ = true;
  // The item that the detail box describes, which a use may have taken from the bag already.
  const ItemInfo* found = mirrors().bag->GetItemInfo(detail_item_);
  if (found == nullptr) return Prompt("bag_item_not_exist");
  const ItemInfo& item = *found;
  // Noted before the use, so that OnUsed can tell a reward list that came with it from an older
  // one.
  list_before_use_ = mirrors().reward->list_number();
  const auto rule = item.template_info->rule_type;
  if (rule == rules::ITEM_RULE::refresh_mining || rule == rules::ITEM_RULE::refresh_temple) {
    return OpenPanel(screen::ConfirmMsgbox{.mode = ConfirmMsgbox::Mode::use_item, .data1 = item.item_id});
  }
  mirrors().bag->UseItem(item.item_id);
}

void BagPanel::RegisterEvent() {
  graphic().RegisterEvent([this](const event::UpdateBag&) {
    if (IsVisible()) Show();
  });
  graphic().RegisterEvent([this](const event::UseItemWhichInBag& used) { OnUsed(used); });
}

void BagPanel::OnUsed(const event::UseItemWhichInBag& used) {
  if (!IsVisible() || used.item == nullptr) return;
  const auto rule = used.item->rule_type;
  if (rule == rules::ITEM_RULE::refresh_mining) {
    Prompt("mining_refresh_area_success");
  } else if (rule == rules::ITEM_RULE::refresh_temple) {
    Prompt("temple_refresh_success");
  } else {
    // Only what came with this use: an item that brings nothing floats nothing.
    const Reward& reward = *mirrors().reward;
    rewards_.clear();
    if (reward.list_number() > list_before_use_ && reward.GetRewardInfoList()) {
      rewards_ = reward.GetRewardInfoList()->entries;
    }
    next_reward_ = 0;
    NextReward();
  }

  // The rows follow the capacity, not the number of items, so the grid keeps its empty cells.
  ring_->Refill(RowsFor(mirrors().bag->GetCapacity()));
  if (mirrors().bag->GetItemList().empty()) return Select(std::nullopt);
  // Scrolled so far that the top row holds no item: nothing is chosen and the detail box stays empty.
  if (CellAt(ring_->EntryOf(ring_->head()) * MAX_COL) != Cell::item) {
    selected_.reset();
    detail_item_ = 0;
    Find("have_item_node").SetVisible(false);
    Find("no_item_desc").SetVisible(false);
    return PlaceMark();
  }
  // The chosen cell keeps the choice while it holds an item, and the box keeps what it described while that is
  // still the cell's: a use that took the last of an item moves the next one into its cell, which the box then
  // describes, as its use button would use it. A cell left empty passes the choice to the cell numbered one before
  // it, the first cell to the last.
  const std::optional<int> position = PositionOf(cell_);
  if (position && CellAt(*position) == Cell::item) {
    if (mirrors().bag->GetItemList()[*position].item_id != detail_item_) Select(position);
    return;
  }
  cell_ = cell_ == 1 ? MAX_ROW * MAX_COL : cell_ - 1;
  // The cell reached may show no entry; PositionOf then answers none, and the choice is cleared.
  Select(PositionOf(cell_));
}

// Shows one gain per call and moves the queue on. A mercenary ends the queue, and an empty or
// finished queue does nothing.
void BagPanel::NextReward() {
  if (next_reward_ >= rewards_.size()) return;
  const RewardInfo& reward = rewards_[next_reward_++];
  if (reward.reward_type == REWARD_TYPE::mercenary) {
    // The reward panel shows the rest.
    next_reward_ = rewards_.size();
    return OpenPanel(screen::RewardPanel{});
  }
  // The amount is in param2, or in param1 when param2 is zero: 300 in param2 floats "+300", while
  // 5 in param1 with a zero param2 floats "+5".
  const int64_t value = reward.param2 != 0 ? reward.param2 : reward.param1;
  reward_node_->Find<engine::Text>("value").SetString("+" + std::to_string(value));
  auto& icon = reward_node_->Find<engine::Image>("icon");
  const std::string picture = RewardIcon(tables(), reward);
  icon.SetVisible(!picture.empty());
  if (!picture.empty()) icon.SetPicture(picture);
  float_skeleton_->SetSkin("txt_alpha");
  // Hiding the node at the end of the float is what tells Update that the next gain may start.
  follower_->Bind("txt", kRewardOffset, reward_node_, {.opacity = true, .hides_when_done = true});
}

void BagPanel::Update(double /*elapsed*/) {
  // The follower goes first, so a float that ends in this update can be followed by the next gain
  // at once.
  follower_->Update();
  if (close_mark_ && !reward_node_->visible() && next_reward_ < rewards_.size()) NextReward();
}

}  // namespace game
