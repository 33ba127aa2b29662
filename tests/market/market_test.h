#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fixture/game_test.h"
#include "logic/resource.h"
#include "protocol/game_config.pb.h"
#include "rig/screens.h"
#include "server/wallet.h"

namespace fixture {

// A player in the home camp, who reaches the shops and events by touch.
class MarketTest : public GameTest {
 protected:
  MarketTest() {
    rig::EnterWorld(player);
    player.TakePrompts();
  }

  // Changes the player on the server, and brings what that pushes.
  void Change(const std::function<void(server::Context&)>& change) {
    player.SetUp(change);
    player.Send(pb::GameConfig{});
    world.Settle();
  }
  void Give(rules::RESOURCE_TYPE type, int64_t amount) {
    Change([&](server::Context& context) {
      server::Earn(context, rules::REWARD_SOURCE::game_master, {{type, amount}});
    });
  }
  // Makes the amount held exactly so much.
  void SetHeld(rules::RESOURCE_TYPE type, int64_t amount) {
    Change([&](server::Context& context) {
      const int64_t balance = server::Balance(context, type);
      if (balance > amount) server::Spend(context, rules::REWARD_SOURCE::game_master, {{type, balance - amount}});
      if (balance < amount) server::Earn(context, rules::REWARD_SOURCE::game_master, {{type, amount - balance}});
    });
  }
  // Lets the reward boxes that stand open go, the way a player would.
  void TakeRewards();
  // Opens a feature on both sides, as clearing its maze would.
  void Unlock(rules::PERMANENT_MARK mark);
  int64_t Held(rules::RESOURCE_TYPE type) { return player.mirrors().resource->GetResourceNum(type); }
  void Open(const game::ScreenRequest& panel) {
    player.services().graphic.DispatchEvent(game::event::ShowWorldSubPanel{panel});
    world.Settle();
  }
  void TapAndSettle(std::string_view path) {
    player.Tap(path);
    world.Settle();
  }
  // Every shown widget of that name below the node, from the top left, row by row.
  static std::vector<engine::Node*> AllShown(engine::Node& under, const std::string& name);

  rig::Player& player = world.AddPlayer();
};

}  // namespace fixture
