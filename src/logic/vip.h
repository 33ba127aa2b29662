#pragma once

#include <map>

#include "logic/mirror.h"
#include "rules/constants.h"

namespace pb {
class QueryVipRet;
class TakeVipRewardRet;
}  // namespace pb

namespace game {
namespace event {

struct BuyVipSuccess {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::buy_vip_success;
};

struct TakeVipRewardSuccess {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::take_vip_reward_success;
};

}  // namespace event

struct VipInfo {
  int64_t end_time = 0;
  // Stays when the pass runs out.
  rules::VIP_STATE reward_mark = rules::VIP_STATE::unbuy;
};

// The player's passes, and how far their purchases have come towards the next adventurer pass.
class Vip final : public Mirror {
 public:
  Vip(Services& services, Arena& arena, Troop& troop) : Mirror(services), arena_(arena), troop_(troop) {}

  void Init();

  const std::map<rules::VIP_TYPE, VipInfo>& GetVipList() const { return vip_list_; }
  const VipInfo* GetVipInfo(rules::VIP_TYPE vip_type) const;
  bool IsAdventurerRunning() const;
  // Whether to remind the player: until today's reward is taken, also without a pass.
  bool VipStatus(rules::VIP_TYPE vip_type) const;
  // Counted in UTC days.
  int GetRewardDay(rules::VIP_TYPE vip_type) const;
  int GetCurrentValue() const { return currentValue_; }
  int GetTargetValue() const { return targetValue_; }

  void TakeReward(rules::VIP_TYPE vip_type);
  void ActivateAdventurer();

 private:
  void OnVip(const pb::QueryVipRet& reply);
  void OnRewardTaken(const pb::TakeVipRewardRet& reply);

  std::map<rules::VIP_TYPE, VipInfo> vip_list_;
  int currentValue_ = 0;
  int targetValue_ = 0;

  Arena& arena_;
  Troop& troop_;
};

}  // namespace game
