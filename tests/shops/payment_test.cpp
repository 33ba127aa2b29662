#include "logic/payment.h"

#include <nlohmann/json.hpp>

#include "engine/files/key_value_store.h"
#include "fixture/leaders.h"
#include "logic/mail.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/vip.h"
#include "protocol/payment.pb.h"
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

  void Buy(rig::Player& player, int product_id) {
    Payment& payment = *player.mirrors().payment;
    payment.TryBuy(*payment.GetProductInfo(product_id));
    world.Run(0.5);
    world.Skip(6);
    payment.Update(0);
    world.Settle();
  }

  nlohmann::json Call(const std::string& path, const nlohmann::json& body) {
    return nlohmann::json::parse(world.server().AnswerWeb({path, body.dump()}).value());
  }
};

TEST_F(Purchases, EitherStoreCreditsAPackAndItsBonusOnlyTheFirstTime) {
  for (const TargetPlatform platform : {TargetPlatform::kAndroid, TargetPlatform::kIphone}) {
    rig::Player& player = Join({.platform = platform});
    const int64_t before = Diamonds(player);
    Buy(player, 1);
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
    world.Skip(6);
    player.mirrors().payment->Update(0);
    EXPECT_THAT(player.wire().Seen<pb::QueryPaymentInfo>(), testing::IsEmpty()) << "the poll has ended";
  }
}

TEST_F(Purchases, ACancelledSheetOrAMissingStoreBuysNothing) {
  rig::Player& player = Join();
  const int64_t before = Diamonds(player);
  player.phone().store().SetConfirmSheetPresenter([&](const auto&) { player.phone().store().Cancel(); });
  Buy(player, 2);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("payment_new_app_order_failure"));
  EXPECT_EQ(Diamonds(player), before);

  rig::Player& desktop = Join({.platform = TargetPlatform::kLinux, .channel = "TEST_INNER"});
  const auto& waits = desktop.Watch<event::FinishWaiting>();
  Buy(desktop, 1);
  EXPECT_THAT(desktop.TakePrompts(), ElementsAre("payment_purchase_not_available"));
  EXPECT_EQ(waits.size(), 1U);
}

TEST_F(Purchases, AForgedOrReplayedReceiptGainsNothing) {
  rig::Player& player = Join();
  const nlohmann::json sold = Call(
      "/store/checkout", {{"store", "appstore"}, {"product", "4701_0_2_300"}, {"order", player.user_id() + "_1"}});
  EXPECT_EQ(Call("/payment/receipt", {{"trade_no", sold["trade_no"]}, {"receipt", "forged"}})["error"], "invalid");
  EXPECT_EQ(Call("/payment/receipt", {{"trade_no", "T9"}})["error"], "invalid");
  EXPECT_EQ(Call("/payment/receipt", sold)["code"], 0);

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
  const nlohmann::json sold = Call(
      "/store/checkout", {{"store", "googleplay"}, {"product", "4702_03_600"}, {"order", player.user_id() + "_1"}});
  player.engine().key_values().SetString("phone_store_receipts",
                                         nlohmann::json{{sold["trade_no"], sold["receipt"]}}.dump());
  const rig::PlayerOptions same_phone = player.options();
  world.RemovePlayer(player);
  rig::Player& again = world.AddPlayer(same_phone);
  again.LogIn();
  again.mirrors().payment->Update(0);
  world.Skip(6);
  again.mirrors().payment->Update(0);
  world.Settle();
  EXPECT_EQ(Diamonds(again), before + 2 * 300 + 2 * 600);
  EXPECT_EQ(again.engine().key_values().GetString("phone_store_receipts"), "{}");
}

TEST_F(Purchases, TheStoresPricesReplaceTheTablesWhichIsRemembered) {
  rig::Player& player = Join();
  const ProductInfo& product = *player.mirrors().payment->GetProductInfo(2);
  for (const char* price : {",170", ",150", ",free", ",-1"}) {
    player.services().platform_manager.DispatchEvent(device::PaymentResult{
        device::PaymentResult::recv_product_list, "other,1||" + product.app_purchase_name + price});
  }
  EXPECT_EQ(product.price, 150);
  EXPECT_EQ(product.real_price, 4.99);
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
  EXPECT_EQ(vip.GetCurrentValue(), 300);

  Buy(player, 2);
  EXPECT_EQ(vip.GetRewardDay(kPass), 30);
  EXPECT_EQ(player.mirrors().troop->GetCampCapacity(), capacity + 50);

  const int64_t before = Diamonds(player);
  const auto take = [&] {
    return player.Ask<pb::TakeVipRewardRet>(Message<pb::TakeVipReward>("vip_type: 1")).result();
  };
  EXPECT_EQ(take(), "success");
  EXPECT_FALSE(vip.VipStatus(kPass));
  EXPECT_EQ(take(), "failure");
  world.Skip(Time::kSecondsPerDay);
  EXPECT_EQ(take(), "success");
  world.Skip(30 * Time::kSecondsPerDay);
  EXPECT_EQ(take(), "failure");
  EXPECT_EQ(Diamonds(player), before + 120);
}

}  // namespace
}  // namespace game
