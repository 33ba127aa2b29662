/*
 * Mirrors the player's passes and the progress values sent with them. Init starts both passes as
 * unbought, OnVip overwrites them from the server, and the purchase and reward replies then change
 * single entries without a new query. The time checks use the server's clock, not the device's.
 */
#include "logic/vip.h"

#include "logic/arena.h"
#include "logic/bounded.h"
#include "logic/reward.h"
#include "logic/troop.h"
#include "protocol/vip.pb.h"
#include "util/network.h"

namespace game {

using rules::VIP_STATE;
using rules::VIP_TYPE;

void Vip::Init() {
  vip_list_ = {{VIP_TYPE::adventure, {}}, {VIP_TYPE::mining, {}}};
  currentValue_ = 0;
  targetValue_ = rules::kVipTargetValue;
  network_.RegisterEvent([this](const pb::QueryVipRet& reply) { OnVip(reply); });
  network_.RegisterEvent([this](const pb::BuyVipRet& reply) {
    if (reply.result() == "success") ActivateAdventurer();
  });
  network_.RegisterEvent([this](const pb::TakeVipRewardRet& reply) { OnRewardTaken(reply); });
}

const VipInfo* Vip::GetVipInfo(VIP_TYPE vip_type) const {
  const auto entry = vip_list_.find(vip_type);
  return entry == vip_list_.end() ? nullptr : &entry->second;
}

// A pass ends at its end time exactly: equal times count as over.
bool Vip::IsAdventurerRunning() const {
  const VipInfo* pass = GetVipInfo(VIP_TYPE::adventure);
  return pass != nullptr && static_cast<double>(pass->end_time) > time_.GetServerTime();
}

bool Vip::VipStatus(VIP_TYPE vip_type) const {
  const VipInfo* pass = GetVipInfo(vip_type);
  return pass != nullptr && pass->reward_mark != VIP_STATE::daily_reward;
}

// Subtracts day numbers, not seconds: an end on day 12 seen on day 9 gives 3, whatever the hours.
// A pass that ends later today gives 0, like one that has ended or is unknown.
int Vip::GetRewardDay(VIP_TYPE vip_type) const {
  const VipInfo* pass = GetVipInfo(vip_type);
  if (pass == nullptr) return 0;
  const int64_t today = static_cast<int64_t>(time_.GetServerTime()) / Time::kSecondsPerDay;
  return static_cast<int>(Bounded(pass->end_time / Time::kSecondsPerDay - today, 0, kMostCounted<int>));
}

void Vip::TakeReward(VIP_TYPE vip_type) {
  const VipInfo* pass = GetVipInfo(vip_type);
  if (pass == nullptr || pass->reward_mark == VIP_STATE::unbuy) return Prompt("not_buy_vip");
  // Comes before the date check, so a pass that has run out with its reward taken still says the
  // reward was taken.
  if (pass->reward_mark == VIP_STATE::daily_reward) return Prompt("already_taken_the_reward");
  if (static_cast<double>(pass->end_time) < time_.GetServerTime()) return Prompt("vip_out_of_date");
  pb::TakeVipReward request;
  request.set_vip_type(NumberOf(vip_type));
  network_.Send(request);
}

// Works without data from the reply. Each call adds the camp places and arena challenges again, so
// it must run once for each purchase.
void Vip::ActivateAdventurer() {
  vip_list_[VIP_TYPE::adventure] = {static_cast<int64_t>(time_.GetServerTime()) + rules::kVipSeconds,
                                    VIP_STATE::buy};
  troop_.SetCampCapacity(troop_.GetCampCapacity() + rules::VIP_PRIVILEGE::add_camp_capacity);
  arena_.AddChallengeNum(rules::VIP_PRIVILEGE::add_arena_challange_num);
  graphic_.DispatchEvent(event::BuyVipSuccess{});
}

void Vip::OnVip(const pb::QueryVipRet& reply) {
  currentValue_ = reply.currentvalue();
  targetValue_ = reply.targetvalue();
  int number = 0;
  for (const pb::VipInfo& entry : reply.vip_list()) {
    // The type is the entry's place in the list, counted from 1. The count also moves past entries
    // that are skipped, so the later ones keep their types.
    const auto type = rules::FromNumber<VIP_TYPE>(++number);
    const auto state = rules::FromNumber<VIP_STATE>(entry.reward_mark());
    if (type && state) vip_list_[*type] = {entry.end_time(), *state};
  }
}

void Vip::OnRewardTaken(const pb::TakeVipRewardRet& reply) {
  const auto type = rules::FromNumber<VIP_TYPE>(reply.vip_type());
  if (reply.result() != "success" || !type) return;
  // Only the mark changes; the end time stays.
  vip_list_[*type].reward_mark = VIP_STATE::daily_reward;
  graphic_.DispatchEvent(event::TakeVipRewardSuccess{});
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
}

}  // namespace game
