#pragma once

#include <vector>

#include "logic/mirror.h"
#include "protocol/merchant.pb.h"

namespace game {
namespace event {

struct UpdateMerchantInfo {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_merchant_info;
  enum class Change { order, extra, all };

  Change change = Change::all;
  int order_id = 0;
};

}  // namespace event

namespace screen {

struct MerchantSubScene {
  static constexpr std::string_view kName = "merchant_sub_scene";
};

}  // namespace screen

// The merchant's set of orders, and the soul chips for serving them all. The set is first asked for when
// the player opens the merchant, and again once it has run out.
class Merchant final : public Mirror {
 public:
  Merchant(Services& services, Resource& resource, Reward& reward)
      : Mirror(services), resource_(resource), reward_(reward) {}

  void Init();

  // Either the reply opens the screen, or `has_queried` tells the caller to.
  void Query();
  bool has_queried() const { return has_queried_; }

  int GetOrderNum() const { return static_cast<int>(orders_.size()); }
  // From 1; null outside the set.
  const pb::OrderInfo* GetOrderInfo(int position) const;
  int64_t GetResetTime() const { return reset_time_; }
  bool CanCollectSoulChip() const { return can_collect_soul_chip_; }
  bool has_collected_soul_chip() const { return has_collected_soul_chip_; }
  int64_t extra_soul_chip_num() const { return extra_soul_chip_num_; }

  void Exchange(int order_id);
  void CollectSoulChip();
  void Reset();

 private:
  void Load(const google::protobuf::RepeatedPtrField<pb::OrderInfo>& orders, int64_t reset_time);
  void CheckBonus();
  void OnOrders(const pb::QueryMerchantRet& reply);
  void OnExchanged(const pb::MerchantExchangeRet& reply);
  void OnSoulChip(const pb::MerchantSoulChipRet& reply);
  void OnReset(const pb::MerchantResetRet& reply);

  std::vector<pb::OrderInfo> orders_;
  int64_t reset_time_ = 0;
  bool has_queried_ = false;
  bool has_collected_soul_chip_ = false;
  bool can_collect_soul_chip_ = false;
  int64_t extra_soul_chip_num_ = 0;

  Resource& resource_;
  Reward& reward_;
};

}  // namespace game
