/*
 * Mirrors the player's items and the bag's level and capacity. Requests go out after local checks,
 * but apart from the reset in Init the mirror changes only when replies reach the handlers
 * registered there. UseItem and OnUsed share lastUseTime_, which holds back a second use while the
 * first awaits its reply.
 */
#include "logic/bag.h"

#include <algorithm>

#include "logic/bounded.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "protocol/bag.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

// What a refused use of an item tells the player; a full camp asks to make room.
constexpr Refusal kUseRefusals[] = {
    {"daily_limit", "bag_use_item_dayly_limit"},
    {"item_not_found", "bag_item_not_exist"},
    {"mining_time_limit", "mining_is_digging"},
    {"mining_collect_first", "mining_collect_resource_first"},
    {"temple_today_cant_recruit", "temple_not_enough_recruit_count"},
};

// What a refused upgrade tells the player, beside the lack of its price.
constexpr Refusal kUpgradeRefusals[] = {
    {"reach_max_level", "bag_already_max_level"},
};

}  // namespace

// Appends without looking for duplicates. An item with an unknown template is logged and left out,
// so template_info is set in every entry, and UseItem reads it without a check.
template <class Message>
void Bag::AddItems(const Message& message) {
  for (const pb::ItemInfo& item : message.item_list()) {
    if (const auto* row = tables().item_config.Find(item.template_id())) {
      item_list_.push_back({item.item_id(), item.template_id(), row});
    } else {
      Log("unknown item " + std::to_string(item.template_id()));
    }
  }
  graphic_.DispatchEvent(event::BagIsFull{});
}

void Bag::Init() {
  level_ = capacity_ = 1;
  item_list_.clear();
  lastUseTime_ = 0;
  network_.RegisterEvent([this](const pb::QueryBagInfoRet& reply) {
    level_ = reply.level();
    capacity_ = Bounded(reply.max_count(), 0, rules::MAX_BAG_CAPACITY);
    // Only the login empties the list; the query comes once after it.
    AddItems(reply);
  });
  network_.RegisterEvent([this](const pb::NewItem& reply) { AddItems(reply); });
  network_.RegisterEvent([this](const pb::UseItemRet& reply) { OnUsed(reply); });
  network_.RegisterEvent([this](const pb::UpgradeBagRet& reply) { OnUpgraded(reply); });
}

// The pointer leads into item_list_ and holds only until an item is added or removed.
const ItemInfo* Bag::GetItemInfo(int item_id) const {
  const auto item = std::ranges::find(item_list_, item_id, &ItemInfo::item_id);
  return item == item_list_.end() ? nullptr : &*item;
}

int Bag::GetItemCount(int template_id) const {
  return static_cast<int>(std::ranges::count(item_list_, template_id, &ItemInfo::template_id));
}

void Bag::UseItem(int item_id) {
  constexpr double kPatience = 5;
  // A use without a reply blocks the next for 5 seconds: after one at 100, a try at 103 is dropped
  // because 100 > 98, and one at 105 passes.
  if (lastUseTime_ > time_.Now() - kPatience) return;
  const ItemInfo* item = GetItemInfo(item_id);
  if (item == nullptr) return Prompt("bag_item_not_exist");
  if (item->template_info->rule_type == rules::ITEM_RULE::hero_biography && !troop_.CheckMercenaryNum()) return;
  // Set only once the checks have passed, so a refused try does not start the wait.
  lastUseTime_ = time_.Now();
  pb::UseItem request;
  request.set_item_id(item_id);
  network_.Send(request);
}

void Bag::OnUsed(const pb::UseItemRet& reply) {
  // Any reply, a refusal included, ends the wait in UseItem.
  lastUseTime_ = 0;
  const std::string& result = reply.result();
  if (PromptFor(result, kUseRefusals)) return;
  if (result == "not_enough_mercenary_space") return troop_.ShowCampFullPrompt();
  if (result != "success" && result != "event_take") return;
  const ItemInfo* item = GetItemInfo(reply.item_id());
  // The row is fetched before the erase, after which `item` must not be used. The row lives in the
  // tables, not in the list, so the event can still carry it.
  const rules::ItemRow* row = item ? item->template_info : nullptr;
  std::erase_if(item_list_, [&](const ItemInfo& each) { return each.item_id == reply.item_id(); });
  if (result == "event_take") return;
  graphic_.DispatchEvent(event::UseItemWhichInBag{reply.item_id(), reply.extra_num(), row});
  graphic_.DispatchEvent(event::BagIsFull{});
}

void Bag::UpgradeBag() {
  // The row of the present level holds the price of leaving it; without a row nothing is sent.
  const auto* row = tables().bag_info_config.Find(level_);
  if (row && resource_.CheckPrice(row->price, true)) network_.Send(pb::UpgradeBag{});
}

void Bag::OnUpgraded(const pb::UpgradeBagRet& reply) {
  if (reply.result() == "not_enough_resource") return resource_.ShowLackResourcePrompt();
  if (PromptFor(reply.result(), kUpgradeRefusals)) return;
  if (reply.result() != "success") return;
  const auto* row = tables().bag_info_config.Find(reply.new_level());
  // An unknown level leaves both level_ and capacity_ as they were, so an upgrade changes the two
  // together or not at all.
  if (row == nullptr) return Log("unknown bag level " + std::to_string(reply.new_level()));
  level_ = row->level;
  capacity_ = row->capacity;
  Prompt("bag_upgrade_success");
  graphic_.DispatchEvent(event::UpdateBag{});
  graphic_.DispatchEvent(event::BagIsFull{});
}

}  // namespace game
