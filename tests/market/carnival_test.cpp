/*
 * Plays the carnival panel, a strip of campaign tabs over lists of rows, from tokens, purchases
 * and gift codes to the rewards they pay. A test gives the player something on the server or sends
 * the client an altered copy of the last configuration, opens the panel, chooses a tab by its
 * campaign's key and reads or claims the rows. The tabs are built at the first showing and kept,
 * so an altered configuration that needs other tabs must arrive before it. Rows read their values
 * when they are shown, so tests leave a tab and come back to see a change made behind it.
 */
#include "logic/carnival.h"

#include "device/stand_in/store_sheet.h"
#include "engine/input/input.h"
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "logic/payment.h"
#include "market_test.h"
#include "protocol/carnival.pb.h"
#include "rules/config_manager.h"
#include "rules/tables/adventure.h"
#include "rules/tables/goods.h"
#include "server/carnival/season.h"
#include "server/carnival/tokens.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using testing::Contains;
using testing::ElementsAre;

class CarnivalScreen : public fixture::MarketTest {
 protected:
  void OpenCarnival() { TapAndSettle("carnival_btn"); }
  void Close() {
    player.engine().input().PressBack();
    world.Settle();
  }
  // Finds the tab by the campaign's place in the configuration list, which holds as long as the
  // tabs were built from a list in the same order. The ASSERT ends this helper alone and not the
  // test that called it.
  void ChooseTab(const std::string& key) {
    const auto& list = carnival.GetConfigList();
    const auto at = std::ranges::find(list, key, &pb::CarnivalConfig::key);
    ASSERT_NE(at, list.end()) << key;
    const auto tabs = AllShown(player.Find("tab_list_view"), "carnival_tab");
    engine::Node& tab = *tabs.at(at - list.begin());
    // Moves the strip so that the tab's centre stands 320 from its left edge: a tab at 900 needs
    // an inner position of -580. Without this a tab beyond the view could not be tapped.
    player.Find<engine::ScrollView>("tab_list_view").SetInnerPosition({-tab.position().x + 320, 0});
    // The tab's world bounds are read for the tap after this step, once the strip has moved.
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
    // Clears the reward panel away, which would otherwise lie over the rows for the next tap.
    TakeRewards();
  }

  Carnival& carnival = *player.mirrors().carnival;
};

TEST_F(CarnivalScreen, TheTabsAreBuiltOnceBetweenTwoGaps) {
  OpenCarnival();
  const auto first = AllShown(player.Find("tab_list_view"), "carnival_tab");
  ASSERT_EQ(std::ssize(first), carnival.GetCarnivalNum());
  const auto gaps = AllShown(player.Find("tab_list_view"), "tab_gap");
  ASSERT_EQ(gaps.size(), 2U);
  const auto& strip = player.Find<engine::ScrollView>("tab_list_view");
  // Positions are those of centres, so half the width is taken off to get the left edge, and added
  // below to get the right one.
  EXPECT_EQ(first.front()->position().x - first.front()->size().width / 2, 5) << "after a gap 5 wide";
  EXPECT_EQ(gaps.back()->position().x + gaps.back()->size().width / 2, strip.inner_size().width);
  EXPECT_EQ(gaps.back()->size(), (engine::Size{5, 112}));
  Close();

  // The same tabs at the next showing, even if a configuration came meanwhile.
  pb::QueryCarnivalConfigRet fewer = player.wire().Seen<pb::QueryCarnivalConfigRet>().back();
  // Keeps the first campaign alone: of ten, the nine from index 1 on are deleted.
  fewer.mutable_config()->DeleteSubrange(1, fewer.config_size() - 1);
  player.wire().Forge(fewer);
  world.Settle();
  OpenCarnival();
  const auto again = AllShown(player.Find("tab_list_view"), "carnival_tab");
  // Compares the nodes themselves, not their texts, so tabs built anew would fail even if they
  // looked the same.
  EXPECT_EQ(again, first);
  EXPECT_EQ(player.Find<engine::Text>("title").string(), fewer.config(0).name());
  // Scrolled by hand, because ChooseTab looks the campaign up in the mirror's list, from which
  // this one has gone while its tab remains.
  player.Find<engine::ScrollView>("tab_list_view").SetInnerPosition({-again.back()->position().x + 320, 0});
  world.Step();
  player.Tap(again.back()->WorldBounds().center());
  world.Settle();
  EXPECT_EQ(player.Find<engine::Text>("title").string(), fewer.config(0).name()) << "a tab without a campaign";
}

// Every campaign's tab name stands within its plate in each language, the tabs scrolled out of the strip's view
// too, and those of campaigns that open later in a season.
TEST_F(CarnivalScreen, EveryTabsNameStaysWithinItsPlateInEveryLanguage) {
  for (const char* lang : {"tw", "en", "th"}) {
    SCOPED_TRACE(lang);
    rig::Player& reader = world.AddPlayer({.lang = lang});
    rig::EnterWorld(reader);
    // Starts from the answer this player really got and replaces its campaigns alone, so the rest
    // of the message stays as the server sent it.
    pb::QueryCarnivalConfigRet every = reader.wire().Seen<pb::QueryCarnivalConfigRet>().back();
    every.clear_config();
    reader.SetUp([&](server::Context& context) {
      for (const server::Campaign& campaign : server::Campaigns(context)) {
        // A campaign without a pos is left out, and the others come in whether or not they are
        // open today.
        if (campaign.config().has_pos()) *every.add_config() = server::Dated(context, campaign);
      }
    });
    // Proves that the altered list really holds more than the player would see now. Without it the
    // test could pass on today's campaigns alone.
    ASSERT_GT(every.config_size(), reader.mirrors().carnival->GetCarnivalNum());
    // Sent before the first opening, since that is when the tabs are built.
    reader.wire().Forge(every);
    world.Settle();
    reader.Tap("carnival_btn");
    world.Settle();
    const auto tabs = AllShown(reader.Find("tab_list_view"), "carnival_tab");
    ASSERT_EQ(std::ssize(tabs), reader.mirrors().carnival->GetCarnivalNum());
    const engine::Rect view = reader.Find("tab_list_view").WorldBounds();
    // AllShown also returns tabs outside the strip's view, and this makes sure that there are such
    // tabs to measure.
    ASSERT_GT(tabs.back()->WorldBounds().x, view.right()) << "some tabs lie beyond the view";
    for (engine::Node* tab : tabs) {
      const auto& name = tab->Find<engine::Text>("name");
      SCOPED_TRACE(name.string());
      const engine::Rect plate = tab->WorldBounds();
      // The text's own rectangle is turned into world coordinates, so that it can be compared with
      // the plate's.
      const engine::Rect ink = name.ToWorld().Apply(name.TextRect());
      EXPECT_FALSE(name.overflows());
      EXPECT_GE(ink.x, plate.x);
      EXPECT_LE(ink.right(), plate.right());
      EXPECT_GE(ink.y, plate.y);
    }
    // Each language has a player of its own, who leaves before the next one enters.
    world.RemovePlayer(reader);
  }
}

TEST_F(CarnivalScreen, TokenGoalsAndExchangesAreClaimedFromTheirRows) {
  ASSERT_GT(carnival.GetCarnivalNum(), 0);
  // Five masks meet the first goal exactly, and the second goal's button stays dark because it
  // asks for more.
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
  // The goal pays but takes no masks: the exchange below still counts 5/5.
  EXPECT_EQ(Held(RESOURCE_TYPE::exp), exp + 20000);
  EXPECT_FALSE(Rows()[0]->Find("get_btn").visible()) << "a claimed step is grey with no button";

  // A seven-digit amount, to show that the count is not shortened, and far above the price of
  // 20000.
  SetHeld(RESOURCE_TYPE::gold_coin, 1234567);
  ChooseTab("exchange");
  rows = Rows();
  ASSERT_GE(rows.size(), 2U);
  std::vector<std::string> costs;
  for (engine::Node* count : AllShown(*rows[1], "num"))
    costs.push_back(dynamic_cast<engine::Text&>(*count).string());
  // The costs and the reward's count all sit in nodes named num, so they are gathered together and
  // compared in no order.
  EXPECT_THAT(costs, testing::UnorderedElementsAre("5/5", "1234567/20000", "1"))
      << "an exchange's costs in full digits, the reward's count beside them";
  EXPECT_EQ(rows[0]->Find<engine::Button>("get_btn").color(),
            engine::Color::Rgb(client_constants::LIGHT_BLEND_COLOR));
  // The exchange comes after the goal because it spends the masks that the goal merely counts.
  Claim(*rows[0]);
  EXPECT_EQ(carnival.GetTokenNum(1), 0) << "the exchange took the masks";
}

TEST_F(CarnivalScreen, AGiftCodeIsRedeemedOnceAndTheFieldEmptiesAtTheNextVisit) {
  OpenCarnival();
  ChooseTab("gift_code");
  const int64_t diamonds = Held(RESOURCE_TYPE::blood_diamond);
  EXPECT_TRUE(player.FindShown("gift_cdkey/text"));
  // The code's end still with the input method: one tap on the button takes it whole.
  player.Type("textfield", "WELCOMEWANDERER");
  player.engine().input().Compose("1");
  EXPECT_FALSE(player.FindShown("gift_cdkey/text")) << "the hint leaves the field to the code";
  TapAndSettle("gift_cdkey/exchange_btn");
  TakeRewards();
  EXPECT_EQ(Held(RESOURCE_TYPE::blood_diamond), diamonds + 100);
  // The code is still in the field, so this sends the same one again without typing.
  TapAndSettle("gift_cdkey/exchange_btn");
  TakeRewards();
  EXPECT_EQ(Held(RESOURCE_TYPE::blood_diamond), diamonds + 100) << "a code pays once";
  EXPECT_FALSE(player.FindShown("gift_cdkey/text")) << "the code stays in the field after the request";
  // Leaving the tab and coming back is what empties the field, and the hint returns with it.
  ChooseTab("masks");
  ChooseTab("gift_code");
  auto* field = dynamic_cast<engine::TextField*>(player.FindShown("textfield"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->string(), "");
  EXPECT_TRUE(player.FindShown("gift_cdkey/text"));
}

TEST_F(CarnivalScreen, AFirstPurchaseOpensTheFirstGiftWhichIsClaimedOnceBelowItsRows) {
  TapAndSettle("buy_btn");
  player.Tap(AllShown(player.Find("goods_list"), "pack_card").at(0)->Find("buy_btn").WorldBounds().center());
  // The purchase is not finished by the tap: the clock has to run and then skip ahead before its
  // reward is there to take.
  world.Run(0.5);
  world.Skip(6);
  world.Settle();
  TakeRewards();
  TapAndSettle("back_btn");
  OpenCarnival();
  // This campaign owns the first tab, on which the panel opens, so no tab has to be chosen.
  ASSERT_EQ(carnival.GetConfigList().front().key(), "first_payment");
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), static_cast<size_t>(carnival.GetConfigList().front().reward_list(0).reward_info_size()));
  EXPECT_EQ(rows[0]->color(), engine::Color::Rgb(client_constants::LIGHT_BLEND_COLOR));
  EXPECT_EQ(player.Find<engine::Button>("get_btn").title().string(),
            player.services().i18n.Get("carnival_panel_take_first_payment_btn_text"));
  // Read after the purchase and its rewards, so the rise below comes from the gift and not from
  // the pack.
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

// A list keeps as many rows as its campaign shows, up to seven: another campaign of the kind keeps them or drops
// the surplus, and one of another kind drops them all.
TEST_F(CarnivalScreen, EachCampaignHasAsManyRowsAsItShowsUpToSeven) {
  // Counts the nodes in the tree, hidden ones too, unlike Rows(). Surplus rows that were merely
  // hidden would be found here.
  const auto rows = [&](const char* list) {
    int count = 0;
    player.scene_manager().RunningScene()->Find(list).ForEachNode(
        [&](engine::Node& node) { count += node.name() == "carnival_row"; });
    return count;
  };
  struct Step {
    const char* campaign;
    int common;
    int items;
  };
  OpenCarnival();
  // The order matters, as each step starts from the rows the last one left: from 7 to 4 drops
  // three, 4 to 5 adds one, first_payment uses the other list and empties this one, and login
  // fills it again.
  for (const auto& [campaign, common, items] : {Step{"login", 7, 0}, Step{"mazes", 4, 0}, Step{"errands", 5, 0},
                                                Step{"first_payment", 0, 4}, Step{"login", 7, 0}}) {
    ChooseTab(campaign);
    EXPECT_EQ(rows("scroll_view_node/scroll_view"), common) << campaign;
    EXPECT_EQ(rows("item_list"), items) << campaign;
  }
}

TEST_F(CarnivalScreen, ACompleteCollectionShowsItsPrizeBesideTheButtonThatClaimsIt) {
  // One whole set with a second copy of piece 9, so that a claim leaves something behind.
  for (int piece = 9; piece <= 13; ++piece) GiveTokens(piece, piece == 9 ? 2 : 1);
  OpenCarnival();
  ChooseTab("banner");
  ASSERT_EQ(Rows().size(), 5U);
  EXPECT_EQ(Rows()[0]->Find<engine::Text>("num").string(), "2/1") << "each row counts its own piece";
  EXPECT_EQ(Rows()[1]->Find<engine::Text>("num").string(), "1/1");
  const auto* box = player.FindShown("get_node");
  ASSERT_NE(box, nullptr) << "the prize is shown with its button";
  const auto& prize = carnival.GetConfigList();
  const auto banner = std::ranges::find(prize, std::string("banner"), &pb::CarnivalConfig::key);
  const pb::RewardInfo& entry = banner->reward_list(0).reward_info(0);
  // For this reward param1 is the resource and param2 the amount, which both the label and the
  // payout are checked against.
  const auto type = static_cast<RESOURCE_TYPE>(entry.param1());
  EXPECT_EQ(box->Find<engine::Text>("name").string(),
            player.services().config_manager().resource_config.Find(entry.param1())->name + " x " +
                std::to_string(entry.param2()));
  EXPECT_FALSE(box->WorldBounds().Overlaps(player.Find("get_btn").WorldBounds())) << "the box stands beside it";
  EXPECT_EQ(player.Find<engine::Button>("get_btn").title().string(),
            player.services().i18n.Get("carnival_take_btn1"))
      << "not the first-payment gift's title";
  // GetNewReward counts campaigns from 1, while the tabs found below count from 0, hence the
  // position - 1 there.
  const int position = static_cast<int>(banner - prize.begin()) + 1;
  EXPECT_TRUE(carnival.GetNewReward(position));
  const int64_t before = Held(type);
  TapAndSettle("get_btn");
  TakeRewards();
  EXPECT_EQ(Held(type), before + entry.param2());
  EXPECT_FALSE(player.FindShown("get_node")) << "a claim hides the box";
  EXPECT_TRUE(carnival.GetNewReward(position)) << "a collection's tab is marked whatever it holds";
  EXPECT_TRUE(AllShown(player.Find("tab_list_view"), "carnival_tab").at(position - 1)->Find("icon").visible());

  // Another tab and back makes the rows read the tokens again.
  ChooseTab("masks");
  ChooseTab("banner");
  EXPECT_FALSE(player.FindShown("get_btn")) << "the claim took the set, and one piece is left over";
  EXPECT_FALSE(player.FindShown("get_node"));
  const auto rows = Rows();
  // The claim took one of each piece: piece 9 went from 2 to 1, and piece 10 from 1 to 0.
  EXPECT_EQ(rows[0]->Find<engine::Text>("num").string(), "1/1");
  EXPECT_EQ(rows[1]->Find<engine::Text>("num").string(), "0/1");
  EXPECT_EQ(rows[0]->color(), engine::Color::Rgb(client_constants::DARK_BLEND_COLOR)) << "until the set is whole";

  // Piece 9 is not given again, because the one left over completes the second set.
  for (int piece = 10; piece <= 13; ++piece) GiveTokens(piece, 1);
  ChooseTab("masks");
  ChooseTab("banner");
  TapAndSettle("get_btn");
  TakeRewards();
  EXPECT_EQ(Held(type), before + 2 * entry.param2()) << "a second whole set pays again";
}

// A step of seven rewards shows six in one line, clear of the take button, which claims while grey; a tapped
// icon shows its tip and comes back to the size of its neighbours, also once its tab is shown again.
TEST_F(CarnivalScreen, SixRewardsLeaveTheTakeButtonFreeAndATappedOneKeepsItsSize) {
  pb::QueryCarnivalConfigRet config = player.wire().Seen<pb::QueryCarnivalConfigRet>().back();
  const auto masks = std::ranges::find(*config.mutable_config(), std::string("masks"), &pb::CarnivalConfig::key);
  ASSERT_NE(masks, config.mutable_config()->end());
  // Changes the first step in place, filling it up with copies of its first reward until there are
  // seven.
  pb::CarnivalRewards& rewards = *masks->mutable_reward_list(0);
  while (rewards.reward_info_size() < 7) *rewards.add_reward_info() = rewards.reward_info(0);
  player.wire().Forge(config);
  world.Settle();
  OpenCarnival();
  ChooseTab("masks");
  // Looked up afresh at each call, because rows can be dropped and built again when the tab
  // changes.
  const auto icons = [&] { return AllShown(*Rows().at(0), "bg"); };
  ASSERT_EQ(icons().size(), 6U);
  // The centres run 150, 220, 290, 360, 430, 500. A seventh icon would stand at 570, and it is not
  // shown.
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(icons()[i]->position().x, 150 + 70 * static_cast<float>(i)) << i;

  const auto& opened = player.Watch<event::ShowWorldSubPanel>();
  player.Tap(icons()[2]->WorldBounds().center());
  world.Settle();
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back().panel.name(), "global_floating_panel");
  // The tap must not leave its icon larger or smaller. It is checked after the tap, after the tab
  // was left and shown again, and after a second tap.
  for (engine::Node* icon : icons()) EXPECT_FLOAT_EQ(icon->scale().x, 0.85F);
  ChooseTab("exchange");
  ChooseTab("masks");
  for (engine::Node* icon : icons()) EXPECT_FLOAT_EQ(icon->scale().x, 0.85F);
  player.Tap(icons()[2]->WorldBounds().center());
  world.Settle();
  for (engine::Node* icon : icons()) EXPECT_FLOAT_EQ(icon->scale().x, 0.85F);

  // The icons' tips are panels too, so an unchanged count means that the tap reached the button.
  // The prompt below shows that the button answered although the step is not met.
  const size_t tips = opened.size();
  player.Tap(Rows().at(0)->Find("get_btn").WorldBounds().center());
  world.Settle();
  EXPECT_EQ(opened.size(), tips) << "no icon lies over the button";
  EXPECT_THAT(player.TakePrompts(), ElementsAre("cant_take_reward_because_cant_meet_condition"));
}

TEST_F(CarnivalScreen, PackAndLadderRowsShowNoCount) {
  OpenCarnival();
  // An unbought pack shows its purchase title here, where other campaigns show a count and a
  // claim.
  ChooseTab("packs");
  auto rows = Rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_FALSE(rows[0]->Find("num").visible());
  EXPECT_EQ(rows[0]->Find<engine::Button>("get_btn").title().string(),
            player.services().i18n.Get("carnival_take_btn3"))
      << "an unbought pack is offered for sale";
  ChooseTab("ladder");
  rows = Rows();
  ASSERT_FALSE(rows.empty());
  for (engine::Node* row : rows) {
    EXPECT_FALSE(row->Find("num").visible());
    EXPECT_FALSE(row->Find("get_btn").visible()) << "ladder prizes come by mail";
  }
}

TEST_F(CarnivalScreen, AMazeRowNamesItsMazeAndSaysWhetherItIsCleared) {
  OpenCarnival();
  ChooseTab("mazes");
  const auto rows = Rows();
  ASSERT_FALSE(rows.empty());
  const auto& list = carnival.GetConfigList();
  const auto mazes = std::ranges::find(list, std::string("mazes"), &pb::CarnivalConfig::key);
  // In this campaign a step is the number of a maze and not an amount, so the expected text comes
  // from the maze table.
  const auto* maze =
      player.services().config_manager().adventure_maze_config.Find(static_cast<int>(mazes->step(0)));
  ASSERT_NE(maze, nullptr);
  EXPECT_EQ(rows[0]->Find<engine::Text>("request").string(), maze->name);
  EXPECT_FALSE(rows[0]->Find("num").visible());
  EXPECT_EQ(rows[0]->Find<engine::Text>("maze_text_0").string(), player.services().i18n.Get("cant_finish_maze"));
  EXPECT_EQ(rows[0]->Find<engine::Button>("get_btn").color(),
            engine::Color::Rgb(client_constants::DARK_BLEND_COLOR))
      << "an uncleared maze's button is grey but stays";
}

TEST_F(CarnivalScreen, APackRowBuysThePackOfItsSizeAndThenClaimsItsGift) {
  // With the sheet in use a purchase waits for an answer, so the test can see that the row asks
  // the store before anything is bought.
  device::UseStoreSheet(player.engine(), player.phone().store());
  OpenCarnival();
  ChooseTab("packs");
  const auto& products = player.mirrors().payment->products_list();
  const auto pack = std::ranges::find(products, 300, &ProductInfo::num);
  ASSERT_NE(pack, products.end());
  player.Tap(Rows().at(0)->Find("get_btn").WorldBounds().center());
  world.Settle();
  ASSERT_TRUE(player.FindShown("store_sheet")) << "the row buys through the store";
  player.Tap("sheet_buy");
  world.Run(0.5);
  world.Skip(6);
  world.Settle();
  // Taken before the balance is read below, so what the purchase itself brought does not count
  // towards the gift.
  TakeRewards();
  ChooseTab("ladder");  // Rows read their values when they are shown.
  ChooseTab("packs");
  engine::Node& row = *Rows().at(0);
  EXPECT_EQ(row.Find<engine::Button>("get_btn").title().string(), player.services().i18n.Get("carnival_take_btn1"));
  // Measured just before the claim, so that the 200 is the gift's alone.
  const int64_t before = Held(static_cast<RESOURCE_TYPE>(3));
  Claim(row);
  EXPECT_EQ(Held(static_cast<RESOURCE_TYPE>(3)), before + 200);
  EXPECT_FALSE(Rows().at(0)->Find("get_btn").visible()) << "a claimed pack row is grey with no button";
}

// The door's list counts as its view and 20 more, and its content adds 20 again; a row stands 200 below the last.
TEST_F(CarnivalScreen, TheMagicDoorsContentIsTallerThanItsViewByTwiceTheOffset) {
  Unlock(rules::PERMANENT_MARK::temple);
  // Asks for the campaigns again, because the door comes into the list once the temple is open.
  player.Send(pb::QueryCarnivalConfig{});
  world.Settle();
  // Opened once with the whole configuration, so the tabs exist before the door's windows are cut
  // down.
  OpenCarnival();
  Close();
  const pb::QueryCarnivalConfigRet whole = player.wire().Seen<pb::QueryCarnivalConfigRet>().back();
  // Both sides of the maximum below: one window is shorter than the view, three are meant to be
  // compared with it.
  for (const int windows : {1, 3}) {
    // Copied from the whole answer each time, so the second round has all its windows again.
    pb::QueryCarnivalConfigRet config = whole;
    for (pb::CarnivalConfig& campaign : *config.mutable_config()) {
      if (campaign.key() != "magic_door") continue;
      ASSERT_GE(campaign.magic_recruit_size(), windows);
      // Keeps the first windows: for 1 of 3 it deletes two from index 1, and for 3 of 3 it deletes
      // none.
      campaign.mutable_magic_recruit()->DeleteSubrange(windows, campaign.magic_recruit_size() - windows);
    }
    player.wire().Forge(config);
    world.Settle();
    OpenCarnival();
    ChooseTab("magic_door");
    const auto& list = player.Find<engine::ScrollView>("magic_recruit_node/scroll_view_node/scroll_view");
    // In a view 500 high, one window gives max(200, 520) + 20 = 540, and three give max(600, 520)
    // + 20 = 620.
    const float height = std::max(200.0F * static_cast<float>(windows), list.size().height + 20) + 20;
    EXPECT_EQ(list.inner_size().height, height) << windows;
    const auto rows = AllShown(player.Find("magic_recruit_node"), "magic_row");
    ASSERT_EQ(std::ssize(rows), windows);
    // Heights are measured from the bottom and a row by its centre, so in a content of 620 the
    // three rows stand at 520, 320 and 120.
    for (int i = 0; i < windows; ++i)
      EXPECT_EQ(rows[i]->position(), engine::Vec2(320, height - 200 * static_cast<float>(i) - 100));
    Close();
  }
}

TEST_F(CarnivalScreen, TheMagicDoorListsItsWindowsAndOnlyTheOpenOneLeadsToTheRecruiting) {
  Unlock(rules::PERMANENT_MARK::temple);
  player.Send(pb::QueryCarnivalConfig{});
  world.Settle();
  OpenCarnival();
  // Gathers each shown title in the scene, so a second one in the panel's own heading would be
  // counted too.
  const auto titles = [&] {
    std::vector<std::string> texts;
    for (engine::Node* title : AllShown(*player.scene_manager().RunningScene(), "title"))
      texts.push_back(dynamic_cast<engine::Text*>(title)->string());
    return texts;
  };
  ChooseTab("magic_door");
  EXPECT_EQ(std::ranges::count(titles(), "Magic Door"), 1) << "the door's area has the title, the panel none";
  const auto rows = AllShown(player.Find("magic_recruit_node"), "magic_row");
  ASSERT_EQ(rows.size(), 3U);
  const std::string open = player.services().i18n.Get("carnival_magic_go_to_btn_true_text");
  // A row is known to be open by its button's words alone, compared with the translation and not
  // with a fixed text.
  const auto is_open = [&](engine::Node* row) {
    return row->Find<engine::Button>("go_to_btn").title().string() == open;
  };
  ASSERT_EQ(std::ranges::count_if(rows, is_open), 1) << "one window is open at a time";
  // With three rows and exactly one open, there is a closed one to find.
  engine::Node* closed = *std::ranges::find_if_not(rows, is_open);
  player.Find<engine::ScrollView>("magic_recruit_node/scroll_view_node/scroll_view").ScrollToStart();
  player.Tap(closed->Find("go_to_btn").WorldBounds().center());
  world.Settle();
  // Taking the prompts here also empties them, which the last check of this test relies on.
  EXPECT_THAT(player.TakePrompts(), Contains("carnival_magic_go_to_btn_false_text"));

  // Both kinds of event go into one list, so the order between the scene and the box can be
  // checked. It is registered after the closed row's tap, so it holds what the open row causes.
  std::vector<std::string> opened;
  player.services().graphic.RegisterEvent(
      [&](const event::ShowWorldSubScene& shown) { opened.push_back(shown.sub_scene.name()); });
  player.services().graphic.RegisterEvent(
      [&](const event::ShowWorldSubPanel& shown) { opened.push_back(shown.panel.name()); });
  // Brings the open row into the view first.
  auto& list = player.Find<engine::ScrollView>("magic_recruit_node/scroll_view_node/scroll_view");
  engine::Node& go = (*std::ranges::find_if(rows, is_open))->Find("go_to_btn");
  // Moves on by 100 at a time until the button's centre is in the view, and gives up after ten
  // steps rather than loop for ever.
  for (int step = 0; step < 10 && !list.WorldBounds().Contains(go.WorldBounds().center()); ++step) {
    list.SetInnerPosition({0, list.inner_position().y + 100});
    world.Step();
  }
  player.Tap(go.WorldBounds().center());
  world.Settle();
  EXPECT_THAT(opened, testing::ElementsAre("recruit_sub_scene", "magic_recruit_msgbox"));
  EXPECT_THAT(player.TakePrompts(), testing::IsEmpty());
}

TEST_F(CarnivalScreen, OfTwoMagicDoorsEachShowsOnlyItsOwnWindows) {
  Unlock(rules::PERMANENT_MARK::temple);
  player.Send(pb::QueryCarnivalConfig{});
  world.Settle();
  pb::QueryCarnivalConfigRet two = player.wire().Seen<pb::QueryCarnivalConfigRet>().back();
  const auto door = std::ranges::find(two.config(), std::string("magic_door"), &pb::CarnivalConfig::key);
  ASSERT_NE(door, two.config().end());
  // Exactly three, so that the deletion below stays in range and leaves one window.
  ASSERT_EQ(door->magic_recruit_size(), 3);
  // A full copy, made before the list grows, since adding an entry may leave the iterator to the
  // first door invalid.
  pb::CarnivalConfig other = *door;
  other.set_key("magic_door_2");
  // A key and a place of its own, so that it becomes a campaign beside the first and can be chosen
  // by ChooseTab.
  other.set_pos(other.pos() + 100);
  other.mutable_magic_recruit()->DeleteSubrange(1, 2);
  *two.add_config() = other;
  player.wire().Forge(two);
  world.Settle();
  OpenCarnival();

  const auto rows = [&] { return AllShown(player.Find("magic_recruit_node"), "magic_row"); };
  // Three windows, one, then three again: going down finds rows left over from the other door, and
  // going back finds rows that were lost.
  for (const auto& [key, windows] : {std::pair{"magic_door", 3}, {"magic_door_2", 1}, {"magic_door", 3}}) {
    ChooseTab(key);
    const auto shown = rows();
    ASSERT_EQ(std::ssize(shown), windows) << key;
    auto& list = player.Find<engine::ScrollView>("magic_recruit_node/scroll_view_node/scroll_view");
    for (int i = 0; i < windows; ++i) {
      // The places are counted from the content's present height, so rows must be laid out again
      // when the other door changes it.
      EXPECT_EQ(shown[i]->position().y, list.inner_size().height - 200.0F * static_cast<float>(i) - 100) << key;
    }
  }
}

}  // namespace
}  // namespace game
