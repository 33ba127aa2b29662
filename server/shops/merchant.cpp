/*
 * Runs a merchant who wants resources and pays with rewards, by sets of orders that are replaced
 * as a whole. DrawOrders makes a set, either when a query finds the old one expired, on a paid
 * reset or through RefreshMerchant. Exchanging marks single orders as done, and once all are done
 * a bonus of soul chips can be taken. Orders, bonus flag and reset time share one record, so a new
 * set starts all three afresh.
 */
#include "server/shops/merchant.h"

#include "server/marks.h"
#include "server/rewards.h"
#include "server/state/shops.pb.h"
#include "server/statistics.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::RESOURCE_TYPE;
using state::Merchant;
using state::MerchantData;

const MerchantData& Data(Context& context) { return context.data().Get<MerchantData>("merchant"); }

void DrawOrders(Context& context) {
  auto& merchant = context.Edit<Merchant>();
  // New ids, so that a request meant for the last set cannot serve an order of this one.
  int order_id = merchant.orders().empty() ? 0 : merchant.orders().rbegin()->order_id();
  // Also clears the bonus flag, so each set can earn its bonus. The last id had to be read before
  // this: if it was 8, the new set starts at 9.
  merchant.Clear();
  merchant.set_reset_time(context.now() + Data(context).set_seconds());
  const auto amount = [&](const MerchantData::Want& want) {
    return context.dice().Between(want.least(), want.most());
  };
  // Each stall gives one order, picked by weight among its offers.
  for (const MerchantData::Stall& stall : Data(context).stalls()) {
    const auto& offer = context.dice().PickWeighted(stall.offers(), std::mem_fn(&MerchantData::Offer::weight));
    pb::OrderInfo& order = *merchant.add_orders();
    order.set_order_id(++order_id);
    order.set_need_type1(offer.wants(0).resource());
    order.set_need_num1(amount(offer.wants(0)));
    // With a single want the second type stays 0, which MerchantExchange reads as no second price.
    if (offer.wants_size() > 1) {
      order.set_need_type2(offer.wants(1).resource());
      order.set_need_num2(amount(offer.wants(1)));
    }
    *order.add_reward_info() = offer.pay();
  }
}

// The paid reset and the free refresh both answer with this message.
pb::MerchantResetRet NewSet(Context& context) {
  DrawOrders(context);
  pb::MerchantResetRet set;
  set.set_result("success");
  *set.mutable_order_list() = context.Get<Merchant>().orders();
  set.set_reset_time(context.Get<Merchant>().reset_time());
  return set;
}

bool IsUnlocked(Context& context) { return HasMark(context, rules::PERMANENT_MARK::merchant); }

void QueryMerchant(Context& context, const pb::QueryMerchant& /*request*/, pb::QueryMerchantRet& reply) {
  // A locked merchant gets an empty reply and not a refusal.
  if (!IsUnlocked(context)) return;
  // Sets are replaced only when asked for, without a timer. A record that has never been filled
  // has a reset time of 0, so the first query draws too.
  if (context.now() >= context.Get<Merchant>().reset_time()) DrawOrders(context);
  const auto& merchant = context.Get<Merchant>();
  *reply.mutable_order_list() = merchant.orders();
  reply.set_ext_soul_chip_flag(merchant.bonus_taken());
  reply.set_ext_soul_chip(Data(context).bonus_soul_chips());
  reply.set_reset_time(merchant.reset_time());
}

// A set that has run out can still be served until a query replaces it: the player may be looking at it.
void MerchantExchange(Context& context, const pb::MerchantExchange& request, pb::MerchantExchangeRet& reply) {
  auto& orders = *context.Edit<Merchant>().mutable_orders();
  const auto order = std::ranges::find(orders, request.order_id(), &pb::OrderInfo::order_id);
  // A done order stays in the list, so the flag is what stops it from being served twice.
  Require(order != orders.end() && !order->is_done(), "failure");
  rules::Price price = {{static_cast<RESOURCE_TYPE>(order->need_type1()), order->need_num1()}};
  if (order->need_type2() != 0)
    price.push_back({static_cast<RESOURCE_TYPE>(order->need_type2()), order->need_num2()});
  // Comes before the order is marked and paid out, so a player who cannot pay keeps it open.
  Spend(context, rules::REWARD_SOURCE::merchant_exchange, price, "not_enough_resource");

  order->set_is_done(true);
  Grant(context, rules::REWARD_SOURCE::merchant_exchange, {order->reward_info(0)});
  AddStatistic(context, rules::ACHIEVEMENT_TYPE::merchant_complete, 1);
  reply.set_order_id(request.order_id());
}

void MerchantSoulChip(Context& context, const pb::MerchantSoulChip& /*request*/,
                      pb::MerchantSoulChipRet& /*reply*/) {
  auto& merchant = context.Edit<Merchant>();
  Require(!merchant.bonus_taken(), "failure");
  // The test for emptiness is needed because all_of is true for an empty list, which would give
  // the bonus for no orders.
  Require(!merchant.orders().empty() && std::ranges::all_of(merchant.orders(), &pb::OrderInfo::is_done),
          "order_not_finish");
  merchant.set_bonus_taken(true);
  Earn(context, rules::REWARD_SOURCE::merchant_exchange,
       {{RESOURCE_TYPE::soul_chip, Data(context).bonus_soul_chips()}});
}

void MerchantReset(Context& context, const pb::MerchantReset& /*request*/, pb::MerchantResetRet& reply) {
  Require(IsUnlocked(context), "failure");
  // Replaces the set even if it has open orders or time left.
  Spend(context, rules::REWARD_SOURCE::merchant_reset, {{RESOURCE_TYPE::blood_diamond, rules::MERCHANT_RESET_COST}},
        "not_enough_resource");
  reply = NewSet(context);
}

}  // namespace

void RefreshMerchant(Context& context) {
  Require(IsUnlocked(context), "failure");
  pb::MerchantResetRet set = NewSet(context);
  // As if it had run out, so that opening the merchant asks, and learns the bonus too.
  set.set_reset_time(0);
  context.Push(set);
}

void AddMerchantRoutes(Routes& routes) {
  routes.On(QueryMerchant);
  routes.On(MerchantExchange);
  routes.On(MerchantSoulChip);
  routes.On(MerchantReset);
}

}  // namespace server
