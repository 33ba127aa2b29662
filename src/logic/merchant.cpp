/*
 * Mirrors the merchant's orders and the soul chip bonus for finishing them. Query, Exchange,
 * CollectSoulChip and Reset send requests, and the orders and the bonus change when the matching
 * reply arrives. Query and reset replies replace the set through Load, while an exchange reply
 * marks its order done; both ways end in CheckBonus, which derives can_collect_soul_chip_ from the
 * orders and has_collected_soul_chip_. Events go out after the state is updated.
 */
#include "logic/merchant.h"

#include "logic/resource.h"
#include "logic/reward.h"
#include "util/network.h"

namespace game {
namespace {

// What a refused exchange for soul chips tells the player.
constexpr Refusal kSoulChipRefusals[] = {
    {"order_not_finish", "merchant_finish_all_order_first"},
};

}  // namespace

using Change = event::UpdateMerchantInfo::Change;

void Merchant::Init() {
  orders_.clear();
  reset_time_ = extra_soul_chip_num_ = 0;
  has_queried_ = has_collected_soul_chip_ = can_collect_soul_chip_ = false;
  network_.RegisterEvent([this](const pb::QueryMerchantRet& reply) { OnOrders(reply); });
  network_.RegisterEvent([this](const pb::MerchantExchangeRet& reply) { OnExchanged(reply); });
  network_.RegisterEvent([this](const pb::MerchantSoulChipRet& reply) { OnSoulChip(reply); });
  network_.RegisterEvent([this](const pb::MerchantResetRet& reply) { OnReset(reply); });
}

void Merchant::Query() {
  // The orders count as current up to and including reset_time_: with 1000, a call at 1000 sends
  // nothing and one at 1001 asks again. The reply does not raise has_queried_; the next call works
  // it out.
  has_queried_ = time_.GetServerTime() <= static_cast<double>(reset_time_);
  if (!has_queried_) network_.Send(pb::QueryMerchant{});
}

// Position 1 reads orders_[0]. The pointer holds until the orders are next replaced or cleared.
const pb::OrderInfo* Merchant::GetOrderInfo(int position) const {
  return position >= 1 && position <= GetOrderNum() ? &orders_[position - 1] : nullptr;
}

void Merchant::Exchange(int order_id) {
  const auto order = std::ranges::find(orders_, order_id, &pb::OrderInfo::order_id);
  if (order == orders_.end()) return;
  if (order->is_done()) return Prompt("merchant_order_is_already_finish");
  pb::MerchantExchange request;
  request.set_order_id(order_id);
  network_.Send(request);
}

void Merchant::CollectSoulChip() {
  can_collect_soul_chip_ ? network_.Send(pb::MerchantSoulChip{}) : Prompt("merchant_finish_all_order_first");
}

void Merchant::Reset() { network_.Send(pb::MerchantReset{}); }

void Merchant::Load(const google::protobuf::RepeatedPtrField<pb::OrderInfo>& orders, int64_t reset_time) {
  orders_.assign(orders.begin(), orders.end());
  reset_time_ = reset_time;
  CheckBonus();
}

void Merchant::CheckBonus() {
  can_collect_soul_chip_ = !has_collected_soul_chip_ && std::ranges::all_of(orders_, &pb::OrderInfo::is_done);
}

void Merchant::OnOrders(const pb::QueryMerchantRet& reply) {
  // An empty set stops here because CheckBonus would count it as fully done, all_of being true for
  // no elements. No screen opens either.
  if (reply.order_list().empty()) return orders_.clear();
  has_collected_soul_chip_ = reply.ext_soul_chip_flag();
  extra_soul_chip_num_ = reply.ext_soul_chip();
  Load(reply.order_list(), reply.reset_time());
  graphic_.DispatchEvent(event::ShowWorldSubScene{screen::MerchantSubScene{}});
}

void Merchant::OnExchanged(const pb::MerchantExchangeRet& reply) {
  if (reply.result() == "not_enough_resource") resource_.ShowLackResourcePrompt();
  if (reply.result() != "success") return;
  bool matched = false;
  for (pb::OrderInfo& order : orders_) {
    if (order.order_id() != reply.order_id()) continue;
    order.set_is_done(true);
    matched = true;
  }
  CheckBonus();
  // An order id that is not in the set changes no order, yet the reward panel below still opens.
  if (matched) graphic_.DispatchEvent(event::UpdateMerchantInfo{Change::order, reply.order_id()});
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
}

void Merchant::OnSoulChip(const pb::MerchantSoulChipRet& reply) {
  if (PromptFor(reply.result(), kSoulChipRefusals) || reply.result() != "success") return;
  // Keeps CheckBonus from offering the bonus again until a reset or a new query reply sets the
  // flag anew.
  has_collected_soul_chip_ = true;
  can_collect_soul_chip_ = false;
  // Only for the reward panel: the chips themselves came by a resource push.
  reward_.AddRewardInfo(
      rules::REWARD_SOURCE::merchant_exchange,
      {{rules::REWARD_TYPE::resource, NumberOf(rules::RESOURCE_TYPE::soul_chip), extra_soul_chip_num_}});
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
  graphic_.DispatchEvent(event::UpdateMerchantInfo{Change::extra});
}

void Merchant::OnReset(const pb::MerchantResetRet& reply) {
  if (reply.result() == "not_enough_resource")
    resource_.ShowLackResourcePrompt(rules::RESOURCE_TYPE::blood_diamond);
  if (reply.result() != "success") return;
  // Cleared before Load, whose CheckBonus would otherwise refuse the bonus for the new set.
  has_collected_soul_chip_ = false;
  Load(reply.order_list(), reply.reset_time());
  graphic_.DispatchEvent(event::UpdateMerchantInfo{Change::all});
}

}  // namespace game
