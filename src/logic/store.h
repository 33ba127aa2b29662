/*
 * Declares the store's goods, its events and its screen, and the class that ties them together.
 * Callers ask for a position through one of the index getters, then pass it to GetGoodsInfo or
 * BuyGoods; the goods' own id is what the server and StoreBuySuccess use.
 */
#pragma once

#include <optional>
#include <vector>

#include "logic/mirror.h"
#include "rules/constants.h"

namespace pb {
class BuyStoreGoodsRet;
class QueryStoreInfoRet;
}  // namespace pb

namespace game {

namespace event {

// Sent after each store reply, even when the store itself is not opened.
struct UserFinishQueryInfo {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::user_finish_query_info;
};

struct StoreBuySuccess {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::store_buy_success;

  // The server's id, not a position: look it up with GetGoodsInfoById.
  int goods_id;
};

}  // namespace event

namespace screen {

struct StoreSubScene {
  static constexpr std::string_view kName = "store_sub_scene";
};

}  // namespace screen

struct GoodsInfo {
  int id = 0;
  rules::STORE_GOODS_TYPE type = rules::STORE_GOODS_TYPE::resource;
  // The resource that `resource` goods sell.
  int data = 0;
  std::string name;
  std::string desc;
  std::string icon;
  // For one piece; BuyGoods multiplies it by the quantity.
  int64_t price = 0;
  int quality = 0;
};

// The goods for blood diamonds. Positions count from 1.
class Store final : public Mirror {
 public:
  Store(Services& services, Resource& resource) : Mirror(services), resource_(resource) {}

  void Init();
  // The reply opens the store.
  void Query();
  void BuyGoods(int position, int quantity);

  int GetGoodsNum() const { return static_cast<int>(goods_list_.size()); }
  const GoodsInfo* GetGoodsInfo(int position) const;
  const GoodsInfo* GetGoodsInfoById(int id) const;
  std::optional<int> GetResourceGoodsIndex(rules::RESOURCE_TYPE type) const {
    return IndexOf(rules::STORE_GOODS_TYPE::resource, NumberOf(type));
  }
  std::optional<int> GetPickaxeGoodsIndex() const { return IndexOf(rules::STORE_GOODS_TYPE::max_pickaxe_count); }
  std::optional<int> GetExploreGoodsIndex() const { return IndexOf(rules::STORE_GOODS_TYPE::max_box_num); }

 private:
  // Empty data means that the type alone decides.
  std::optional<int> IndexOf(rules::STORE_GOODS_TYPE type, std::optional<int> data = std::nullopt) const;
  void OnGoods(const pb::QueryStoreInfoRet& reply);
  void OnBought(const pb::BuyStoreGoodsRet& reply);

  std::vector<GoodsInfo> goods_list_;
  // Belongs to goods_list_: the two must change together, or a reply with an equal stamp would
  // leave the wrong goods in place.
  int64_t time_stamp_ = 0;

  Resource& resource_;
};

}  // namespace game
