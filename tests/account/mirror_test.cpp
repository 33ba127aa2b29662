/*
 * Plays a client at random, restarts the server, logs the same account in again and expects both
 * clients to describe the same state. The actions and descriptions come from the MirrorPage
 * builders, so a feature joins the test by joining the fixture's list of pages. A second test
 * sends requests straight to the server, past the client's logic, and expects the server's state
 * to stay as it was.
 */
#include "mirror_test.h"

#include <sstream>

#include "fixture/game_test.h"
#include "logic/adventure.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "server/marks.h"
#include "server/rewards.h"
#include "server/state/adventure.pb.h"
#include "server/wallet.h"

namespace game {
namespace {

class Mirroring : public fixture::GameTest {
 protected:
  // The members below are initialised before this body runs, so player is already bound when it
  // logs in.
  Mirroring() { player.LogIn(); }

  // Both players are described through the same pages in the same order, so a difference in the
  // text is a difference in state.
  std::string Describe(rig::Player& whose) const {
    std::ostringstream text;
    for (const MirrorPage& page : pages) page.describe(whose.mirrors(), text);
    return text.str();
  }

  const std::vector<MirrorPage> pages = {
      AccountPage(),
      AdventurePage(),
      TroopPage(),
      ShopsPage(),
  };
  rig::Player& player = world.AddPlayer({.account = "wanderer"});
};

TEST_F(Mirroring, AfterRandomPlayAndARestartAFreshLoginSeesTheSame) {
  player.SetUp([&](server::Context& context) {
    for (const auto type : rules::AllOf<rules::RESOURCE_TYPE>())
      Earn(context, rules::REWARD_SOURCE::game_master, {{type, 50'000'000}});
    for (const auto mark : rules::AllOf<rules::PERMANENT_MARK>()) {
      if (rules::OPEN_PERMANENT_MARK_MAZE(mark)) server::SetMark(context, mark);
    }
    for (const int weapon : {2, 5, 7})
      server::Grant(context, rules::REWARD_SOURCE::game_master,
                    {server::MakeReward(rules::REWARD_TYPE::destiny_weapon, weapon, 1)});
    // A page may leave setup empty, as ShopsPage() and TroopPage() do; calling an empty
    // std::function would throw.
    for (const MirrorPage& page : pages) {
      if (page.setup) page.setup(context);
    }
  });
  // Every feature is open, as the client learns at its next login.
  player.mirrors().user->Init();
  player.LogIn();
  server::Dice dice(7);
  const double started = world.now();
  for (int turn = 0; turn < 400; ++turn) {
    // The page is drawn first and then one of its actions, so a page with many actions comes up no
    // more often than a short one.
    dice.Pick(dice.Pick(pages).actions)(player.mirrors(), dice);
    world.Settle();
  }
  // Without this, a run whose actions achieved next to nothing could still pass the comparison
  // below.
  EXPECT_GT(player.mirrors().troop->GetCurMercenaryNum(), 10);

  world.RestartServer();
  rig::Player& fresh = world.AddPlayer({.account = "wanderer"});
  fresh.LogIn();
  EXPECT_EQ(Describe(player), Describe(fresh));
  // The played client's exploring clock stood still on the login scene, while the server counted the income of
  // whatever maze was current.
  const auto& tables = player.services().config_manager();
  // The margin is 20 plus the best income among the player's mazes times the time since play
  // began: an income of 3 over 100 seconds allows 320. With no maze listed it stays at 20.
  const auto tolerance = [&](Resource::Type type) {
    int64_t most = 0;
    for (const auto& [id, maze] : player.mirrors().adventure->GetMazeList()) {
      const auto& income = tables.adventure_income_config.At(tables.adventure_maze_config.At(id).income_id);
      most = std::max(most, type == Resource::Type::gold_coin ? income.gold_coin : income.exp);
    }
    return 20 + static_cast<double>(most) * (world.now() - started);
  };
  for (const auto type : {Resource::Type::gold_coin, Resource::Type::exp})
    EXPECT_NEAR(player.mirrors().resource->GetResourceNum(type), fresh.mirrors().resource->GetResourceNum(type),
                tolerance(type));
}

TEST_F(Mirroring, RequestsThatSkipTheClientsChecksChangeNothing) {
  // In no maze, so that the passing seconds bring in nothing.
  player.SetUp([](server::Context& context) { context.Edit<state::Mazes>().clear_cur_maze_id(); });
  const std::string before = ServerState();
  for (const char* text :
       {"[pb.buy_store_goods] { goods_id: 1 num: -5 }", "[pb.fire_mercenary] { mercenary_id_list: 1 }",
        "[pb.insert_formation] { formation_id: 1 instance_id: 9 }",
        "[pb.rest_mercenary] { formation_id: 1 instance_id: 1 }",
        "[pb.alloc_mercenary_exp] { mercenary_id: 1 target_level: 99 }",
        "[pb.recruit_mercenary] { door_type: 'ten_mercenary_door' }", "[pb.complete_achievement] { type: 2 }",
        "[pb.forge_destiny_weapon] {}", "[pb.use_item] { item_id: 1 }",
        "[pb.create_leader] { name: 'Twin' mercenary_id: 99000001 }",
        "[pb.enter_adventure_maze] { maze_id: 100002 }", "[pb.solve_adventure_event] { event_id: 1000002 }",
        "[pb.dig_block] { x: -3 y: 3 }", "[pb.add_mining_project] { id: 13 }",
        "[pb.use_mining_tool] { resource_id: 25 num: 1000 }", "[pb.challenge_arena_rival] { rival_pos: 0 }",
        "[pb.medal_exchange] { prize_id: 9 }", "[pb.challenge_ladder] { rank: 1 }"}) {
    player.Send(*protocol::Content(fixture::Message<pb::C2GS>(text)));
    // The snapshot is never renewed, so after one request changes something the later ones fail
    // too; the first text reported is the one to look at.
    EXPECT_EQ(ServerState(), before) << text;
  }
}

}  // namespace
}  // namespace game
