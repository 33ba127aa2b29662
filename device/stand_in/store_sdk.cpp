/*
 * Takes an order from purchase to answer and keeps the receipts that are not yet acknowledged.
 * Purchase puts the order on the sheet, Confirm sends it to checkout, OnCheckedOut saves and
 * delivers the receipt, and Finish answers in the way of the order's road. Failures and Cancel go
 * straight to Finish. A receipt stays in receipts_ and in the key-value store until its delivery
 * is answered or FinishTransaction names it. Service callbacks capture this, so the store must
 * outlive the calls under way.
 */
#include "device/stand_in/store_sdk.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "device/stand_in/sdk_texts.h"
#include "engine/files/key_value_store.h"

namespace device {
namespace {

using Json = nlohmann::json;

constexpr const char* kReceiptsKey = "phone_store_receipts";

// Empty unless the service answered with such a text.
std::string Field(const std::optional<std::string>& answer, const char* name) {
  // Bad text parses to a discarded value instead of throwing, and find on anything but an object
  // gives end(), so both lead to an empty string.
  const Json fields = Json::parse(answer.value_or(""), nullptr, false);
  const auto value = fields.find(name);
  return value != fields.end() && value->is_string() ? value->get<std::string>() : "";
}

const char* StoreOf(const StoreSdk::Order& order) {
  return order.road == StoreSdk::Road::kGooglePlay ? "googleplay" : "appstore";
}

}  // namespace

StoreSdk::StoreSdk(NativeSide& side) : side_(side) {
  const Json saved = Json::parse(side_.engine().key_values().GetString(kReceiptsKey), nullptr, false);
  if (!saved.is_object()) return;
  for (const auto& [trade_no, receipt] : saved.items()) {
    if (receipt.is_string()) receipts_[trade_no] = receipt.get<std::string>();
  }
  // As a store does when the app starts listening again.
  if (!receipts_.empty()) resume_ = side_.engine().scheduler().After(0, [this] { DeliverReceipts(); });
}

void StoreSdk::SaveReceipts() { side_.engine().key_values().SetString(kReceiptsKey, Json(receipts_).dump()); }

void StoreSdk::FinishTransaction(const std::string& trade_no) {
  // An unknown or already finished trade number erases nothing and spares the write.
  if (receipts_.erase(trade_no) > 0) SaveReceipts();
}

void StoreSdk::Purchase(const Order& order) {
  if (on_sheet_) return Finish(order, {.status = PaymentResult::purchase_error}, "store_busy");
  DeliverReceipts();
  // Set before the presenter runs, since that may call Confirm or Cancel at once, and both act
  // only on an order held here.
  on_sheet_ = order;
  present_ ? present_(order) : Confirm();
}

void StoreSdk::LookUp(const Order& order, std::function<void(std::optional<Listing>)> done) {
  const Json call = {{"store", StoreOf(order)}, {"product", order.product_id}};
  side_.CallService("store/listing", call.dump(),
                    [done = std::move(done)](const std::optional<std::string>& answer) {
                      const Json fields = Json::parse(answer.value_or(""), nullptr, false);
                      const auto diamonds = fields.find("num");
                      const auto price = fields.find("price");
                      // Both fields must have the right type: a num of 60 with a price of 0.99
                      // makes a listing, while a num of "60" or 60.5 gives nothing.
                      if (diamonds == fields.end() || !diamonds->is_number_integer() || price == fields.end() ||
                          !price->is_number())
                        return done(std::nullopt);
                      done(Listing{diamonds->get<int64_t>(), price->get<double>()});
                    });
}

void StoreSdk::Confirm() {
  // Taking the order off the sheet first makes a second Confirm do nothing, and lets a new
  // purchase begin while this checkout is under way.
  const std::optional<Order> order = std::exchange(on_sheet_, std::nullopt);
  if (!order) return;
  const Buyer buyer = buyer_ ? buyer_() : Buyer{};
  const Json call = {{"store", StoreOf(*order)},
                     {"product", order->product_id},
                     {"order", order->partner_order_id},
                     {"uid", buyer.user_id},
                     {"sid", buyer.session}};
  side_.CallService("store/checkout", call.dump(),
                    [this, order](const std::optional<std::string>& answer) { OnCheckedOut(*order, answer); });
}

void StoreSdk::Cancel() {
  if (const std::optional<Order> order = std::exchange(on_sheet_, std::nullopt))
    Finish(*order, {.status = PaymentResult::purchase_canceled}, "purchase_canceled");
}

void StoreSdk::OnCheckedOut(const Order& order, const std::optional<std::string>& answer) {
  const PaymentResult bought = {.status = PaymentResult::purchase_success,
                                .trade_no = Field(answer, "trade_no"),
                                .receipt = Field(answer, "receipt"),
                                .product_id = order.product_id,
                                .quantity = 1};
  // An empty receipt is the sign of failure. The word then tells an answer without a receipt from
  // no answer at all.
  if (bought.receipt.empty())
    return Finish(order, {.status = PaymentResult::purchase_error}, answer ? "not_for_sale" : "store_unreachable");
  // Saved before delivery, so that a quit in between leaves the receipt for the next start to hand
  // in.
  receipts_[bought.trade_no] = bought.receipt;
  SaveReceipts();
  Deliver(bought.trade_no, bought.receipt, [this, order, bought] { Finish(order, bought, "purchased"); });
}

void StoreSdk::Deliver(const std::string& trade_no, const std::string& receipt, std::function<void()> then) {
  side_.CallService("payment/receipt", Json{{"trade_no", trade_no}, {"receipt", receipt}}.dump(),
                    [this, trade_no, then = std::move(then)](const std::optional<std::string>& answer) {
                      // Any answer closes the transaction, whatever it says; without one the
                      // receipt stays for a later DeliverReceipts. The follow-up runs either way,
                      // so the game hears of a purchase even when its receipt could not be handed
                      // in.
                      if (answer) FinishTransaction(trade_no);
                      if (then) then();
                    });
}

void StoreSdk::DeliverReceipts() {
  // An answered delivery erases its entry from this map, so the answers must come after the loop
  // and not from within CallService.
  for (const auto& [trade_no, receipt] : receipts_) Deliver(trade_no, receipt, nullptr);
}

void StoreSdk::Finish(const Order& order, PaymentResult result, const std::string& word) {
  // Read here because result is moved away below.
  const int code = result.status == PaymentResult::purchase_success ? 0 : 1;
  const std::string text = SdkText(side_.engine(), word);
  if (order.road == Road::kGooglePlay) {
    const NativeAnswer answer = {Json{{"retcode", code}, {"retmsg", text}}.dump()};
    side_.Answer("SET_PURCHASE_RET", answer);
    // The listener hears only of purchases that were made.
    if (code == 0) side_.Answer("SET_PURCHASE_RET2", answer);
    return;
  }
  // Both remaining roads get the event; only kAppStore also gets the text and code through the
  // callback.
  side_.Raise(std::move(result));
  if (order.road == Road::kAppStore) side_.Answer("SET_PURCHASE_RET", {text, code});
}

void StoreSdk::QueryProductList(const std::string& product_ids) {
  side_.CallService("store/prices", product_ids, [this](const std::optional<std::string>& answer) {
    const std::string prices = answer.value_or("");
    // No answer and an empty answer raise the same event, so the game cannot tell them apart.
    side_.Raise(PaymentResult{
        .status = prices.empty() ? PaymentResult::product_list_empty : PaymentResult::recv_product_list,
        .product_list = prices});
  });
}

}  // namespace device
