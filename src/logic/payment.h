#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logic/mirror.h"
#include "logic/products.h"

namespace pb {
class FinishAppleOrderRet;
class NewPaymentOrderRet;
class QueryPaymentInfoRet;
class QueryPaymentProductsListRet;
}  // namespace pb

namespace game {
namespace event {

struct UpdatePaymentPanel {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_payment_panel;
};

struct StartPurchase {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::start_purchase;

  int product_id = 0;
};

struct FinishPurchase {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::finish_purchase;
};

}  // namespace event

// A store trade that waits for the server's word.
struct TradeInfo {
  std::string platform;
  int product_id = 0;
  std::string trade_no;
  // Known only from the store's own event.
  std::optional<int> quantity;
};

// Sells packs of blood diamonds through the device's store. It never credits them: the store tells the
// server, and this module polls until the server's messages end the purchase.
// The user starts and drives it, and its orders carry the user's id: they call each other.
class Payment final : public Mirror {
 public:
  using PAYMENT_STAUTS = device::PaymentResult::Status;
  Payment(Services& services, Achievement& achievement, Vip& vip, Later<User> user)
      : Mirror(services), achievement_(achievement), vip_(vip), user_(user) {}

  void Init();
  void Update(double elapsed_time);
  void OnFinishAllQuery();

  bool enable_pay() const { return channel_.enable_pay; }
  const std::vector<ProductInfo>& products_list() const { return products_list_; }
  const std::map<std::string, TradeInfo>& trade_list() const { return trade_list_; }
  const ProductInfo* GetProductInfo(int product_id) const;

  // Whether the first-purchase bonus is spent. Only the ids 1 to 32 have a mark.
  bool GetPurchasedMark(int product_id) const;
  void SetPurchasedMark(int product_id);

  void TryBuy(const ProductInfo& product) { Buy(product); }
  void Buy(const ProductInfo& product);
  // The pending-order box's two buttons. The store and the server settle an order between them.
  void CheckOrder() {}
  void CancelOrder() {}

 private:
  void RegisterEvent();
  bool IsAppStoreRoad() const { return purchase_platform_ == rules::PAY_APP_STORE; }
  void StartPoll();
  bool ReadGooglePlayText(const std::string& text) const;
  void sendPaymentEvent();

  void OnPaymentResult(const device::PaymentResult& result);
  void OnPriceList(const std::string& prices);

  void OnPaymentInfo(const pb::QueryPaymentInfoRet& reply);
  void OnNewOrder(const pb::NewPaymentOrderRet& reply);
  void OnFinishOrder(const pb::FinishAppleOrderRet& reply);
  void OnProductsList(const pb::QueryPaymentProductsListRet& reply);
  void BuySuccess(const pb::FinishAppleOrderRet& message);

  ChannelInfo channel_;
  // Outlives a login, with the prices that the store wrote into it.
  std::vector<ProductInfo> products_list_;
  std::map<std::string, TradeInfo> trade_list_;
  std::string raw_products_;
  std::string purchase_platform_;
  uint32_t purchased_mark_ = 0;
  double lastCheckTime_ = 0;
  int lastCheckNum_ = 0;
  ProductInfo currProduct_;

  Achievement& achievement_;
  Vip& vip_;
  Later<User> user_;
};

}  // namespace game
