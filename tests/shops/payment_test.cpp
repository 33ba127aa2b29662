/*
 * Runs purchases through their whole chain: the payment mirror, the phone's store, the server's
 * web side that takes receipts, and the poll that brings the result back. Buy walks this chain in
 * the order it needs, while Call speaks to the web side directly, to forge, repeat or hold back a
 * step. Prompts, reports and diamonds are then compared, and ServerState shows that a refused call
 * left nothing behind. The first purchase of a product pays its diamonds twice, which explains
 * many of the sums.
 */
#include "logic/payment.h"

#include <nlohmann/json.hpp>

#include "engine/files/key_value_store.h"
#include "fixture/leaders.h"
#include "logic/achievement.h"
#include "logic/carnival.h"
#include "logic/mail.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "logic/vip.h"
#include "protocol/carnival.pb.h"
#include "protocol/payment.pb.h"
#include "protocol/user.pb.h"
#include "protocol/vip.pb.h"

namespace game {
namespace {

using device::TargetPlatform;
using fixture::Message;
using testing::Contains;
using testing::ElementsAre;

class Purchases : public fixture::LeadersTest {
 protected:
  static int64_t Diamonds(rig::Player& player) { return Held(player, rules::RESOURCE_TYPE::blood_diamond); }

  // Half a second lets the store do its part. The skip of six seconds makes the next poll due,
  // Update(0) sends it without adding any frame time, and Settle brings the answer in. The product
  // is dereferenced unchecked, so the id must be in this player's table.
  void Buy(rig::Player& player, int product_id) {
    Payment& payment = *player.mirrors().payment;
    payment.TryBuy(*payment.GetProductInfo(product_id));
    world.Run(0.5);
    world.Skip(6);
    payment.Update(0);
    world.Settle();
  }

  // Reaches the server's web side without a phone in between, so a test can play the store or hand
  // in a receipt of its own making.
  nlohmann::json Call(const std::string& path, const nlohmann::json& body) {
    return nlohmann::json::parse(world.server().AnswerWeb({path, body.dump()}).value());
  }
};

TEST_F(Purchases, EitherStoreCreditsAPackAndItsBonusOnlyTheFirstTime) {
  for (const TargetPlatform platform : {TargetPlatform::kAndroid, TargetPlatform::kIphone}) {
    // Each store gets a new player, because the first-time bonus can be seen only on an account
    // that has not bought the pack.
    rig::Player& player = Join({.platform = platform});
    const int64_t before = Diamonds(player);
    Buy(player, 1);
    // The pack gives 120 and the first-time bonus another 120. The second purchase adds 120 alone,
    // which makes 360.
    EXPECT_EQ(Diamonds(player), before + 240);
    EXPECT_THAT(player.TakePrompts(), Contains("payment_finish_order_success"));
    EXPECT_THAT(player.phone().side().reports(),
                testing::IsSupersetOf({"reportAppFlyer payment 1.99", platform == TargetPlatform::kIphone
                                                                          ? "buyBloodDiamond 1.99 21 120"
                                                                          : "buyBloodDiamond 1.99 20 120"}));
    EXPECT_TRUE(player.mirrors().payment->GetPurchasedMark(1));
    EXPECT_TRUE(player.mirrors().mail->HasNewMail());

    Buy(player, 1);
    EXPECT_EQ(Diamonds(player), before + 360);
    player.wire().ForgetTraffic();
    // Six more seconds would make a poll due if it were still running, so the missing query shows
    // that it has stopped.
    world.Skip(6);
    player.mirrors().payment->Update(0);
    EXPECT_THAT(player.wire().Seen<pb::QueryPaymentInfo>(), testing::IsEmpty()) << "the poll has ended";
  }
}

TEST_F(Purchases, ACancelledSheetOrAMissingStoreBuysNothing) {
  rig::Player& player = Join();
  const int64_t before = Diamonds(player);
  // The presenter takes the player's place at the store's sheet and cancels at once, so Buy runs
  // its full course without a receipt.
  player.phone().store().SetConfirmSheetPresenter([&](const auto&) { player.phone().store().Cancel(); });
  Buy(player, 2);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("payment_new_app_order_failure"));
  EXPECT_EQ(Diamonds(player), before);

  // Nothing waits on a store that is not there: the purchase simply never starts.
  rig::Player& desktop = Join({.platform = TargetPlatform::kLinux, .channel = "TEST_INNER"});
  const auto& waits = desktop.Watch<event::FinishWaiting>();
  desktop.wire().ForgetTraffic();
  Buy(desktop, 1);
  EXPECT_THAT(desktop.TakePrompts(), testing::IsEmpty());
  EXPECT_TRUE(waits.empty());
  EXPECT_THAT(desktop.wire().Seen<pb::QueryPaymentInfo>(), testing::IsEmpty()) << "no poll without a callback";
}

TEST_F(Purchases, EachEditionSellsItsOwnTableInItsOwnStore) {
  struct Edition {
    TargetPlatform platform;
    const char* channel;
    const char* name;
    const char* desc;
    double price;
    const char* app_purchase_name;
  };
  const Edition kEditions[] = {
      {TargetPlatform::kAndroid, "GOOGLEPLAY", "60鑽石", "儲值獲得 60鑽石", 0.99, "4701_1_60"},
      {TargetPlatform::kLinux, "TEST_INNER", "60鑽石", "儲值獲得 60鑽石", 0.99, "4701_1_60"},
      {TargetPlatform::kIphone, "APP_STORE", "120鑽石", "儲值獲得 120鑽石", 1.99, "4701_0_1_120"},
      {TargetPlatform::kAndroid, "GOOGLEPLAY_TW", "120鑽石", "儲值0.99美元獲得 120鑽石", 1.99, "4703_1crag2_120"},
      {TargetPlatform::kIphone, "APP_STORE_TW", "120鑽石", "儲值1.99美元獲得 120鑽石", 1.99, "4703_01crag2_120"},
      {TargetPlatform::kAndroid, "GOOGLEPLAY_TH", "120 Diamond", nullptr, 1.99, "4702_01_120"},
  };
  for (const Edition& edition : kEditions) {
    rig::Player& player = Join({.platform = edition.platform, .channel = edition.channel});
    // Platform and channel choose the table together: kAndroid starts with 60 diamonds under
    // GOOGLEPLAY and with 120 under GOOGLEPLAY_TW.
    const ProductInfo& first = player.mirrors().payment->products_list().at(0);
    EXPECT_EQ(std::tuple(first.name, first.price, first.app_purchase_name),
              std::tuple(edition.name, edition.price, edition.app_purchase_name))
        << edition.channel;
    // A null desc means that the exact text is not compared. It must not reach EXPECT_EQ, which
    // would compare a string with a null pointer; the check for the amount below still covers that
    // edition.
    if (edition.desc) {
      EXPECT_EQ(first.desc, edition.desc) << edition.channel;
    }
    EXPECT_THAT(first.desc, testing::HasSubstr(std::to_string(first.num))) << edition.channel;
  }
}

TEST_F(Purchases, TheStoresTextsEndAPurchaseOrTellWhyNot) {
  rig::Player& player = Join();
  // A finished purchase comes first, and its prompts are taken away so that each text below is
  // judged by its own.
  Buy(player, 1);
  player.TakePrompts();
  // JSON is judged by its retcode: 0 shows the player nothing, and 3 gives the general failure
  // prompt instead of its retmsg. Text that opens like JSON but cannot be read counts as a failure
  // too, while plain text is shown as it stands.
  const std::pair<const char*, std::vector<std::string>> kTexts[] = {
      {R"({"retcode": 0})", {}},
      {R"({"retcode": 3, "retmsg": "declined"})", {"payment_new_app_order_failure"}},
      {"{not json", {"payment_new_app_order_failure"}},
      {"The store is closed", {"The store is closed"}},
  };
  // The purchase's own answer, and the listener that hears of purchases made.
  for (const char* callback : {"SET_PURCHASE_RET", "SET_PURCHASE_RET2"}) {
    for (const auto& [text, prompts] : kTexts) {
      const size_t reports = player.phone().side().reports().size();
      player.phone().side().Answer(callback, {text});
      world.Step();
      EXPECT_EQ(player.TakePrompts(), prompts) << callback << ' ' << text;
      // Only the listener's callback leads to a report, and only for retcode 0, the one text
      // without a prompt.
      const bool reported = std::string(callback) == "SET_PURCHASE_RET2" && prompts.empty();
      EXPECT_EQ(player.phone().side().reports().size() > reports, reported) << callback << ' ' << text;
    }
  }
}

TEST_F(Purchases, AForgedOrReplayedReceiptGainsNothing) {
  rig::Player& player = Join();
  // The answer holds a trade_no and a receipt, and is handed to /payment/receipt unchanged further
  // down. The order joins the player's id and a number, which is how the store knows whom it is
  // for.
  const nlohmann::json sold = Call("/store/checkout", {{"store", "appstore"},
                                                       {"product", "4701_0_2_300"},
                                                       {"order", player.user_id() + "_1"},
                                                       {"uid", player.user_id()},
                                                       {"sid", player.services().network->reconnect_token()}});
  // The forged receipt comes under the real trade_no and must not spoil it: the genuine one is
  // still accepted afterwards.
  EXPECT_EQ(Call("/payment/receipt", {{"trade_no", sold["trade_no"]}, {"receipt", "forged"}})["error"], "invalid");
  EXPECT_EQ(Call("/payment/receipt", {{"trade_no", "T9"}})["error"], "invalid");
  // The stand-in store sells only what a store lists, and only to the player whom the order names, in a session
  // of their own.
  const std::string before = ServerState();
  EXPECT_EQ(Call("/store/checkout", {{"store", "googleplay"},
                                     {"product", "4701_0_2_300"},
                                     {"order", player.user_id() + "_2"},
                                     {"uid", player.user_id()},
                                     {"sid", player.services().network->reconnect_token()}})["error"],
            "not_for_sale");
  EXPECT_EQ(Call("/store/checkout", {{"store", "appstore"},
                                     {"product", "4701_0_2_300"},
                                     {"order", "999999_1"},
                                     {"uid", player.user_id()},
                                     {"sid", player.services().network->reconnect_token()}})["error"],
            "not_signed_in");
  EXPECT_EQ(ServerState(), before);
  EXPECT_EQ(Call("/payment/receipt", sold)["code"], 0);
  // A session that a later sign-in on another phone replaced buys nothing more.
  const std::string old_sid = player.services().network->reconnect_token();
  Join({.account = player.options().account});
  // Taken after the second sign-in, so that whatever the sign-in itself changes is not blamed on
  // the refused checkout.
  const std::string signed_in_again = ServerState();
  EXPECT_EQ(Call("/store/checkout", {{"store", "appstore"},
                                     {"product", "4701_0_2_300"},
                                     {"order", player.user_id() + "_3"},
                                     {"uid", player.user_id()},
                                     {"sid", old_sid}})["error"],
            "not_signed_in");
  EXPECT_EQ(ServerState(), signed_in_again);

  // The restart shows that credited receipts are part of what the server stores. If they were
  // known in memory alone, the same receipt would be credited again here.
  world.RestartServer();
  const std::string credited = ServerState();
  EXPECT_EQ(Call("/payment/receipt", sold)["error"], "already_credited");
  EXPECT_EQ(ServerState(), credited);
}

TEST_F(Purchases, AReceiptThatTheServerNeverSawIsHandedInAtTheNextStart) {
  rig::Player& player = Join();
  const int64_t before = Diamonds(player);
  Buy(player, 2);
  EXPECT_EQ(player.engine().key_values().GetString("phone_store_receipts"), "{}") << "a finished one is forgotten";

  // A purchase that the store made just before the game was closed.
  const nlohmann::json sold = Call("/store/checkout", {{"store", "googleplay"},
                                                       {"product", "4702_03_600"},
                                                       {"order", player.user_id() + "_1"},
                                                       {"uid", player.user_id()},
                                                       {"sid", player.services().network->reconnect_token()}});
  // The inner pair becomes one member of a JSON object, with the trade_no as key and the receipt
  // as value. This is the form in which unfinished receipts wait on the phone, and an empty object
  // means that none is left.
  player.engine().key_values().SetString("phone_store_receipts",
                                         nlohmann::json{{sold["trade_no"], sold["receipt"]}}.dump());
  // The options are copied because RemovePlayer takes the player away. Reusing them starts the
  // next player on the same phone, where the receipt is still stored.
  const rig::PlayerOptions same_phone = player.options();
  world.RemovePlayer(player);
  rig::Player& again = world.AddPlayer(same_phone);
  again.LogIn();
  // One Update comes right after login and one when six seconds have passed, so that both the
  // handing in and the poll get their turn.
  again.mirrors().payment->Update(0);
  world.Skip(6);
  again.mirrors().payment->Update(0);
  world.Settle();
  // Both are first purchases and pay twice: 300 from the purchase that finished and 600 from the
  // receipt handed in late.
  EXPECT_EQ(Diamonds(again) - before, 2 * 300 + 2 * 600);
  EXPECT_EQ(again.engine().key_values().GetString("phone_store_receipts"), "{}");
}

TEST_F(Purchases, TheStoresPricesReplaceTheTablesWhichIsRemembered) {
  rig::Player& player = Join();
  // A reference into the mirror's table, so the prices that arrive below show up in it.
  const ProductInfo& product = *player.mirrors().payment->GetProductInfo(2);
  // 170 becomes the price, and when 150 replaces it, 170 moves to real_price. The word free is no
  // number and -1 is below zero, so both are passed over and leave 150 and 170 standing.
  for (const char* price : {",170", ",150", ",free", ",-1"}) {
    // In the list, || parts the products and a comma parts name from price. The entry in front
    // must not keep the one behind it from being read.
    player.services().platform_manager.DispatchEvent(device::PaymentResult{
        device::PaymentResult::recv_product_list, "other,1||" + product.app_purchase_name + price});
  }
  EXPECT_EQ(product.price, 150);
  EXPECT_EQ(product.real_price, 170) << "the price that stood there before the last list";

  // The reports and the total paid both name the price that stood before.
  const double paid = player.mirrors().achievement->GetStatisticValue(rules::ACHIEVEMENT_TYPE::all_payment);
  Buy(player, 2);
  EXPECT_THAT(player.phone().side().reports(), Contains("buyBloodDiamond 170 20 300"));
  EXPECT_EQ(player.mirrors().achievement->GetStatisticValue(rules::ACHIEVEMENT_TYPE::all_payment), paid + 170);
}

TEST_F(Purchases, EnoughDiamondsBringThePassWhichPaysOnceADayForThirtyDays) {
  constexpr auto kPass = rules::VIP_TYPE::adventure;
  rig::Player& player = Join();
  Vip& vip = *player.mirrors().vip;
  const int capacity = player.mirrors().troop->GetCampCapacity();
  Buy(player, 2);
  player.TakePrompts();
  vip.TakeReward(kPass);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("not_buy_vip"));
  // The progress comes with the next query, which the next login sends; nothing brings it sooner.
  EXPECT_EQ(vip.GetCurrentValue(), 0);
  player.Ask<pb::QueryVipRet>(pb::QueryVip{});
  // Only the 300 diamonds bought count towards the pass; the 300 of the first-time bonus do not.
  EXPECT_EQ(vip.GetCurrentValue(), 300);

  // The second purchase brings the count to 600, which is enough for the pass.
  Buy(player, 2);
  EXPECT_EQ(vip.GetRewardDay(kPass), 30);
  EXPECT_EQ(player.mirrors().troop->GetCampCapacity(), capacity + 50);

  const int64_t before = Diamonds(player);
  const auto take = [&] {
    return player.Ask<pb::TakeVipRewardRet>(Message<pb::TakeVipReward>("vip_type: 1")).result();
  };
  const auto refused = [&] {
    // Without this query the passing days would be counted during take(), and the state would
    // differ although the claim was refused.
    player.Send(pb::QueryUserBaseInfo{});  // the days that have passed are counted first
    const std::string state = ServerState();
    EXPECT_EQ(take(), "failure");
    EXPECT_EQ(ServerState(), state);
  };
  EXPECT_EQ(take(), "success");
  EXPECT_FALSE(vip.VipStatus(kPass));
  refused();  // taken today
  world.Skip(Time::kSecondsPerDay);
  EXPECT_EQ(take(), "success");
  // One day has already passed since the first claim, so 30 more end a pass of 30 days.
  world.Skip(30 * Time::kSecondsPerDay);
  refused();  // the pass has run out
  // Two claims went through at 60 diamonds each; the refused ones added nothing.
  EXPECT_EQ(Diamonds(player), before + 120);
}

TEST_F(Purchases, APackOpensTheFirstGiftOnceAndThePackBonusOfItsOwnSize) {
  rig::Player& player = Join();
  Carnival& carnival = *player.mirrors().carnival;
  const auto position = [&](const std::string& key) {
    const auto& list = carnival.GetConfigList();
    return static_cast<int>(std::ranges::find(list, key, &pb::CarnivalConfig::key) - list.begin()) + 1;
  };
  const int listed = carnival.GetCarnivalNum();
  EXPECT_FALSE(carnival.GetNewReward(position("first_payment")) || carnival.GetNewReward(position("packs")));

  Buy(player, 2);
  EXPECT_TRUE(carnival.GetNewReward(position("first_payment")) && carnival.GetNewReward(position("packs")));
  // The rows run in order against one purchase of 300, which meets step 1 of packs but not step 2.
  // Repeating a claim gives already_taken, so a gift once taken is told apart from one never
  // earned.
  const std::tuple<const char*, int, const char*> kClaims[] = {{"packs", 2, "cant_meet_condition"},
                                                               {"packs", 1, "success"},
                                                               {"packs", 1, "already_taken"},
                                                               {"first_payment", 1, "success"},
                                                               {"first_payment", 1, "already_taken"}};
  for (const auto& [key, step, word] : kClaims) {
    const std::string request = std::string("key: '") + key + "' step: " + std::to_string(step);
    EXPECT_EQ(player.Ask<pb::TakeCarnivalRewardRet>(Message<pb::TakeCarnivalReward>(request)).result(), word)
        << key << ' ' << step;
  }
  EXPECT_TRUE(player.mirrors().user->GetPermanentMark(rules::PERMANENT_MARK::first_payment_reward));
  EXPECT_FALSE(carnival.GetEntireRewardMark());

  rig::Player& again = world.AddPlayer({.account = player.options().account});
  // The list is compared after a new login, since the gift is left out of the configuration that
  // this login brings.
  again.LogIn();
  EXPECT_EQ(again.mirrors().carnival->GetCarnivalNum(), listed - 1) << "the gift is no longer listed";
}

TEST_F(Purchases, AnOrderThatTheServerOpensGoesToTheStoreOrIsRefused) {
  rig::Player& player = Join();
  const int64_t before = Diamonds(player);
  const auto& started = player.Watch<event::StartPurchase>();
  // The store's product name and the order stand on either side of the bar, and the order again
  // joins the player's id and a number.
  const std::string post_info = "4702_0_2_300|" + player.user_id() + "_1";
  const std::tuple<const char*, const char*, std::vector<std::string>> kOrders[] = {
      {"success", "appstore", {"payment_new_order_success"}},
      {"success", "googleplay", {"payment_new_order_success"}},
      {"repeat", "appstore", {"payment_new_order_repeat"}},
      {"overload", "appstore", {"payment_new_order_overload"}},
      {"failure", "appstore", {"payment_new_order_failure"}},
      {"unheard_of", "appstore", {}}};
  for (const auto& [word, platform, prompts] : kOrders) {
    // The replies are made up on the player's side of the wire, so each result word can be tried
    // without a server that gives it. A word that is not known passes without a prompt.
    player.wire().Forge(Message<pb::NewPaymentOrderRet>(std::string("result: '") + word + "' platform: '" +
                                                        platform + "' trade_no: 'N1' product_id: 2 post_info: '" +
                                                        post_info + "'"));
    EXPECT_EQ(player.TakePrompts(), prompts) << word << ' ' << platform;
  }
  EXPECT_EQ(started.size(), 2U) << "the order box opens whether or not the store took the order";
  EXPECT_TRUE(player.mirrors().payment->trade_list().contains("N1"));

  world.Run(0.5);
  Fetch(player);
  // Both successes name the same order, yet the sum rises by one purchase only: 300 and its
  // first-time bonus of 300.
  EXPECT_EQ(Diamonds(player), before + 600) << "the store bought what the order named";
  EXPECT_THAT(player.TakePrompts(), Contains("payment_finish_order_success"));
}

}  // namespace
}  // namespace game
