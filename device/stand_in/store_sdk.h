#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "device/stand_in/native_side.h"

namespace device {

// The stand-in store, which charges nothing. A confirmed order is checked out at the local server's
// store service, and the receipt that comes back is handed to the game server, which credits it.
class StoreSdk {
 public:
  // How an order came, which is how it is answered.
  enum class Road {
    kGooglePlay,  // JSON, to the purchase callback and the purchase listener.
    kAppStore,    // An SDK event, then a code and a text to the purchase callback.
    kEvents,      // SDK events only.
  };
  struct Order {
    Road road = Road::kGooglePlay;
    std::string product_id;
    // Begins with the user id of the player to credit, and "_".
    std::string partner_order_id;
  };

  // Who buys, as the game's session names them.
  struct Buyer {
    std::string user_id;
    std::string session;
  };

  // Takes up the receipts that an earlier run could not hand in.
  explicit StoreSdk(NativeSide& side);

  // The server sells only to a session of the player whom an order names, so each checkout carries
  // the session that the game holds at that moment.
  void SetBuyer(std::function<Buyer()> buyer) { buyer_ = std::move(buyer); }

  // One order at a time: another fails while the sheet is up.
  void Purchase(const Order& order);
  // The presenter shows the order, and later calls `Confirm` or `Cancel`. Without one, orders are confirmed.
  void SetConfirmSheetPresenter(std::function<void(const Order&)> presenter) { present_ = std::move(presenter); }
  void Confirm();
  void Cancel();

  // What the store lists for a product, as its sheet shows it.
  struct Listing {
    int64_t diamonds = 0;
    double price = 0;  // US dollars.
  };
  // Answers with nothing when the store cannot be reached or does not sell the product.
  void LookUp(const Order& order, std::function<void(std::optional<Listing>)> done);

  // Store product ids joined by ";". Answers with an SDK event.
  void QueryProductList(const std::string& product_ids);
  // Hands in again every receipt that the game server has not answered.
  void DeliverReceipts();
  void FinishTransaction(const std::string& trade_no);

 private:
  void OnCheckedOut(const Order& order, const std::optional<std::string>& answer);
  void Deliver(const std::string& trade_no, const std::string& receipt, std::function<void()> then);
  // `word` is a key of the phone's own texts.
  void Finish(const Order& order, PaymentResult result, const std::string& word);
  // Kept on the phone, as a store keeps its unfinished transactions, so that a purchase survives a quit.
  void SaveReceipts();

  NativeSide& side_;
  std::function<void(const Order&)> present_;
  std::function<Buyer()> buyer_;
  std::optional<Order> on_sheet_;
  // By trade number.
  std::map<std::string, std::string> receipts_;
  engine::Subscription resume_;
};

}  // namespace device
