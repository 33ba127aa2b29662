#include "logic/carnival.h"

#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "market_test.h"
#include "server/carnival/tokens.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using testing::Contains;

class CarnivalScreen : public fixture::MarketTest {
 protected:
  void OpenCarnival() { TapAndSettle("carnival_btn"); }
  void ChooseTab(const std::string& key) {
    const auto& list = carnival.GetConfigList();
    const auto at = std::ranges::find(list, key, &pb::CarnivalConfig::key);
    ASSERT_NE(at, list.end()) << key;
    const auto tabs = AllShown(player.Find("tab_list_view"), "carnival_tab");
    engine::Node& tab = *tabs.at(at - list.begin());
    player.Find<engine::ScrollView>("tab_list_view").SetInnerPosition({-tab.position().x + 320, 0});
    world.Step();
    player.Tap(tab.WorldBounds().center());
    world.Settle();
  }
  std::vector<engine::Node*> Rows() { return AllShown(*player.scene_manager().RunningScene(), "carnival_row"); }
  void GiveTokens(int id, int count) {
    Change([&](server::Context& context) { server::AddTokens(context, id, count); });
  }
  void Claim(engine::Node& row) {
    player.Tap(row.Find("get_btn").WorldBounds().center());
    world.Settle();
    TakeRewards();
  }

  Carnival& carnival = *player.mirrors().carnival;
};

TEST_F(CarnivalScreen, TokenGoalsAndExchangesAreClaimedFromTheirRows) {
  ASSERT_GT(carnival.GetCarnivalNum(), 0);
  GiveTokens(1, 5);
  OpenCarnival();
  ChooseTab("masks");
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 3U);
  EXPECT_EQ(rows[0]->Find<engine::Text>("num").string(), "5/5");
  EXPECT_EQ(rows[1]->Find<engine::Button>("get_btn").color(),
            engine::Color::Rgb(client_constants::DARK_BLEND_COLOR));
  const int64_t exp = Held(RESOURCE_TYPE::exp);
  Claim(*rows[0]);
  EXPECT_EQ(Held(RESOURCE_TYPE::exp), exp + 20000);
  EXPECT_FALSE(Rows()[0]->Find("get_btn").visible()) << "a claimed step is grey with no button";

  ChooseTab("exchange");
  rows = Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0]->Find<engine::Button>("get_btn").color(),
            engine::Color::Rgb(client_constants::LIGHT_BLEND_COLOR));
  Claim(*rows[0]);
  EXPECT_EQ(carnival.GetTokenNum(1), 0) << "the exchange took the masks";
}

TEST_F(CarnivalScreen, AGiftCodeIsRedeemedOnceAndTheFieldEmptiesAtTheNextVisit) {
  OpenCarnival();
  ChooseTab("gift_code");
  const int64_t diamonds = Held(RESOURCE_TYPE::blood_diamond);
  player.Type("textfield", "WELCOMEWANDERER1");
  TapAndSettle("gift_cdkey/exchange_btn");
  TakeRewards();
  EXPECT_EQ(Held(RESOURCE_TYPE::blood_diamond), diamonds + 100);
  TapAndSettle("gift_cdkey/exchange_btn");
  TakeRewards();
  EXPECT_EQ(Held(RESOURCE_TYPE::blood_diamond), diamonds + 100) << "a code pays once";
  ChooseTab("masks");
  ChooseTab("gift_code");
  EXPECT_EQ(player.Find<engine::TextField>("textfield").string(), "");
}

TEST_F(CarnivalScreen, AFirstPurchaseOpensTheFirstGiftWhichIsClaimedOnceBelowItsRows) {
  TapAndSettle("buy_btn");
  player.Tap(AllShown(player.Find("goods_list"), "pack_card").at(0)->Find("buy_btn").WorldBounds().center());
  world.Run(0.5);
  world.Skip(6);
  world.Settle();
  TakeRewards();
  TapAndSettle("back_btn");
  OpenCarnival();
  ASSERT_EQ(carnival.GetConfigList().front().key(), "first_payment");
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(carnival.GetConfigList().front().reward_list(0).reward_info_size()));
  EXPECT_EQ(rows[0]->color(), engine::Color::Rgb(client_constants::LIGHT_BLEND_COLOR));
  const int64_t coins = Held(RESOURCE_TYPE::gold_coin);
  TapAndSettle("get_btn");
  TakeRewards();
  EXPECT_GT(Held(RESOURCE_TYPE::gold_coin), coins);
  EXPECT_FALSE(player.FindShown("get_btn")) << "the gift is claimed once";
  EXPECT_EQ(Rows()[0]->color(), engine::Color::Rgb(client_constants::DARK_BLEND_COLOR));
}

TEST_F(CarnivalScreen, EachVisitStartsOnTheFirstTab) {
  OpenCarnival();
  ChooseTab("masks");
  EXPECT_EQ(player.Find<engine::Text>("title").string(), "Mask Rack");
  player.Tap({55, 53});  // The home tab.
  world.Settle();
  OpenCarnival();
  EXPECT_EQ(player.Find<engine::Text>("title").string(), carnival.GetConfigList().front().name());
}

}  // namespace
}  // namespace game
