/*
 * Sells the goods listed in the server's data for blood diamonds. QueryStoreInfo sends the list in
 * the player's language, and BuyStoreGoods checks the order, takes the price and passes the units
 * to Deliver. Both read the same GoodsData, while the units bought of limited goods are kept for
 * each player.
 */
#include "server/goods.h"

#include <algorithm>

#include "protocol/resource.pb.h"
#include "rules/config_manager.h"
#include "server/adventure/exploring.h"
#include "server/mining/miner.h"
#include "server/state/accounts.pb.h"
#include "server/state/player.pb.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::STORE_GOODS_TYPE;

const state::GoodsData& Data(Context& context) { return context.data().Get<state::GoodsData>("goods"); }

void QueryStoreInfo(Context& context, const pb::QueryStoreInfo& request, pb::QueryStoreInfoRet& reply) {
  reply.set_time_stamp(Data(context).time_stamp());
  // A client whose stamp matches already has this list, so it gets the stamp back and no goods.
  if (request.time_stamp() == reply.time_stamp()) return;
  const std::string& lang = context.Get<state::Session>().lang();
  for (const state::Goods& goods : Data(context).goods()) {
    pb::GoodsInfo& info = *reply.add_goods_list() = goods.info();
    if (info.type() == NumberOf(STORE_GOODS_TYPE::resource)) {
      const rules::ResourceRow& row = context.data().tables(lang).resource_config.At(info.data());
      info.set_name(row.name);
      info.set_desc(row.desc);
      info.set_quality(row.quality);
    }
    // Comes after the resource's own row, so a text written for these goods in the player's
    // language replaces that name and description; the quality stays.
    if (const auto text = std::ranges::find(goods.texts(), lang, &state::GoodsText::lang);
        text != goods.texts().end()) {
      info.set_name(text->name());
      info.set_desc(text->desc());
    }
  }
}

void Deliver(Context& context, const pb::GoodsInfo& goods, int units) {
  switch (static_cast<STORE_GOODS_TYPE>(goods.type())) {
    case STORE_GOODS_TYPE::resource:
      return Earn(context, rules::REWARD_SOURCE::store,
                  {{rules::FromNumber<rules::RESOURCE_TYPE>(goods.data()).value(), units}});
    case STORE_GOODS_TYPE::max_box_num: return AddBoxPlaces(context, units);
    case STORE_GOODS_TYPE::max_pickaxe_count: return AddMaxDigs(context, units);
  }
  // Reached when the type in the data is none of the three above, as a cast number need not name a
  // case.
  throw Refusal{"not_sale"};
}

void BuyStoreGoods(Context& context, const pb::BuyStoreGoods& request, pb::BuyStoreGoodsRet& reply) {
  const auto& all = Data(context).goods();
  const auto goods =
      std::ranges::find(all, request.goods_id(), [](const state::Goods& each) { return each.info().id(); });
  Require(goods != all.end(), "not_sale");
  Require(request.num() >= 1 && request.num() <= rules::kMaxGoodsAtOnce, "failure");
  if (goods->has_limit()) {
    // A first purchase starts from 0, since the map creates the missing entry.
    int& bought = (*context.Edit<state::GoodsBought>().mutable_units())[request.goods_id()];
    bought += request.num();
    // The count already includes this order: with a limit of 5 and 3 bought before, 2 more pass
    // and 3 more are refused.
    Require(bought <= goods->limit(), "not_sale");
  }

  pb::UpdateResourceList cause;
  cause.set_source(NumberOf(rules::REWARD_SOURCE::store));
  cause.set_sub_count(request.num());
  cause.set_sub_type(std::to_string(request.goods_id()));
  Spend(context, cause, {{rules::RESOURCE_TYPE::blood_diamond, goods->info().price() * request.num()}},
        "not_enough_resource");
  Deliver(context, goods->info(), request.num());
  reply.set_goods_id(request.goods_id());
}

}  // namespace

void AddGoodsRoutes(Routes& routes) {
  routes.On(QueryStoreInfo);
  routes.On(BuyStoreGoods);
}

}  // namespace server
