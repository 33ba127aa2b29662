/*
 * Keeps the player's items, one entry per copy, and the size of the bag that holds them. Other
 * code adds and removes items by template id, while the player uses a single one by its own id;
 * the entries in `Bag` serve both. Gains and takings are pushed to the client, so its bag follows
 * the server's. Capacity comes from the level table, by the number of upgrades bought.
 */
#include "server/bag.h"

#include <algorithm>

#include "protocol/bag.pb.h"
#include "rules/config_manager.h"
#include "server/duels/arena.h"
#include "server/marks.h"
#include "server/mining/mine.h"
#include "server/rewards.h"
#include "server/shops/merchant.h"
#include "server/state/player.pb.h"
#include "server/troop/roster.h"
#include "server/troop/temple.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::ITEM_RULE;

// No upgrades means level 1, so a new player needs no record of a level.
const rules::BagInfoRow& LevelRow(Context& context) {
  return context.tables().bag_info_config.At(context.Get<state::Bag>().upgrades() + 1);
}

void QueryBagInfo(Context& context, const pb::QueryBagInfo& /*request*/, pb::QueryBagInfoRet& reply) {
  reply.set_level(LevelRow(context).level);
  reply.set_max_count(LevelRow(context).capacity);
  *reply.mutable_item_list() = context.Get<state::Bag>().items();
}

void UseItem(Context& context, const pb::UseItem& request, pb::UseItemRet& reply) {
  auto& items = *context.Edit<state::Bag>().mutable_items();
  const auto item = std::ranges::find(items, request.item_id(), &pb::ItemInfo::item_id);
  Require(item != items.end(), "item_not_found");
  const rules::ItemRow& row = context.tables().item_config.At(item->template_id());
  if (row.daily_limit) {
    // Item 12 uses the tag "item_12". `value` throws if an item with a daily limit has no tag of
    // that name.
    const auto tag = rules::FromName<rules::DAILY_TAG>("item_" + std::to_string(row.ID)).value();
    Require(!HasDailyTag(context, tag), "daily_limit");
    SetDailyTag(context, tag);
  }
  // The iterator is invalid from here on, hence the id from the request below. `row` belongs to
  // the tables and stays usable.
  items.erase(item);
  reply.set_item_id(request.item_id());

  Require(row.rule_type != ITEM_RULE::hero_biography || HasCampSpace(context), "not_enough_mercenary_space");
  switch (row.rule_type) {
    case ITEM_RULE::refresh_merchant: RefreshMerchant(context); break;
    case ITEM_RULE::refresh_arena_rival: RenewArenaRivals(context); break;
    case ITEM_RULE::refresh_mining: RenewMine(context); break;
    case ITEM_RULE::refresh_temple: RefreshTemple(context); break;
    // An item that neither refreshes something nor has a reward group does nothing, and is
    // refused.
    default: Require(row.reward_id != 0, "failure");
  }
  // An item that refreshes something brings no reward list of its own.
  if (row.reward_id != 0) Grant(context, rules::REWARD_SOURCE::use_item, RollGroup(context, row.reward_id));
}

void UpgradeBag(Context& context, const pb::UpgradeBag& /*request*/, pb::UpgradeBagRet& reply) {
  const rules::BagInfoRow& row = LevelRow(context);
  // The price stands in the row of the present level, so the next row is looked up just to see
  // that there is one.
  Require(context.tables().bag_info_config.Find(row.level + 1) != nullptr, "reach_max_level");
  Spend(context, rules::REWARD_SOURCE::upgrade_bag, row.price);
  // Upgrades run one behind the level. At level 3 two are stored; storing 3 makes the level 4,
  // which is what the reply says.
  context.Edit<state::Bag>().set_upgrades(row.level);
  reply.set_new_level(row.level + 1);
}

}  // namespace

int BagSpace(Context& context) { return LevelRow(context).capacity - context.Get<state::Bag>().items_size(); }

int ItemCount(Context& context, int template_id) {
  return static_cast<int>(
      std::ranges::count(context.Get<state::Bag>().items(), template_id, &pb::ItemInfo::template_id));
}

void AddItems(Context& context, int template_id, int64_t count) {
  auto& bag = context.Edit<state::Bag>();
  pb::NewItem push;
  for (; count > 0; --count) {
    // The counter is not lowered when items go, so an id is not given out twice. Three copies
    // after id 40 become 41, 42 and 43, sent in one push.
    bag.set_last_item_id(bag.last_item_id() + 1);
    pb::ItemInfo& item = *bag.add_items();
    item.set_item_id(bag.last_item_id());
    item.set_template_id(context.tables().item_config.At(template_id).ID);
    *push.add_item_list() = item;
  }
  context.Push(push);
}

void RemoveItems(Context& context, int template_id, int64_t count) {
  auto& items = *context.Edit<state::Bag>().mutable_items();
  for (; count > 0; --count) {
    // Items are appended at the end, so the first match is the oldest. The search starts over for
    // each copy because `erase` invalidates the iterator.
    const auto item = std::ranges::find(items, template_id, &pb::ItemInfo::template_id);
    Require(item != items.end(), "item_not_found");
    // The answer to using an item doubles as the push here, with a result of its own. The id has
    // to be copied before the item is erased.
    pb::UseItemRet push;
    push.set_result("event_take");
    push.set_item_id(item->item_id());
    context.Push(push);
    items.erase(item);
  }
}

void AddBagRoutes(Routes& routes) {
  routes.On(QueryBagInfo);
  routes.On(UseItem);
  routes.On(UpgradeBag);
}

}  // namespace server
