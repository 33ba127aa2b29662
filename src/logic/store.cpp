/*
 * Fetches the goods sold for blood diamonds, looks them up by position, id or type, and sends
 * purchases. Query sends the time stamp of the list held, and OnGoods rebuilds the list just when
 * the reply's stamp differs. BuyGoods works on that list, so it does nothing until goods have been
 * loaded, and OnBought reports the server's answer.
 */
#include "logic/store.h"

#include <algorithm>

#include "logic/bounded.h"
#include "logic/resource.h"
#include "protocol/store.pb.h"
#include "protocol/user.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

// What a refused purchase tells the player, beside the lack of its price.
constexpr Refusal kBuyRefusals[] = {
    {"not_sale", "store_goods_not_sale"},
};

}  // namespace

void Store::Init() {
  goods_list_.clear();
  time_stamp_ = 0;
  network_.RegisterEvent([this](const pb::QueryStoreInfoRet& reply) { OnGoods(reply); });
  network_.RegisterEvent([this](const pb::BuyStoreGoodsRet& reply) { OnBought(reply); });
}

void Store::Query() {
  pb::QueryStoreInfo request;
  request.set_time_stamp(time_stamp_);
  network_.Send(request);
}

// Position 1 is element 0; 0, or one past the last, gives null. The pointer is good until OnGoods
// loads a new list.
const GoodsInfo* Store::GetGoodsInfo(int position) const {
  return position >= 1 && position <= GetGoodsNum() ? &goods_list_[position - 1] : nullptr;
}

const GoodsInfo* Store::GetGoodsInfoById(int id) const {
  const auto goods = std::ranges::find(goods_list_, id, &GoodsInfo::id);
  return goods == goods_list_.end() ? nullptr : &*goods;
}

// Without data the first goods of the type match, whatever their data. The result counts from 1,
// ready for GetGoodsInfo and BuyGoods.
std::optional<int> Store::IndexOf(rules::STORE_GOODS_TYPE type, std::optional<int> data) const {
  for (int i = 0; i < GetGoodsNum(); ++i) {
    if (goods_list_[i].type == type && (!data || goods_list_[i].data == *data)) return i + 1;
  }
  return std::nullopt;
}

void Store::OnGoods(const pb::QueryStoreInfoRet& reply) {
  const bool is_new = reply.time_stamp() != time_stamp_;
  if (is_new) {
    time_stamp_ = reply.time_stamp();
    goods_list_.clear();
    for (const pb::GoodsInfo& sent : reply.goods_list()) {
      GoodsInfo goods{sent.id(),
                      static_cast<rules::STORE_GOODS_TYPE>(sent.type()),
                      sent.data(),
                      sent.name(),
                      sent.desc(),
                      sent.icon(),
                      Counted(sent.price()),
                      sent.quality()};
      const auto* row = tables().resource_config.Find(goods.data);
      // The table's icon fills in for resource goods sent without one; an icon from the server
      // wins.
      if (goods.type == rules::STORE_GOODS_TYPE::resource && goods.icon.empty() && row) goods.icon = row->icon;
      goods_list_.push_back(std::move(goods));
    }
  }
  // A new but empty list does not open the store. The two messages after this go out in either
  // case.
  if (!is_new || !goods_list_.empty()) graphic_.DispatchEvent(event::ShowWorldSubScene{screen::StoreSubScene{}});
  graphic_.DispatchEvent(event::UserFinishQueryInfo{});
  network_.Dispatch(pb::FinishAllQueryRet{});
}

void Store::BuyGoods(int position, int quantity) {
  const GoodsInfo* goods = GetGoodsInfo(position);
  if (goods == nullptr || quantity < 1 || quantity > rules::kMaxGoodsAtOnce) return;
  // The quantity was bounded above, and the price is 64-bit, so the product is too: 4 at 300 need
  // 1200.
  if (!resource_.CheckResourceNum(Resource::Type::blood_diamond, goods->price * quantity, true)) return;
  pb::BuyStoreGoods request;
  request.set_goods_id(goods->id);
  request.set_num(quantity);
  network_.Send(request);
}

void Store::OnBought(const pb::BuyStoreGoodsRet& reply) {
  if (reply.result() == "not_enough_resource")
    return resource_.ShowLackResourcePrompt(Resource::Type::blood_diamond);
  if (PromptFor(reply.result(), kBuyRefusals)) return;
  if (reply.result() != "success") return;
  Prompt("store_buy_success");
  graphic_.DispatchEvent(event::StoreBuySuccess{reply.goods_id()});
}

}  // namespace game
