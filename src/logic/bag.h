#pragma once

#include <vector>

#include "logic/mirror.h"
#include "rules/tables/goods.h"

namespace pb {
class UpgradeBagRet;
class UseItemRet;
}  // namespace pb

namespace game {

namespace event {

// After every change of the items or the capacity, full or not.
struct BagIsFull {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::bag_is_full;
};

struct UpdateBag {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_bag;
};

// `item` is null if the bag did not hold it.
struct UseItemWhichInBag {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::use_item_which_in_bag;

  int item_id;
  int64_t extra_num;
  const rules::ItemRow* item;
};

}  // namespace event

struct ItemInfo {
  int item_id = 0;
  int template_id = 0;
  const rules::ItemRow* template_info = nullptr;
};

// The items, one a cell, in the order of their arrival.
class Bag final : public Mirror {
 public:
  Bag(Services& services, Resource& resource, Troop& troop)
      : Mirror(services), resource_(resource), troop_(troop) {}

  void Init();

  const std::vector<ItemInfo>& GetItemList() const { return item_list_; }
  const ItemInfo* GetItemInfo(int item_id) const;
  int GetItemCount(int template_id) const;
  int GetCapacity() const { return capacity_; }
  int level() const { return level_; }
  // May be below zero.
  int GetSpaceCount() const { return capacity_ - static_cast<int>(item_list_.size()); }

  void UseItem(int item_id);
  void UpgradeBag();

 private:
  template <class Message>
  void AddItems(const Message& message);
  void OnUsed(const pb::UseItemRet& reply);
  void OnUpgraded(const pb::UpgradeBagRet& reply);

  int level_ = 1;
  int capacity_ = 1;
  std::vector<ItemInfo> item_list_;
  double lastUseTime_ = 0;

  Resource& resource_;
  Troop& troop_;
};

}  // namespace game
