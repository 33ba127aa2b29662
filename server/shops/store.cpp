/*
 * Sells packs of diamonds over web calls and credits them to players. Checkout checks the buyer
 * and product, records a trade and answers with its number and a receipt. TakeReceipt later
 * matches that receipt against the trade, marks the trade as credited and lets Credit give the
 * diamonds and everything that follows from a purchase. The trade record links the two calls, so
 * what is bought is settled at checkout.
 */
#include "server/shops/store.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "protocol/payment.pb.h"
#include "rules/list_text.h"
#include "rules/packs.h"
#include "server/carnival/carnival.h"
#include "server/carnival/season.h"
#include "server/core/json.h"
#include "server/core/secrets.h"
#include "server/core/sessions.h"
#include "server/leader.h"
#include "server/rewards.h"
#include "server/shops/vip.h"
#include "server/social/mail.h"
#include "server/state/shops.pb.h"
#include "server/statistics.h"

namespace server {
namespace {

// Takes names separated by semicolons and answers with "name,price" pairs separated by bars. Names
// without a pack are left out, so "a;b;c" with an unknown b gives pairs for a and c.
std::string Prices(Context& /*context*/, const Routes::WebCall& call) {
  std::string prices;
  for (const std::string_view name : rules::Split(call.body, ';')) {
    if (const std::optional<rules::Pack> pack = rules::FindPack(rules::PAY_APP_STORE, name))
      prices += fmt::format("{}{},{}", prices.empty() ? "" : "|", name, pack->price);
  }
  return prices;
}

// What a store's sheet shows of one of its products: how many diamonds, and the price.
std::string Listing(Context& /*context*/, const Routes::WebCall& web_call) {
  // With exceptions turned off, malformed text gives a discarded value here instead of throwing.
  const Json call = Json::parse(web_call.body, nullptr, false);
  const std::optional<rules::Pack> pack = rules::FindPack(Text(call, "store"), Text(call, "product"));
  Require(pack.has_value(), "not_for_sale");
  return Json{{"code", 0}, {"num", pack->num}, {"price", pack->price}}.dump();
}

std::string Checkout(Context& context, const Routes::WebCall& web_call) {
  const Json call = Json::parse(web_call.body, nullptr, false);
  const std::string order = Text(call, "order");
  // The order begins with the player's id: "42_7" gives "42". Without an underscore the whole text
  // is taken as the id.
  const std::string user_id = order.substr(0, order.find('_'));
  // Only the player whom the order names buys for them, in a session of their own.
  Require(!user_id.empty() && Text(call, "uid") == user_id &&
              CheckSession(context.records(), user_id, Digest(Text(call, "sid"))) == SessionState::kValid,
          "not_signed_in");
  Require(rules::FindPack(Text(call, "store"), Text(call, "product")).has_value(), "not_for_sale");
  Context buyer = context.As(user_id);
  Require(HasLeader(buyer), "unknown_player");

  // Padded with zeros to eight digits, so number 57 becomes "T00000057".
  const std::string trade_no = fmt::format("T{:08}", context.records().NextId("trade"));
  const std::string receipt = NewToken();
  auto& trade = context.records().Edit<state::Trade>(trade_no);
  // Only the digest is stored, so the receipt itself can be had from this reply alone.
  trade.set_receipt_digest(Digest(receipt));
  trade.set_user_id(user_id);
  trade.set_store(Text(call, "store"));
  trade.set_app_purchase_name(Text(call, "product"));
  return Json{{"code", 0}, {"trade_no", trade_no}, {"receipt", receipt}}.dump();
}

void Credit(Context& buyer, const std::string& trade_no, const rules::Pack& pack) {
  // One bit for each product: product 3 has bit 1 << 2 = 4. Ids must lie between 1 and 32 to fit
  // the mask.
  const uint32_t bit = 1U << (pack.product_id - 1);
  const uint32_t marks = buyer.Get<state::Purchases>().purchased_mark();
  buyer.Edit<state::Purchases>().set_purchased_mark(marks | bit);
  // The first purchase of each product pays double: a pack of 60 gives 120 once and 60 from then
  // on. The test uses the marks as they were before this purchase.
  Grant(buyer, rules::REWARD_SOURCE::payment,
        {MakeReward(rules::RESOURCE_TYPE::blood_diamond, (marks & bit) != 0 ? pack.num : 2 * pack.num)});
  AddStatistic(buyer, rules::ACHIEVEMENT_TYPE::all_payment, pack.price);
  // The statistic counts the price, whereas the carnival calls below go by the pack's number of
  // diamonds.
  SendMail(buyer, rules::MAIL_TEMPLATE::payment, {});
  TurnSeason(buyer);
  NotePackBought(buyer, pack.num);

  pb::FinishAppleOrderRet finished;
  finished.set_result("success");
  finished.set_product_id(pack.product_id);
  finished.set_trade_no(trade_no);
  buyer.Push(finished);
  pb::CheckPaymentOrderRet checked;
  checked.set_result("success");
  buyer.Push(checked);
  AdvancePass(buyer, pack.num);
  TellCarnivalProgress(buyer);
}

// Whom to credit, and with what, comes from the store's own record and never from the caller.
std::string TakeReceipt(Context& context, const Routes::WebCall& web_call) {
  const Json call = Json::parse(web_call.body, nullptr, false);
  const std::string trade_no = Text(call, "trade_no");
  auto& trade = context.records().Edit<state::Trade>(trade_no);
  Require(trade.receipt_digest() == Digest(Text(call, "receipt")), "invalid");
  // A receipt sent again is refused here, so a trade is credited once.
  Require(!trade.credited(), "already_credited");

  trade.set_credited(true);
  Context buyer = context.As(trade.user_id());
  // Checkout found this pack before it wrote the trade. If the pack is no longer known, value()
  // throws.
  Credit(buyer, trade_no, rules::FindPack(trade.store(), trade.app_purchase_name()).value());
  return Json{{"code", 0}}.dump();
}

void QueryPaymentInfo(Context& context, const pb::QueryPaymentInfo& /*request*/, pb::QueryPaymentInfoRet& reply) {
  // The client gets the raw mask that Credit keeps, one bit for each product bought.
  reply.set_purchased_mark(context.Get<state::Purchases>().purchased_mark());
}

}  // namespace

void AddStoreRoutes(Routes& routes) {
  // Web calls are found by their path, the query below by the type of its message.
  routes.web["/store/prices"] = Prices;
  routes.web["/store/listing"] = Listing;
  routes.web["/store/checkout"] = Checkout;
  routes.web["/payment/receipt"] = TakeReceipt;
  routes.On(QueryPaymentInfo);
}

}  // namespace server
