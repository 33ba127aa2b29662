/*
 * Keeps a player's resource amounts in state::Wallet and answers the client's query for them.
 * Spending and earning change the stored amount first and then note the new balance in an
 * UpdateResourceList push, so the client receives totals, not differences. Deposit is the step
 * that adds to the wallet; Earn builds on it and adds the push.
 */
#include "server/wallet.h"

#include "protocol/resource.pb.h"
#include "server/state/player.pb.h"
#include "server/statistics.h"

namespace server {
namespace {

using enum rules::RESOURCE_TYPE;

// Call it after the wallet has changed: it reads the balance at that moment.
void NoteAmount(Context& context, pb::UpdateResourceList& push, rules::RESOURCE_TYPE type) {
  pb::ResourceValue& entry = *push.add_update_resource_list();
  entry.set_resource_type(std::string(NameOf(type)));
  entry.set_resource_value(Balance(context, type));
}

void QueryResourceList(Context& context, const pb::QueryResourceList& /*request*/,
                       pb::QueryResourceListRet& reply) {
  for (const auto type : rules::AllOf<rules::RESOURCE_TYPE>()) {
    // The reply's field is found by the resource's name, so each RESOURCE_TYPE needs an int64
    // field of that very name.
    const auto* field = pb::QueryResourceListRet::GetDescriptor()->FindFieldByName(std::string(NameOf(type)));
    pb::QueryResourceListRet::GetReflection()->SetInt64(&reply, field, Balance(context, type));
  }
}

}  // namespace

int64_t Balance(Context& context, rules::RESOURCE_TYPE type) {
  const auto& amounts = context.Get<state::Wallet>().amounts();
  // A resource without an entry counts as 0.
  return amounts.contains(NumberOf(type)) ? amounts.at(NumberOf(type)) : 0;
}

void Spend(Context& context, rules::REWARD_SOURCE source, const rules::Price& price, const char* refusal) {
  pb::UpdateResourceList push;
  push.set_source(NumberOf(source));
  Spend(context, std::move(push), price, refusal);
}

void Spend(Context& context, pb::UpdateResourceList push, const rules::Price& price, const char* refusal) {
  for (const auto& [type, amount] : price) {
    // A negative price is refused like a shortfall, since subtracting it would add to the wallet.
    Require(amount >= 0 && amount <= Balance(context, type), refusal);
    if (amount == 0) continue;
    (*context.Edit<state::Wallet>().mutable_amounts())[NumberOf(type)] -= amount;
    if (type == blood_diamond) AddStatistic(context, rules::ACHIEVEMENT_TYPE::all_consume, amount);
    NoteAmount(context, push, type);
  }
  // A price of zeros alone leaves the list as it came, so nothing is pushed if it came empty.
  if (!push.update_resource_list().empty()) context.Push(push);
}

void Earn(Context& context, rules::REWARD_SOURCE source, const rules::Price& gains) {
  pb::UpdateResourceList push;
  push.set_source(NumberOf(source));
  for (const auto& [type, amount] : gains) {
    Deposit(context, type, amount);
    NoteAmount(context, push, type);
  }
  context.Push(push);
}

void Deposit(Context& context, rules::RESOURCE_TYPE type, int64_t amount) {
  // Throws before the wallet is touched.
  if (amount < 0) throw std::logic_error("a negative gain of " + std::string(NameOf(type)));
  (*context.Edit<state::Wallet>().mutable_amounts())[NumberOf(type)] += amount;
  if (type == soul_chip) AddStatistic(context, rules::ACHIEVEMENT_TYPE::soul_chip, amount);
  if (type == friendship_pt) AddStatistic(context, rules::ACHIEVEMENT_TYPE::friendship_pt, amount);
}

void AddWalletRoutes(Routes& routes) { routes.On(QueryResourceList); }

}  // namespace server
