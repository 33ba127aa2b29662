/*
 * Plays the merchant's orders by touch: filling them, taking the bonus for all three, and paying
 * for a new set. The helpers hand the player what an order needs and tap its button, and the tests
 * then compare the buttons, the prompts and the held resources with the merchant mirror. Rows
 * count from 1 in both the widget names and the mirror.
 */
#include "logic/merchant.h"

#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "market_test.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using testing::ElementsAre;

class MerchantScreen : public fixture::MarketTest {
 protected:
  MerchantScreen() { Unlock(rules::PERMANENT_MARK::merchant); }
  void OpenMerchant() {
    // Taps a fixed point and not a named widget, so it works only from the view in which the
    // merchant stands there.
    player.Tap({368, 886});
    world.Settle();
  }
  engine::Button& Exchange(int row) {
    return player.Find("order" + std::to_string(row)).Find<engine::Button>("exchange_btn");
  }
  void Serve(int row) {
    // A copy, because Give settles the world before the order's second need is read.
    const pb::OrderInfo order = *merchant.GetOrderInfo(row);
    Give(static_cast<RESOURCE_TYPE>(order.need_type1()), order.need_num1());
    // A second type of zero means that the order asks for one resource only.
    if (order.need_type2() != 0) Give(static_cast<RESOURCE_TYPE>(order.need_type2()), order.need_num2());
    player.Tap(Exchange(row).WorldBounds().center());
    world.Settle();
    TakeRewards();
  }
  std::string Countdown() { return player.Find<engine::Text>("refresh_time").string(); }

  Merchant& merchant = *player.mirrors().merchant;
};

TEST_F(MerchantScreen, ServingEveryOrderGreysItsButtonAndLetsTheBonusBeTakenOnce) {
  OpenMerchant();
  ASSERT_EQ(merchant.GetOrderNum(), 3);
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(Exchange(row).title().string(), "Deliver") << row;
  TapAndSettle("ext_exchange_btn");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("merchant_finish_all_order_first"));

  Serve(2);
  EXPECT_EQ(Exchange(2).title().string(), "Filled");
  EXPECT_EQ(Exchange(2).color(), engine::Color::Rgb(client_constants::DARK_BLEND_COLOR));
  EXPECT_EQ(Exchange(1).color(), engine::Color::Rgb(client_constants::LIGHT_BLEND_COLOR));
  // A filled order's button is grey but still answers a tap with a prompt, unlike the bonus
  // button, which is disabled once used.
  player.Tap(Exchange(2).WorldBounds().center());
  world.Settle();
  EXPECT_THAT(player.TakePrompts(), testing::Contains("merchant_order_is_already_finish"));

  Serve(1);
  Serve(3);
  // Read after the last order's rewards, so that the difference is the bonus alone.
  const int64_t chips = Held(RESOURCE_TYPE::soul_chip);
  TapAndSettle("ext_exchange_btn");
  TakeRewards();
  EXPECT_EQ(Held(RESOURCE_TYPE::soul_chip), chips + merchant.extra_soul_chip_num());
  EXPECT_FALSE(player.Find<engine::Widget>("ext_exchange_btn").enabled());
  TapAndSettle("ext_exchange_btn");
  EXPECT_EQ(Held(RESOURCE_TYPE::soul_chip), chips + merchant.extra_soul_chip_num())
      << "a grey bonus does not react";
}

TEST_F(MerchantScreen, AResetReplacesTheOrdersAndTheCountdownRunsToZeroAndStays) {
  OpenMerchant();
  Serve(1);
  const int first_order = merchant.GetOrderInfo(1)->order_id();
  // Exactly the price of a reset, so the balance must end at zero.
  SetHeld(RESOURCE_TYPE::blood_diamond, 40);
  TapAndSettle("refresh_btn");
  TapAndSettle("confirm_btn");
  EXPECT_EQ(Held(RESOURCE_TYPE::blood_diamond), 0);
  EXPECT_NE(merchant.GetOrderInfo(1)->order_id(), first_order);
  EXPECT_EQ(Exchange(1).title().string(), "Deliver");
  EXPECT_EQ(Exchange(1).tag(), merchant.GetOrderInfo(1)->order_id());

  const double left = static_cast<double>(merchant.GetResetTime()) - player.services().time.Now();
  EXPECT_EQ(Countdown(), panel_util::GetTimeStr(left));
  // Hours may be left: they pass in one long frame, and the last seconds frame by frame.
  world.Skip(left - 6);
  // Six seconds less 1.5 leaves about 4.5, which the text shows as 0:00:05.
  world.Run(1.5);
  EXPECT_EQ(Countdown(), "0:00:05");
  // Runs well past the reset time, where the text must hold at zero.
  world.Run(10);
  EXPECT_EQ(Countdown(), "0:00:00");
  TapAndSettle("back_btn");
  EXPECT_TRUE(player.FindShown("merchant_btn"));
}

}  // namespace
}  // namespace game
