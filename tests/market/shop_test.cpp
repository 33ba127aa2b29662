/*
 * Buys diamond packs through the store's sheet and follows them to the balance, the cards and the
 * Adventurer Pass. A purchase goes from a card's button to the sheet, then through a stretch of
 * world time, and only then are balances read. Cards are found again after a purchase, since their
 * look depends on what was bought. One test forges the server's product list, and another opens
 * the pending order's box directly by event.
 */
#include <fmt/format.h>

#include "device/stand_in/store_sheet.h"
#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "logic/payment.h"
#include "logic/vip.h"
#include "market_test.h"
#include "protocol/payment.pb.h"
#include "ui/shop/payment_msgbox_panel.h"
#include "ui/vip/vip_panel.h"

namespace game {
namespace {

using device::TargetPlatform;
using rules::RESOURCE_TYPE;
using testing::Contains;

class Shop : public fixture::MarketTest {
 protected:
  // The player's own phone, whose store waits on its sheet.
  rig::Player& Phone(TargetPlatform platform) {
    // Android is the fixture's own player, so TapAndSettle, Open and TakeRewards, which act on
    // that player, also serve this buyer. Another platform gets a second player, who still has to
    // enter the world.
    rig::Player& buyer = platform == TargetPlatform::kAndroid ? player : world.AddPlayer({.platform = platform});
    if (&buyer != &player) rig::EnterWorld(buyer);
    device::UseStoreSheet(buyer.engine(), buyer.phone().store());
    return buyer;
  }
  static std::vector<engine::Node*> Cards(rig::Player& buyer) {
    return AllShown(buyer.Find("goods_list"), "pack_card");
  }
  // Taps the card's buy button, and then the sheet's button.
  void Buy(rig::Player& buyer, int card, const char* sheet_button) {
    // The cards are looked up for each purchase, so the index always refers to the list as it
    // stands now, from the top left.
    buyer.Tap(Cards(buyer).at(card)->Find("buy_btn").WorldBounds().center());
    world.Settle();
    // A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(buyer.FindShown("store_sheet")) << "the store asks first";
    // Read before the tap, because either button closes the sheet.
    sheet_says = buyer.Find<engine::Text>("store_sheet/product").string() + " " +
                 buyer.Find<engine::Text>("store_sheet/price").string();
    buyer.Tap(sheet_button);
    EXPECT_FALSE(buyer.FindShown("store_sheet"));
    // Gives the order time to come through before the caller looks at the balance. Reward boxes
    // are left for the caller to take.
    world.Run(0.5);
    world.Skip(6);
    world.Settle();
  }
  // The product and the price on the sheet of the last purchase.
  std::string sheet_says;
  static int64_t Diamonds(rig::Player& buyer) {
    return buyer.mirrors().resource->GetResourceNum(RESOURCE_TYPE::blood_diamond);
  }
};

TEST_F(Shop, EitherStoresSheetBuysThePackOnTheCardOrCancelsIt) {
  for (const TargetPlatform platform : {TargetPlatform::kAndroid, TargetPlatform::kIphone}) {
    rig::Player& buyer = Phone(platform);
    buyer.Tap("buy_btn");
    world.Settle();
    const auto& products = buyer.mirrors().payment->products_list();
    ASSERT_FALSE(Cards(buyer).empty());
    // A copy, so the expected values stay the same even if the list is replaced during the
    // purchases.
    const ProductInfo first = products.front();
    engine::Node& card = *Cards(buyer).front();
    EXPECT_TRUE(card.Find("limit_gift_img").visible()) << "the first purchase's bonus is open";
    EXPECT_EQ(card.Find<engine::Text>("name").string(), first.name);
    for (const char* text : {"name", "desc"})
      EXPECT_FALSE(card.Find(text).WorldBounds().Overlaps(card.Find("buy_btn").WorldBounds())) << text;

    const int64_t before = Diamonds(buyer);
    Buy(buyer, 0, "sheet_cancel");
    EXPECT_EQ(Diamonds(buyer), before) << static_cast<int>(platform);
    // A pack of 100 at 4.9 would read "100 Blood Diamonds US$ 4.90".
    EXPECT_EQ(sheet_says, fmt::format("{} Blood Diamonds US$ {:.2f}", first.num, first.price))
        << "the sheet names what the store lists";
    EXPECT_THAT(buyer.TakePrompts(), testing::Not(Contains("payment_finish_order_success")));

    Buy(buyer, 0, "sheet_buy");
    // Strictly more than the pack's own number, since the first purchase must add a bonus on top.
    EXPECT_GT(Diamonds(buyer), before + first.num) << "the pack and its first bonus";
    EXPECT_FALSE(Cards(buyer).front()->Find("limit_gift_img").visible());
    EXPECT_EQ(Cards(buyer).front()->Find<engine::Text>("desc").string(), first.desc);
  }
}

// A list from the server may put another pack in a card's place between two visits: the card then shows that
// pack, and buys it.
TEST_F(Shop, ACardBuysThePackThatItShowsAfterTheListChanged) {
  // The first visit shows the cards with the old list, so that the second has something to
  // replace.
  TapAndSettle("buy_btn");
  TapAndSettle("back_btn");
  const ProductInfo third = player.mirrors().payment->products_list().at(2);
  pb::QueryPaymentProductsListRet list;
  pb::ProductInfo& entry = *list.add_products_list();
  entry.set_product_id(third.product_id);
  entry.set_app_purchase_name(third.app_purchase_name);
  entry.set_num(third.num);
  entry.set_price(third.price);
  entry.set_name(third.name);
  entry.set_desc(third.desc);
  entry.set_gift(third.gift);
  entry.set_kprice(third.kprice);
  entry.set_rate(third.rate);
  // The forged list holds a single entry, so the former third pack now takes the first card's
  // place.
  player.wire().Forge(list);
  TapAndSettle("buy_btn");
  engine::Node& card = *Cards(player).front();
  ASSERT_EQ(card.Find<engine::Text>("name").string(), third.name);
  const int64_t before = Diamonds(player);
  // Phone was not called, so no sheet is put before the store and the tap alone buys.
  player.Tap(card.Find("buy_btn").WorldBounds().center());
  world.Run(0.5);
  world.Skip(6);
  world.Settle();
  // The exact sum tells this pack from the one that stood in the first card before.
  EXPECT_EQ(Diamonds(player), before + third.num + third.gift);
}

// The pending order's box opens by name, names the pack, and either button only closes it.
TEST_F(Shop, ThePendingOrderBoxOpensByNameAndNamesItsPack) {
  const ProductInfo pack = player.mirrors().payment->products_list().at(1);
  for (const char* button : {"confirm_btn", "close2_btn", "close1_btn"}) {
    SCOPED_TRACE(button);
    player.services().graphic.DispatchEvent(
        event::ShowWorldSubPanel{screen::PaymentMsgboxPanel{.product_id = pack.product_id}});
    world.Settle();
    ASSERT_TRUE(player.FindShown("mask")) << "modal";
    EXPECT_EQ(player.Find<engine::Text>("title/name").string(), player.services().i18n.Get("payment_order_title"));
    // Kept across the tap, so that the same widget can be asked whether it still shows.
    const auto& desc = player.Find<engine::Text>("desc");
    EXPECT_EQ(desc.string(), player.services().i18n.Format("payment_order_desc", {pack.name}));
    // Taken with the box already open, so only the button's own effect could make a difference.
    const std::string before = ServerState();
    player.Tap(button);
    world.Settle();
    EXPECT_FALSE(desc.IsShown());
    EXPECT_FALSE(player.FindShown("mask"));
    EXPECT_EQ(ServerState(), before);
  }
}

TEST_F(Shop, EnoughDiamondsBoughtBringThePassWhoseRewardIsTakenOnceADay) {
  rig::Player& buyer = Phone(TargetPlatform::kAndroid);
  Open(screen::VipPanel{});
  EXPECT_FALSE(buyer.FindShown("box/buy_btn")) << "nothing to take without the pass";
  EXPECT_EQ(buyer.Find<engine::Text>("countdown").string(), "You do not hold the Adventurer Pass");
  for (int i = 1; i <= 5; ++i) {
    const std::string halo = "halo_" + std::to_string(i);
    // For the first halo the key is "vip_sv_halo_1_name".
    EXPECT_EQ(buyer.Find<engine::Text>(halo + "/name").string(),
              buyer.services().i18n.Get("vip_sv_" + halo + "_name"));
  }

  TapAndSettle("buy_diamond_btn");
  Vip& vip = *buyer.mirrors().vip;
  // Two purchases of the second card are enough for the pass. The boxes are taken in between, so
  // that nothing covers the card at the next tap.
  for (int bought = 0; bought < 2; ++bought) {
    Buy(buyer, 1, "sheet_buy");
    TakeRewards();
  }
  ASSERT_EQ(vip.GetRewardDay(rules::VIP_TYPE::adventure), 30);
  TapAndSettle("back_btn");
  Open(screen::VipPanel{});
  EXPECT_EQ(buyer.Find<engine::Text>("countdown").string(), "Days left: 30");
  auto& take = buyer.Find<engine::Button>("box/buy_btn");
  EXPECT_EQ(take.color(), engine::Color::Rgb(client_constants::LIGHT_BLEND_COLOR));
  // Read after the purchases, so that only the daily reward of 60 counts.
  const int64_t before = Diamonds(buyer);
  buyer.Tap(take.WorldBounds().center());
  world.Settle();
  TakeRewards();
  EXPECT_EQ(Diamonds(buyer), before + 60);
  EXPECT_EQ(take.color(), engine::Color::Rgb(client_constants::DARK_BLEND_COLOR));
  // The darkened button is tapped again on the same day, and the balance must not move.
  buyer.Tap(take.WorldBounds().center());
  world.Settle();
  TakeRewards();
  EXPECT_EQ(Diamonds(buyer), before + 60) << "once a day";
}

}  // namespace
}  // namespace game
