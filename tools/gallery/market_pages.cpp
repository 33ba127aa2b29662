/*
 * Adds the pages for the bag, the shops, the check-in, the achievements and the carnival. They
 * share one start: the player enters the camp and Stock fills the purse and the bag. Stocked then
 * opens a panel by an event, while Home taps its way there as a player would. What a page changes
 * on the server must also reach the client before the tap that relies on it, either by a request
 * or by writing the same value into the client's mirror.
 */
#include "device/stand_in/store_sheet.h"
#include "engine/widget/scroll_view.h"
#include "gallery/gallery.h"
#include "logic/achievement.h"
#include "logic/carnival.h"
#include "logic/user.h"
#include "protocol/game_config.pb.h"
#include "rig/screens.h"
#include "server/bag.h"
#include "server/carnival/tokens.h"
#include "server/marks.h"
#include "server/statistics.h"
#include "server/wallet.h"
#include "ui/bag/bag_panel.h"
#include "ui/shop/payment_msgbox_panel.h"
#include "ui/store/store_msgbox.h"
#include "ui/vip/vip_panel.h"

namespace gallery {
namespace {

// A player with something in every shop: coins and diamonds, and a bag of mixed items.
void Stock(rig::Player& player) {
  player.SetUp([](server::Context& context) {
    server::Earn(context, rules::REWARD_SOURCE::game_master,
                 {{rules::RESOURCE_TYPE::gold_coin, 25'000},
                  {rules::RESOURCE_TYPE::blood_diamond, 480},
                  {rules::RESOURCE_TYPE::copper, 60},
                  {rules::RESOURCE_TYPE::iron, 12}});
    for (const int item : {1000004, 1000002, 1000005, 5000003, 1000001}) server::AddItems(context, item, 1);
  });
  // SetUp works on the server's side, so the client has to ask before it can show the new goods.
  // Callers settle the world after this.
  player.Send(pb::GameConfig{});
}

Page Stocked(std::string name, const game::ScreenRequest& panel,
             const std::function<void(rig::Player&)>& then = {}) {
  // Both arguments are copied into the page, since the references may be to temporaries that are
  // gone when the page runs.
  return {std::move(name), [panel, then](rig::Player& player) {
            rig::EnterWorld(player);
            Stock(player);
            player.world().Settle();
            player.services().graphic.DispatchEvent(game::event::ShowWorldSubPanel{panel});
            player.world().Run(1);
            // An empty function would throw if called, hence the test. Nothing runs after this
            // step, so the picture shows the state in which it leaves the client.
            if (then) then(player);
          }};
}

// A stocked player in the home camp, who then does something there.
Page Home(std::string name, const std::function<void(rig::Player&)>& then) {
  return {std::move(name), [then](rig::Player& player) {
            rig::EnterWorld(player);
            Stock(player);
            player.world().Settle();
            then(player);
            player.world().Settle();
            player.world().Run(1);
          }};
}

// Opens the carnival on the tab of that campaign, brought into view first.
void OpenCarnivalTab(rig::Player& player, const std::string& key) {
  player.Tap("carnival_btn");
  player.world().Settle();
  // The tabs share one name, so a tab is told by its place: the campaign's index in the config
  // list is taken as the tab's index in the strip.
  const auto& campaigns = player.mirrors().carnival->GetConfigList();
  const auto campaign = std::ranges::find(campaigns, key, &pb::CarnivalConfig::key);
  auto& strip = player.Find<engine::ScrollView>("tab_list_view");
  std::vector<engine::Node*> tabs;
  // A named std::function, so that the lambda can call itself. It visits a node before its
  // children and siblings in order, which keeps the tabs in the order of the strip.
  const std::function<void(engine::Node&)> collect = [&](engine::Node& node) {
    for (const auto& child : node.children()) {
      if (child->name() == "carnival_tab") tabs.push_back(child.get());
      collect(*child);
    }
  };
  collect(strip);
  // For a key that is not in the list the index equals the number of campaigns, and `at` throws
  // when there is no tab beyond the last campaign.
  engine::Node& tab = *tabs.at(campaign - campaigns.begin());
  // Shifts the strip so that the tab comes to x 320: a tab at 800 gives -800 + 320 = -480.
  strip.SetInnerPosition({-tab.position().x + 320, 0});
  // The shift has to take effect before the tab's bounds are read for the tap.
  player.world().Step();
  player.Tap(tab.WorldBounds().center());
}

}  // namespace

void AddMarketPages(Pages& pages) {
  pages.push_back(Stocked("bag_panel", game::screen::BagPanel{}));
  pages.push_back(Home("merchant_panel", [](rig::Player& player) {
    player.SetUp([](server::Context& context) { server::SetMark(context, rules::PERMANENT_MARK::merchant); });
    // No request follows SetUp here, so the mark is set in the mirror too; the client would not
    // know of it otherwise.
    player.mirrors().user->SetPermanentMark(rules::PERMANENT_MARK::merchant);
    player.Tap("merchant_btn");
  }));
  for (const bool weekly : {false, true}) {
    pages.push_back(Home(weekly ? "check_in_weekly_panel" : "check_in_daily_panel", [weekly](rig::Player& player) {
      player.SetUp([](server::Context& context) { server::SetMark(context, rules::PERMANENT_MARK::explore_box); });
      player.mirrors().user->SetPermanentMark(rules::PERMANENT_MARK::explore_box);
      player.Tap("checkin_btn");
      player.world().Settle();
      if (weekly) player.Tap("more_reward_btn");
    }));
  }
  pages.push_back(Home("achievement_panel", [](rig::Player& player) {
    // The server and the mirror get the same 20 points, again without a request between them.
    player.SetUp(
        [](server::Context& context) { server::AddStatistic(context, rules::ACHIEVEMENT_TYPE::strength_pt, 20); });
    player.mirrors().achievement->UpdateStatisticValue(rules::ACHIEVEMENT_TYPE::strength_pt, 20);
    player.Tap("quest_btn");
  }));
  pages.push_back(Home("payment_panel", [](rig::Player& player) { player.Tap("buy_btn"); }));
  pages.push_back(Home("store_sheet", [](rig::Player& player) {
    // The sheet is put in place before the first tap, so that it is there when the purchase
    // starts.
    device::UseStoreSheet(player.engine(), player.phone().store());
    player.Tap("buy_btn");
    player.world().Settle();
    // Looked up inside the list, because the button that opened the panel is called "buy_btn" as
    // well.
    player.Tap(player.Find("goods_list").Find("buy_btn").WorldBounds().center());
    // The sheet asks the store how it lists the product.
    player.world().Settle();
  }));
  pages.push_back(Stocked("vip_panel", game::screen::VipPanel{}));
  pages.push_back(Stocked("payment_msgbox_panel", game::screen::PaymentMsgboxPanel{.product_id = 2}));
  pages.push_back(Home("carnival_panel", [](rig::Player& player) { player.Tap("carnival_btn"); }));
  // The banner with every piece: its rows, and the prize beside the claim button.
  pages.push_back(Home("carnival_panel_collection", [](rig::Player& player) {
    player.SetUp([](server::Context& context) {
      for (int piece = 9; piece <= 13; ++piece) server::AddTokens(context, piece, 1);
    });
    // Home's own request went out before these tokens existed, so the config is asked for again.
    player.Send(pb::GameConfig{});
    player.world().Settle();
    OpenCarnivalTab(player, "banner");
  }));
  // A maze campaign's rows (a maze, its difficulty and its state in one line), a goal campaign's rows, an
  // exchange's costs and the gift-code box.
  for (const char* key : {"mazes", "masks", "exchange", "gift_code"}) {
    // The key is a pointer to a string literal, which lives as long as the program, so the page
    // may keep it.
    pages.push_back(Home(std::string("carnival_panel_") + key, [key](rig::Player& player) {
      player.SetUp([key](server::Context& context) {
        server::AddTokens(context, 1, 3);
        // Coins by the million, as a player has them by the time of a market, written with every digit.
        if (std::string_view(key) == "exchange")
          server::Earn(context, rules::REWARD_SOURCE::game_master, {{rules::RESOURCE_TYPE::gold_coin, 12345678}});
      });
      player.Send(pb::GameConfig{});
      player.world().Settle();
      OpenCarnivalTab(player, key);
    }));
  }
  pages.push_back(Home("store_panel", [](rig::Player& player) { player.Tap("pay_btn"); }));
  pages.push_back(Stocked("store_msgbox", game::screen::StoreMsgbox{.index = 4}, [](rig::Player& player) {
    player.Hold(player.Find("plus_btn").WorldBounds().center(), 1);
  }));
}

}  // namespace gallery
