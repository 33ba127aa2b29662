/*
 * Drives the store by touch through a simulated player and checks the goods list, the quantity box
 * and the purchase. Each test opens the store from the main panel, and most go on through a row's
 * buy button to a box where plus and minus set the quantity. Expected prices and names come from
 * the client's own store mirror, so the tests follow the tables. Diamonds are set before the store
 * opens, since they limit the quantity on offer.
 */
#include "logic/store.h"

#include "engine/input/input.h"
#include "engine/widget/text.h"
#include "market_test.h"
#include "ui/store/store_msgbox.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using testing::ElementsAre;

class StoreScreen : public fixture::MarketTest {
 protected:
  void OpenStore() { TapAndSettle("pay_btn"); }
  std::vector<engine::Node*> Rows() { return AllShown(player.Find("goods_list"), "goods_row"); }
  // The rows share the button name, so the button is looked up inside its own row. Rows count from
  // zero here, while goods count from one: Buy(0) buys goods 1.
  void Buy(int row) {
    player.Tap(Rows().at(row)->Find("buy_btn").WorldBounds().center());
    world.Settle();
  }
  int Quantity() { return std::stoi(player.Find<engine::Text>("buy_num").string()); }
  void Hold(std::string_view button, double seconds) {
    player.Hold(player.Find(button).WorldBounds().center(), seconds);
  }

  Store& store = *player.mirrors().store;
};

TEST_F(StoreScreen, TheMainPanelsButtonOpensARowForEachGoodsAndBackLeaves) {
  OpenStore();
  ASSERT_GT(store.GetGoodsNum(), 0);
  const auto rows = Rows();
  ASSERT_EQ(std::ssize(rows), store.GetGoodsNum());
  EXPECT_EQ(rows[0]->Find<engine::Text>("price").string(), std::to_string(store.GetGoodsInfo(1)->price));
  EXPECT_EQ(rows.back()->Find<engine::Text>("name").string(), store.GetGoodsInfo(store.GetGoodsNum())->name);
  for (const char* text : {"name", "desc"}) {
    EXPECT_FALSE(rows[0]->Find(text).WorldBounds().Overlaps(rows[0]->Find("buy_btn").WorldBounds()))
        << text << " keeps clear of the price, however long it grows";
  }
  TapAndSettle("back_btn");
  EXPECT_FALSE(player.FindShown("goods_list"));
  EXPECT_TRUE(player.FindShown("merchant_btn")) << "back in the home camp";
}

TEST_F(StoreScreen, TapsStepByOneAndNeverOfferMoreThanTheDiamondsPayFor) {
  const GoodsInfo& goods = *store.GetGoodsInfo(1);
  // Three and a half prices: enough for three, with half a price left over that must not buy a
  // fourth.
  SetHeld(RESOURCE_TYPE::blood_diamond, 3 * goods.price + goods.price / 2);
  OpenStore();
  Buy(0);
  EXPECT_EQ(Quantity(), 1);
  TapAndSettle("minus_btn");
  EXPECT_EQ(Quantity(), 1) << "never below one";
  // The second 3 is the tap that the limit swallows.
  for (const int expected : {2, 3, 3}) {
    TapAndSettle("plus_btn");
    EXPECT_EQ(Quantity(), expected);
  }
  // For these goods, data holds the number of the resource being sold; the assertion guards the
  // dereference below.
  ASSERT_TRUE(rules::FromNumber<RESOURCE_TYPE>(goods.data));
  const auto type = *rules::FromNumber<RESOURCE_TYPE>(goods.data);
  const int64_t before = Held(type);
  TapAndSettle("confirm_btn");
  EXPECT_EQ(Held(type), before + 3);
  EXPECT_EQ(Held(RESOURCE_TYPE::blood_diamond), goods.price / 2);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("store_buy_success"));
}

TEST_F(StoreScreen, AHoldStepsEveryTenthOfASecondAfterAHalfAndStopsAtAHundred) {
  Give(RESOURCE_TYPE::blood_diamond, 100'000);
  OpenStore();
  Buy(0);
  Hold("plus_btn", 0.5);
  EXPECT_EQ(Quantity(), 2) << "no step while held; one when let go";
  Hold("plus_btn", 1.2);
  EXPECT_EQ(Quantity(), 2 + 7) << "steps at 0.6 to 1.2 seconds, and none when let go after a second";
  // Far more time than the steps to the limit need, so the count must stop there.
  Hold("plus_btn", 12);
  EXPECT_EQ(Quantity(), StoreMsgbox::kMaxNum);
  TapAndSettle("plus_btn");
  EXPECT_EQ(Quantity(), StoreMsgbox::kMaxNum);
  Hold("minus_btn", 0.9);
  EXPECT_EQ(Quantity(), StoreMsgbox::kMaxNum - 5) << "four steps while held, and one when let go within a second";

  // The frame that brings the hold to half a second already counts toward the first step.
  TapAndSettle("minus_btn");
  const int before = Quantity();
  const engine::Vec2 plus = player.Find("plus_btn").WorldBounds().center();
  player.engine().input().BeginTouch(1, plus);
  // Eight frames of 0.0625 make exactly half a second, with no rounding, and the ninth passes the
  // first step. Were the eighth not counted, only 0.0625 would have built up, short of a tenth.
  for (int frame = 0; frame < 9; ++frame) world.Step(0.0625);
  EXPECT_EQ(Quantity(), before + 1) << "a step at 0.5625 seconds, 0.125 after the half";
  player.engine().input().EndTouch(1, plus);
  world.Settle();

  const int64_t diamonds = Held(RESOURCE_TYPE::blood_diamond);
  TapAndSettle("cancel_btn");
  EXPECT_FALSE(player.FindShown("buy_num"));
  EXPECT_EQ(Held(RESOURCE_TYPE::blood_diamond), diamonds) << "cancelling buys nothing";
  Buy(0);
  EXPECT_EQ(Quantity(), 1) << "every opening starts again at one";
}

TEST_F(StoreScreen, TooFewDiamondsForOneStillOfferOneAndTheStoreRefuses) {
  SetHeld(RESOURCE_TYPE::blood_diamond, 0);
  OpenStore();
  Buy(0);
  TapAndSettle("plus_btn");
  EXPECT_EQ(Quantity(), 1);
  TapAndSettle("confirm_btn");
  // Only the absence of the success prompt is checked, so the wording of the refusal may change
  // freely.
  EXPECT_THAT(player.TakePrompts(), testing::Not(testing::Contains("store_buy_success")));
}

}  // namespace
}  // namespace game
