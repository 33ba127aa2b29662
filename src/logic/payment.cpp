/*
 * Follows a purchase from the buy request to the finished order, on an App Store road and a Google
 * Play road. Buy starts it, and the platform's answer starts a limited run of polls in Update.
 * Open orders sit in trade_list_ by trade number: device results, server queries and new orders
 * fill it, and close or finish replies empty it. Products begin as a built-in list, which the
 * server's list overwrites by place and the store's price list then reprices.
 */
#include "logic/payment.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

#include "engine/engine.h"
#include "logic/achievement.h"
#include "logic/user.h"
#include "logic/vip.h"
#include "protocol/payment.pb.h"
#include "rules/list_text.h"
#include "util/network.h"

namespace game {
namespace {

using Tag = event::FinishWaiting::Tag;

// Twenty polls, each more than five seconds after the one before, follow a purchase for a little
// over 100 seconds.
constexpr int kPolls = 20;
constexpr double kPollSeconds = 5;
constexpr int kQuantity = 1;
// Analytics numbers the pay platforms from here.
constexpr int kFirstAnalyticsPlatform = 21;

// One bit per product: product 1 gives 1, product 4 gives 8, product 32 the top bit. Ids outside 1
// to 32 give 0, so they never read as purchased and marking them changes nothing. The range test
// also keeps the shift below the width of the type, beyond which it is undefined.
uint32_t MarkOf(int product_id) { return product_id >= 1 && product_id <= 32 ? 1U << (product_id - 1) : 0; }

// The pass's own screen stays up, and with it the dim mask.
event::FinishWaiting EndOfWait(int product_id, Tag usual) {
  return {product_id == rules::VIP_PRODUCT_ID::adventure ? Tag::adventure : usual};
}

// What a check of an order that is not through yet tells the player.
constexpr Refusal kCheckRefusals[] = {
    {"retry", "payment_check_order_in_progress"},
};

// What a refused order tells the player.
constexpr Refusal kNewOrderRefusals[] = {
    {"repeat", "payment_new_order_repeat"},
    {"overload", "payment_new_order_overload"},
    {"failure", "payment_new_order_failure"},
};

// What a receipt that the server refused tells the player.
constexpr Refusal kFinishRefusals[] = {
    {"timeout", "payment_finish_order_timeout"},
    {"invalid", "payment_finish_order_invalid"},
};

}  // namespace

void Payment::Init() {
  channel_ = services_.platform_manager.GetChannelInfo();
  trade_list_.clear();
  raw_products_.clear();
  purchased_mark_ = 0;
  purchase_platform_ = services_.system.isIOS() ? rules::PAY_APP_STORE : rules::PAY_GOOGLE_PLAY;
  // Orders and marks are forgotten at each login, but a product list that is already filled stays.
  // The platform is set first because the built-in list depends on it.
  if (products_list_.empty()) products_list_ = BuiltInProducts(services_, purchase_platform_);
  lastCheckTime_ = lastCheckNum_ = 0;
  services_.platform_manager.RegisterEvent(
      [this](const device::PaymentResult& result) { OnPaymentResult(result); });
  RegisterEvent();
}

void Payment::RegisterEvent() {
  network_.RegisterEvent([this](const pb::QueryPaymentInfoRet& reply) { OnPaymentInfo(reply); });
  network_.RegisterEvent([this](const pb::NewPaymentOrderRet& reply) { OnNewOrder(reply); });
  network_.RegisterEvent([this](const pb::CheckPaymentOrderRet& reply) {
    // Zero polls left makes Update return at its first test, so a confirmed order ends the
    // polling.
    if (reply.result() == "success") lastCheckTime_ = lastCheckNum_ = 0;
    PromptFor(reply.result(), kCheckRefusals);
  });
  network_.RegisterEvent([this](const pb::ClosePaymentOrderRet& reply) { trade_list_.erase(reply.trade_no()); });
  network_.RegisterEvent([this](const pb::FinishAppleOrderRet& reply) { OnFinishOrder(reply); });
  network_.RegisterEvent([this](const pb::QueryPaymentProductsListRet& reply) { OnProductsList(reply); });
}

void Payment::Update(double /*elapsed_time*/) {
  // The comparison is strict: after a poll at 100, the next goes out once the time has passed 105.
  if (lastCheckNum_ <= 0 || time_.Now() <= lastCheckTime_ + kPollSeconds) return;
  lastCheckTime_ = time_.Now();
  --lastCheckNum_;
  network_.Send(pb::QueryPaymentInfo{});
}

void Payment::OnFinishAllQuery() {
  // OnProductsList fills raw_products_, so the store is asked for prices only once the server has
  // named products.
  if (channel_.enable_appstore_pay && !raw_products_.empty())
    services_.platform_sdk.queryProductList(raw_products_);
}

// The pointer goes into products_list_, so it must not be kept across OnProductsList, which may
// grow the list and move its entries.
const ProductInfo* Payment::GetProductInfo(int product_id) const {
  const auto product = std::ranges::find(products_list_, product_id, &ProductInfo::product_id);
  return product == products_list_.end() ? nullptr : &*product;
}

bool Payment::GetPurchasedMark(int product_id) const { return (purchased_mark_ & MarkOf(product_id)) != 0; }

void Payment::SetPurchasedMark(int product_id) { purchased_mark_ |= MarkOf(product_id); }

void Payment::Buy(const ProductInfo& product) {
  // The answers come back through callbacks, and sendPaymentEvent and OnPaymentResult then read
  // the product from here.
  currProduct_ = product;
  Platform::Callback on_answer;
  if (IsAppStoreRoad()) {
    on_answer = [this](const device::NativeAnswer& answer) {
      // Polling starts whatever the code says, while the purchase reports need code 0.
      StartPoll();
      graphic_.DispatchEvent(event::FinishWaiting{});
      graphic_.DispatchEvent(event::ShowPromptPanel::Ready(answer.text));
      if (answer.code == 0) sendPaymentEvent();
    };
  } else {
    // On this road the listener sends the purchase reports. The answer to the call itself starts
    // the polling and reads the text just for its prompts.
    services_.platform.setPurchaseListener([this](const device::NativeAnswer& answer) {
      if (ReadGooglePlayText(answer.text)) sendPaymentEvent();
    });
    on_answer = [this](const device::NativeAnswer& answer) {
      StartPoll();
      ReadGooglePlayText(answer.text);
    };
  }
  // User 1234 at device time 5000.7 gives 1234_5000, as the cast drops the fraction.
  const std::string order_id =
      fmt::format("{}_{}", user_->GetUserId(), static_cast<int64_t>(services_.engine.DeviceTime()));
  services_.platform.purchase(product.app_purchase_name, product.kprice, product.rate, order_id, on_answer);
}

void Payment::StartPoll() {
  lastCheckTime_ = time_.Now();
  lastCheckNum_ = kPolls;
}

// Answers whether the text tells of a purchase, and prompts when it does not.
bool Payment::ReadGooglePlayText(const std::string& text) const {
  // Text without a brace is no JSON, so it is shown to the player as it stands and counts as no
  // purchase.
  if (text.find('{') == std::string::npos) {
    graphic_.DispatchEvent(event::ShowPromptPanel::Ready(text));
    return false;
  }
  // With exceptions switched off, malformed text yields a discarded value in which find reaches
  // the end, so it falls through to the failure prompt instead of throwing.
  const auto answer = nlohmann::json::parse(text, nullptr, false);
  if (const auto code = answer.find("retcode"); code != answer.end() && *code == 0) return true;
  if (const auto reason = answer.find("retmsg"); reason != answer.end()) Log("purchase failed: " + reason->dump());
  Prompt("payment_new_app_order_failure");
  return false;
}

// Reports the product that Buy last stored, not one named by the platform's answer.
void Payment::sendPaymentEvent() {
  Platform& platform = services_.platform;
  platform.reportConversion(services_.system.isTaiwanNew() ? "app_purchase2" : "app_purchase");
  platform.reportAppsFlyer(services_.system.isTailand() ? "payment" : "purchase",
                           fmt::format("{}", currProduct_.price));
  platform.reportPartytrackPayment(currProduct_.app_purchase_name, 1, static_cast<float>(currProduct_.price),
                                   "USD");
  platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_CHARGE);
}

void Payment::OnPaymentResult(const device::PaymentResult& result) {
  const bool app_store = IsAppStoreRoad() || channel_.enable_appstore_pay;
  switch (result.status) {
    case PAYMENT_STAUTS::purchase_not_available: return Prompt("payment_purchase_not_available");
    case PAYMENT_STAUTS::product_list_empty: return Prompt("payment_product_list_empty");
    case PAYMENT_STAUTS::recv_product_list: return OnPriceList(result.product_list);
    case PAYMENT_STAUTS::purchase_success: {
      if (!app_store) return graphic_.DispatchEvent(event::FinishPurchase{});
      // The device names the store's identifier, the trade needs the product id. A purchase that
      // matches no listed product is not recorded.
      const auto product = std::ranges::find(products_list_, result.product_id, &ProductInfo::app_purchase_name);
      if (product != products_list_.end())
        trade_list_[result.trade_no] = {rules::PAY_APP_STORE, product->product_id, result.trade_no,
                                        result.quantity};
      return;
    }
    case PAYMENT_STAUTS::purchase_error:
    case PAYMENT_STAUTS::purchase_canceled:
      if (!app_store) return graphic_.DispatchEvent(event::FinishPurchase{});
      return graphic_.DispatchEvent(EndOfWait(currProduct_.product_id, Tag::canceled));
    default: return;
  }
}

// Entries are split at '|', their fields at ','. The identifier is the last '^' part of the first
// field and the price the first '^' part of the second: "a^gem6,0.99^b" gives gem6 at 0.99.
// Entries with fewer than two fields are skipped.
void Payment::OnPriceList(const std::string& prices) {
  services_.platform_sdk.removeTransactionObserver();
  services_.platform_sdk.addTransactionObserver();
  for (const std::string_view pair : rules::Split(prices, '|')) {
    const std::vector<std::string_view> fields = rules::Split(pair, ',');
    if (fields.size() < 2) continue;
    const std::string_view identifier = rules::Split(fields[0], '^').back();
    const double price = rules::ParseNumber<double>(rules::Split(fields[1], '^').front()).value_or(0);
    // A price that cannot be parsed became 0 above, so it is dropped here with negative and
    // non-finite ones, and the product keeps its old price.
    if (!std::isfinite(price) || price <= 0) continue;
    // The loop goes on after a match, because several products may share one store identifier.
    for (ProductInfo& product : products_list_) {
      if (product.app_purchase_name != identifier) continue;
      // Saved before the store's price overwrites it, since BuySuccess reports real_price when
      // there is one.
      product.real_price = product.price;
      product.price = price;
      product.on_sale = true;
    }
  }
  graphic_.DispatchEvent(event::UpdatePaymentPanel{});
}

void Payment::OnPaymentInfo(const pb::QueryPaymentInfoRet& reply) {
  // The server's list replaces the local one, so a trade that it does not name is dropped.
  trade_list_.clear();
  for (const pb::TradeInfo& trade : reply.trade_list())
    trade_list_[trade.trade_no()] = {trade.platform(), trade.product_id(), trade.trade_no()};
  purchased_mark_ = reply.purchased_mark();
  graphic_.DispatchEvent(event::UpdatePaymentPanel{});
}

void Payment::OnNewOrder(const pb::NewPaymentOrderRet& reply) {
  const std::string& result = reply.result();
  // A word that is neither success nor in the table ends here without a prompt.
  if (PromptFor(result, kNewOrderRefusals) || result != "success") return;

  trade_list_[reply.trade_no()] = {reply.platform(), reply.product_id(), reply.trade_no()};
  const std::optional<int> platform = PlatformManager::GetPayPlatformType(reply.platform());
  services_.platform_sdk.buyProduct(platform, kQuantity, reply.post_info());
  Prompt("payment_new_order_success");
  graphic_.DispatchEvent(event::StartPurchase{reply.product_id()});
}

void Payment::OnFinishOrder(const pb::FinishAppleOrderRet& reply) {
  if (reply.result() == "success") {
    // Must run before the erase below, because it looks up the product in the trade. It takes the
    // trade out itself, so the erase matters for orders that did not succeed.
    BuySuccess(reply);
  } else if (PromptFor(reply.result(), kFinishRefusals)) {
    graphic_.DispatchEvent(EndOfWait(reply.product_id(), Tag::finished));
  }
  trade_list_.erase(reply.trade_no());
  services_.platform_sdk.finishTransaction(reply.trade_no());
}

void Payment::OnProductsList(const pb::QueryPaymentProductsListRet& reply) {
  std::set<std::string> named;
  size_t position = 0;
  for (const pb::ProductInfo& entry : reply.products_list()) {
    // Skipped entries still use up a place: if entry 2 has a negative price, entry 3 still goes to
    // place 3 of a long enough list, and place 2 keeps its earlier product.
    const size_t place = position++;
    if (entry.price() < 0) continue;
    ProductInfo& product = place < products_list_.size() ? products_list_[place] : products_list_.emplace_back();
    // The whole entry is replaced, so a price from the store and its real_price are lost until
    // OnPriceList runs again.
    product = {{entry.product_id(), entry.app_purchase_name(), entry.num(), entry.price()},
               entry.name(),
               entry.desc(),
               entry.gift(),
               std::nullopt,
               entry.kprice(),
               entry.rate()};
    product.on_sale = enable_pay();
    product.is_hide = entry.product_id() == rules::VIP_PRODUCT_ID::adventure && !services_.process.AUTH_MODE;
    // Joins each identifier once per reply: gem6, gem30, gem6 adds "gem6;gem30" to an empty
    // string.
    if (named.insert(entry.app_purchase_name()).second)
      raw_products_ += (raw_products_.empty() ? "" : ";") + entry.app_purchase_name();
  }
}

void Payment::BuySuccess(const pb::FinishAppleOrderRet& message) {
  // Taking the trade out yields its product id in the same step. An order that is not listed falls
  // back to the id in the reply.
  const auto trade = trade_list_.extract(message.trade_no());
  const int product_id = trade ? trade.mapped().product_id : message.product_id();
  const ProductInfo* product = GetProductInfo(product_id);
  if (product != nullptr && product->gift > 0) SetPurchasedMark(product_id);

  if (product_id == rules::VIP_PRODUCT_ID::adventure) {
    vip_.ActivateAdventurer();
  } else {
    graphic_.DispatchEvent(event::UpdatePaymentPanel{});
  }
  if (IsAppStoreRoad()) graphic_.DispatchEvent(EndOfWait(product_id, Tag::finished));
  Prompt("payment_finish_order_success");
  // For an unknown product the player has been told by now, but the reports below need its price
  // and amount.
  if (product == nullptr) return;

  const double price = product->real_price.value_or(product->price);
  // An unknown platform becomes -1, which reaches analytics as 20, just below the first platform
  // number.
  const int platform = PlatformManager::GetPayPlatformType(purchase_platform_).value_or(-1);
  services_.analytics.buyBloodDiamond(price, platform + kFirstAnalyticsPlatform, product->num);
  achievement_.UpdateStatisticValue(rules::ACHIEVEMENT_TYPE::all_payment, price);
  services_.analytics.triggerEvent(
      "pay", {"user_id", user_->GetUserId(), "trade_no", message.trade_no(), "platform", purchase_platform_,
              "price", fmt::format("{}", price), "currency_type", "CNY"});
}

}  // namespace game
