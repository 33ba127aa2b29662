/*
 * Holds the amount of each resource and answers whether a cost can be met. Server pushes and local
 * changes both pass through Store, which bounds the amount, counts gains and marks the type as
 * changed; the full list is written straight into the map instead. Init must run first, since the
 * full list fills only entries that exist.
 */
#include "logic/resource.h"

#include <algorithm>

#include "logic/achievement.h"
#include "logic/bounded.h"
#include "logic/mining.h"
#include "logic/social.h"
#include "logic/user.h"
#include "protocol/resource.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {

using enum rules::RESOURCE_TYPE;

void Resource::Init() {
  for (const Type type : rules::AllOf<Type>()) resource_list_[type] = 0;
  dirty_flags_.clear();
  network_.RegisterEvent([this](const pb::QueryResourceListRet& reply) { OnList(reply); });
  network_.RegisterEvent([this](const pb::UpdateResourceList& reply) { OnUpdate(reply); });
}

int64_t Resource::GetResourceNum(Type type) const {
  return resource_list_.contains(type) ? resource_list_.at(type) : 0;
}

void Resource::OnList(const pb::QueryResourceListRet& reply) {
  for (auto& [type, amount] : resource_list_) {
    // The field is found by the type's name, so a new type needs an int64 field of that same name
    // in the message.
    const auto* field = pb::QueryResourceListRet::GetDescriptor()->FindFieldByName(std::string(NameOf(type)));
    if (!pb::QueryResourceListRet::GetReflection()->HasField(reply, field)) continue;
    amount = Amount(pb::QueryResourceListRet::GetReflection()->GetInt64(reply, field));
  }
}

int64_t Resource::Amount(int64_t given) {
  // The server's amount is kept as it says, below nothing too; only one so far beyond any player's that the gain
  // against it could overflow is taken at the nearer end.
  return Bounded(given, -kMostCounted<int64_t>, kMostCounted<int64_t>);
}

void Resource::Store(Type type, int64_t amount) {
  amount = Amount(amount);
  // Measured against the old amount, so it must come before the write below: 100 to 130 counts 30,
  // while a fall to 80 counts nothing.
  if (const int64_t gain = amount - GetResourceNum(type); gain > 0) {
    if (type == soul_chip) achievement_.UpdateStatisticValue(Achievement::Type::soul_chip, gain);
    if (type == friendship_pt) achievement_.UpdateStatisticValue(Achievement::Type::friendship_pt, gain);
  }
  // A range test on the enum: which types count depends on their order there.
  if (type >= Type::copper && type <= Type::time_sand) mining_->UpdateFoundResourceType(type);
  resource_list_[type] = amount;
  dirty_flags_.insert(type);
}

void Resource::OnUpdate(const pb::UpdateResourceList& push) {
  ClearDirtyFlags();
  // Taken before the entries are stored, so that the difference below is the push's net change:
  // 100 to 70 is 30 spent, while 100 to 120 is -20, which reports no spend but still updates the
  // user.
  const int64_t before = GetResourceNum(blood_diamond);
  for (const pb::ResourceValue& entry : push.update_resource_list()) {
    if (const auto type = rules::FromName<Type>(entry.resource_type())) {
      Store(*type, entry.resource_value());
    } else {
      Log("unknown resource " + entry.resource_type());
    }
  }
  const int64_t spent = before - GetResourceNum(blood_diamond);
  if (spent > 0) ReportSpend(push, spent);
  if (spent != 0) user_->UpdateUserInfo(false);
  graphic_.DispatchEvent(event::UpdateResourceList{});
}

void Resource::ReportSpend(const pb::UpdateResourceList& push, int64_t spent) {
  const bool is_store = push.source() == NumberOf(rules::REWARD_SOURCE::store);
  // At least 1, as the spend is divided by it: 60 over a sub_count of 3 is reported as 3 at 20
  // each.
  const int count = is_store ? std::max(1, push.sub_count()) : 1;
  services_.analytics.useBloodDiamond(std::to_string(push.source()) + (is_store ? "_" + push.sub_type() : ""),
                                      count, static_cast<double>(spent) / count);
  achievement_.UpdateStatisticValue(Achievement::Type::all_consume, spent);
}

void Resource::UpdateResource(Type type, int64_t amount) {
  // Bounded before the addition, so that the sum cannot overflow ahead of Store's own bound.
  amount = Bounded(amount, -kMostCounted<int64_t>, kMostCounted<int64_t>);
  Store(type, GetResourceNum(type) + amount);
  if (type == friendship_pt && amount > 0) social_.SetFriendshipPoint(amount);
  if (type == blood_diamond) user_->UpdateUserInfo(false);
}

void Resource::IncreaseGoldCoinAndExp(int64_t coins, int64_t exp) {
  UpdateResource(gold_coin, coins);
  UpdateResource(Type::exp, exp);
}

bool Resource::CheckResourceNum(Type type, int64_t need, bool is_show_prompt, bool is_jumpToBuy) const {
  if (GetResourceNum(type) >= need) return true;
  // The jump to the ore bag needs both flags; gold coins get the plain prompt instead.
  if (is_show_prompt && is_jumpToBuy && type != gold_coin) {
    Prompt("pool_forge_resource_tips", {tables().Resource(type).name});
    graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::OreBagPanel{.tab = 2}});
  } else if (is_show_prompt) {
    ShowLackResourcePrompt(type);
  }
  return false;
}

bool Resource::CheckPrice(std::span<const rules::Cost> price, bool is_show_prompt, bool is_jumpToBuy) const {
  // Stops at the first shortage, so at most one cost prompts; an empty price passes.
  return std::ranges::all_of(price, [&](const rules::Cost& cost) {
    return CheckResourceNum(cost.type, cost.amount, is_show_prompt, is_jumpToBuy);
  });
}

void Resource::ShowLackResourcePrompt(std::optional<Type> type) const {
  if (!type) return Prompt("resource_general_not_enough");
  Prompt("resource_specific_not_enough", {tables().Resource(*type).name});
}

}  // namespace game
