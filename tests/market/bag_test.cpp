/*
 * Plays the bag panel on a real client and server pair: items are given on the server, the panel
 * is opened, cells and buttons are tapped, and the grid, the description box, the floating gains
 * and the prompts are read back. The grid is read as one string of letters, which shows items,
 * empty cells and the locked cell at once. Most of the care goes into the choice, which belongs to
 * a cell and not to an item, so a use or a scroll changes what the chosen cell stands for. Prompts
 * pile up until they are taken, so some tests empty them before the step they judge.
 */
#include "logic/bag.h"

#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/troop.h"
#include "market_test.h"
#include "protocol/bag.pb.h"
#include "rules/config_manager.h"
#include "rules/tables/goods.h"
#include "server/bag.h"
#include "server/marks.h"
#include "server/state/player.pb.h"
#include "ui/bag/bag_panel.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kCandlestick = 1000004;   // Sold for gold coins.
constexpr int kMerchantBell = 5000003;  // Brings the merchant new orders, and nothing to float.
constexpr int kMineMap = 5000001;       // Asks first.
constexpr int kHeroTale = 2000001;      // Brings a mercenary.
constexpr int kOldBoot = 1000005;       // Of no quality.

class BagScreen : public fixture::MarketTest {
 protected:
  void GiveItems(int template_id, int count) {
    Change([&](server::Context& context) { server::AddItems(context, template_id, count); });
  }
  void OpenBag() { Open(screen::BagPanel{}); }
  std::vector<engine::Node*> Cells() { return AllShown(player.Find("item_list"), "bag_cell"); }
  // One letter a shown cell: an item, an empty cell or the locked one.
  std::string Grid() {
    std::string grid;
    for (engine::Node* cell : Cells()) {
      // The item's icon is asked first, so a cell with both an icon and the lock word would read
      // as an item.
      grid += cell->Find("item_icon").visible() ? 'I' : cell->Find("lock_word").visible() ? 'L' : '.';
    }
    return grid;
  }
  void TapCell(int index) {
    player.Tap(Cells().at(index)->WorldBounds().center());
    world.Settle();
  }
  std::string Chosen() { return player.Find<engine::Text>("item_name").string(); }
  // Empty when no gain is on the screen, so one comparison covers both the text and its absence.
  std::string Floating() {
    engine::Node* node = player.FindShown("reward_node");
    return node ? node->Find<engine::Text>("value").string() : "";
  }

  Bag& bag = *player.mirrors().bag;
};

TEST_F(BagScreen, TheGridHasACellForEachUnitOfCapacityAndOneLockedCell) {
  GiveItems(kCandlestick, 3);
  OpenBag();
  ASSERT_EQ(bag.GetCapacity(), 7);
  // Seven units of capacity and the locked cell make eight letters: three items, four empty cells
  // and the lock.
  EXPECT_EQ(Grid(), "III....L") << "cells 9 to 12 of the second row are hidden";
  EXPECT_TRUE(player.FindShown("have_item_node"));

  const struct {
    int capacity;
    // Six cells a row, with the locked cell counted in: 7 gives 8 cells and 2 rows, 11 gives 12
    // and still 2, 12 gives 13 and so 3. At 102 the same count would be 103 cells and 18 rows, but
    // the answer stays 17, so the locked cell gets no row of its own there.
    int rows;
  } cases[] = {{7, 2}, {11, 2}, {12, 3}, {101, 17}, {102, 17}};
  for (const auto& each : cases) EXPECT_EQ(BagPanel::RowsFor(each.capacity), each.rows) << each.capacity;
}

TEST_F(BagScreen, AnItemOfNoQualityLiesOnAnEmptyCellsBackgroundWhereAColouredOneLayBefore) {
  GiveItems(kCandlestick, 1);
  GiveItems(kOldBoot, 1);
  OpenBag();
  const auto cell = [&](int index) -> engine::Image& { return dynamic_cast<engine::Image&>(*Cells().at(index)); };
  ASSERT_EQ(Chosen(), player.services().config_manager().item_config.At(kCandlestick).name);
  EXPECT_EQ(cell(0).picture(), "bg/activity_herobg.png");
  EXPECT_NE(cell(0).color(), engine::Color::Rgb(0xFFFFFF)) << "tinted by its quality";

  // Opening the bag chose the first cell, so this uses the candlestick, and the boot moves into
  // the cell that was tinted for it. The cell is drawn again for another item, so both its picture
  // and its colour have to be set back.
  TapAndSettle("use_btn");
  ASSERT_EQ(Grid(), "I......L");
  EXPECT_EQ(Chosen(), player.services().config_manager().item_config.At(kOldBoot).name)
      << "the box describes what the chosen cell holds now";
  TapCell(0);
  ASSERT_EQ(Chosen(), player.services().config_manager().item_config.At(kOldBoot).name);
  EXPECT_EQ(cell(0).picture(), "bg/bag_emtpybg.png");
  EXPECT_EQ(cell(0).color(), engine::Color::Rgb(0xFFFFFF)) << "the candlestick's tint is gone";
  EXPECT_EQ(player.Find<engine::Image>("have_item_node/item_bg").opacity(), 153);
}

TEST_F(BagScreen, UsingAnItemFloatsItsGainsOneAfterAnotherAndMovesTheChoiceBack) {
  GiveItems(kCandlestick, 2);
  OpenBag();
  TapCell(1);
  const int64_t coins = Held(RESOURCE_TYPE::gold_coin);
  TapAndSettle("use_btn");
  EXPECT_GT(Held(RESOURCE_TYPE::gold_coin), coins);
  // One candlestick's worth of coins, measured by the difference, so the test does not depend on
  // the price in the table.
  EXPECT_EQ(Floating(), "+" + std::to_string(Held(RESOURCE_TYPE::gold_coin) - coins));
  EXPECT_EQ(Grid(), "I......L");
  EXPECT_TRUE(player.FindShown("have_item_node")) << "the item before the used one is chosen";
  world.Run(2);
  EXPECT_EQ(Floating(), "") << "the text has risen and gone";

  TapAndSettle("use_btn");
  EXPECT_EQ(Grid(), ".......L");
  EXPECT_FALSE(player.FindShown("have_item_node"));
  EXPECT_TRUE(player.FindShown("no_item_desc"));
}

// The choice belongs to a cell of the six rows of cells, whatever item rows they show as the grid scrolls.
TEST_F(BagScreen, AUseKeepsTheChoiceOnItsCellOrPassesItToTheCellBefore) {
  // The upgrades are written straight into the server's state, and the query that follows brings
  // the new capacity to the client. The grid needs it to have rows enough to scroll.
  Change([](server::Context& context) { context.Edit<state::Bag>().set_upgrades(33); });
  player.Send(pb::QueryBagInfo{});
  world.Settle();
  ASSERT_EQ(bag.GetCapacity(), rules::MAX_BAG_CAPACITY);
  GiveItems(kCandlestick, 37);
  OpenBag();
  auto& list = player.Find<engine::ScrollView>("item_list");
  const auto scroll_to = [&](float scrolled) {
    // The inner position is negative at the top and grows towards 0 at the end, so adding the
    // scrolled distance moves down the list.
    list.SetInnerPosition({0, list.size().height - list.inner_size().height + scrolled});
    world.Settle();
  };
  const auto mark_on = [&](int index) {
    engine::Node* mark = player.FindShown("choose_mark");
    const engine::Node& cell = *Cells().at(index);
    // The mark is not a child of the cell but lies beside it under the same parent, so equal
    // positions mean that it is on that cell.
    return mark != nullptr && mark->parent() == cell.parent() && mark->position() == cell.position();
  };

  // Two rows down, the first row of cells shows the seventh row of items, and its first cell the last item.
  scroll_to(200);
  // Item 37 is the first of the seventh row, at index 24 among the shown cells. With it used, item
  // 36 ends the row above at index 23, which is where the mark must go.
  const int last = 4 * BagPanel::MAX_COL;  // Shown rows from the third on: the seventh is the fifth down.
  TapCell(last);
  ASSERT_TRUE(mark_on(last));
  TapAndSettle("use_btn");
  EXPECT_TRUE(mark_on(last - 1)) << "the first cell passes the choice to the last one, which shows the item before";
  EXPECT_TRUE(player.FindShown("have_item_node"));

  // The choice stays on a cell that still holds an item, and the box moves on to the item that took the used
  // one's place there, which the next use takes.
  scroll_to(0);
  TapCell(0);
  TapAndSettle("use_btn");
  EXPECT_TRUE(mark_on(0));
  // Drops the prompts of the earlier uses, so the check below hears the next use alone. It would
  // prompt if the choice had been lost with the item.
  player.TakePrompts();
  TapAndSettle("use_btn");
  EXPECT_THAT(player.TakePrompts(), IsEmpty());
  // 37 items less three uses: one when scrolled down and two from the first cell.
  EXPECT_EQ(bag.GetItemList().size(), 34U);

  // Scrolled to the end, the top row of cells holds no item: nothing is chosen and the box is blank.
  TapCell(0);
  // The choice is made before the scroll, so the use still has an item to take although its cell
  // has left the items behind.
  scroll_to(list.inner_size().height - list.size().height);
  TapAndSettle("use_btn");
  EXPECT_EQ(bag.GetItemList().size(), 33U);
  EXPECT_FALSE(player.FindShown("choose_mark"));
  EXPECT_FALSE(player.FindShown("have_item_node"));
  // The words for an empty bag stay hidden too, as 33 items are left.
  EXPECT_FALSE(player.FindShown("no_item_desc"));
}

TEST_F(BagScreen, AUseThatBringsNothingFloatsNoEarlierGain) {
  Change([](server::Context& context) { server::SetMark(context, rules::PERMANENT_MARK::merchant); });
  GiveItems(kCandlestick, 1);
  GiveItems(kMerchantBell, 1);
  OpenBag();
  // The candlestick goes first, so there is an earlier gain that the bell could wrongly repeat.
  // The two seconds let its text fade, and whatever floats after the bell is then the bell's own.
  TapAndSettle("use_btn");
  world.Run(2);
  ASSERT_EQ(Grid(), "I......L");
  TapCell(0);
  TapAndSettle("use_btn");
  EXPECT_EQ(Floating(), "") << "the candlestick's coins were not won again";
  EXPECT_EQ(Grid(), ".......L");
}

TEST_F(BagScreen, AMercenaryGainIsShownByTheRewardPanelAndFloatsNothing) {
  GiveItems(kHeroTale, 1);
  OpenBag();
  const int mercenaries = player.mirrors().troop->GetCurMercenaryNum();
  std::vector<std::string> opened;
  // Registered before the use, so that a panel opened by it cannot be missed. The exact match also
  // rules out a second panel.
  player.services().graphic.RegisterEvent(
      [&](const event::ShowWorldSubPanel& shown) { opened.push_back(shown.panel.name()); });
  TapAndSettle("use_btn");
  EXPECT_EQ(player.mirrors().troop->GetCurMercenaryNum(), mercenaries + 1);
  EXPECT_THAT(opened, ElementsAre("reward_panel")) << "the new mercenary is shown there";
  EXPECT_EQ(Floating(), "");
}

TEST_F(BagScreen, AMineMapAsksBeforeItIsUsedAndTheCloseButtonLeaves) {
  GiveItems(kMineMap, 1);
  OpenBag();
  TapAndSettle("use_btn");
  EXPECT_TRUE(player.FindShown("canel_btn"));
  EXPECT_EQ(bag.GetItemList().size(), 1U) << "nothing is used before the player confirms";
  TapAndSettle("canel_btn");
  // Empties the prompts of the refused attempt, so that the success prompt below must come from
  // the confirmed one.
  player.TakePrompts();
  TapAndSettle("use_btn");
  TapAndSettle("confirm_btn");
  EXPECT_THAT(bag.GetItemList(), IsEmpty());
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mining_refresh_area_success"));
  EXPECT_EQ(Floating(), "") << "a new mine is no gain to float";
  TapAndSettle("close_btn");
  EXPECT_FALSE(player.FindShown("item_list"));
}

TEST_F(BagScreen, TheLockedCellEnlargesTheBagOnceConfirmed) {
  Give(RESOURCE_TYPE::copper, 1000);
  OpenBag();
  // Cells count from 0, so with a capacity of 7 the locked cell, which follows the last unit, is
  // at index 7.
  TapCell(7);
  TapAndSettle("confirm_btn");
  EXPECT_EQ(bag.level(), 2);
  EXPECT_GT(bag.GetCapacity(), 7);
  const std::string grid = Grid();
  EXPECT_EQ(grid.size(), static_cast<size_t>(bag.GetCapacity() + 1));
  // The lock moves to the end of the larger grid, ready for the next upgrade.
  EXPECT_EQ(grid.back(), 'L');
  EXPECT_THAT(player.TakePrompts(), ElementsAre("bag_upgrade_success"));
}

}  // namespace
}  // namespace game
