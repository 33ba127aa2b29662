/*
 * Plays the mine as a simulated player and checks that the client's mirror and the server's state
 * agree. Many tests edit the server's state directly through SetUp, reload the mirror so that it
 * sees the edit, act through the mirror's methods and then read back amounts, prompts or blocks.
 * Others send raw messages past the mirror to see what the server itself answers. Effects of an
 * action are read after a Settle, and waiting is done with Pass.
 */
#include "logic/mining.h"

#include <fmt/format.h>

#include <limits>
#include <set>

#include "adventure_test.h"
#include "logic/bag.h"
#include "logic/store.h"
#include "server/mining/mine.h"
#include "server/mining/terrain.h"

namespace game {
namespace {

using rules::Block;
using rules::BLOCK_TYPE;
using namespace std::string_literals;

// The constructor can use the mining reference although it is declared last, because member
// initialisers run before the constructor's body. The reference is kept through each Reload, so
// the tests count on the mirror object staying in place.
class Mine : public AdventureTest {
 protected:
  Mine() {
    Give(player, {Feature(rules::PERMANENT_MARK::mining), Feature(rules::PERMANENT_MARK::quary)});
    Reload();
  }

  // Makes the mirror take its state from the server anew. A value that still holds afterwards is
  // the server's too, not just the mirror's own reckoning.
  void Reload() {
    Requery(player);
    mining.QueryBlockInfo();
    world.Settle();
  }
  // Appends to the server's block text, so the argument must consist of whole entries with their
  // closing bar, as in "1,0,9|". The edit goes past the mirror, hence the Reload.
  void Plant(const std::string& blocks) {
    player.SetUp([&](server::Context& context) { *context.Edit<state::Mine>().mutable_blocks() += blocks; });
    Reload();
  }
  // The same call digs and collects, depending on the state of the mine: a first tap on a vein
  // starts the dig, and a later one, when the time is up, takes the ore.
  void Tap(int x, int y) {
    mining.DigOrCollectBlock(x, y);
    world.Settle();
  }
  void ExpectSameMap() {
    player.SetUp(
        [&](server::Context& context) { EXPECT_EQ(KnownMap(context).blocks(), mining.GetBlockList().blocks()); });
  }

  Mining& mining = *player.mirrors().mining;
};

TEST(BlockLists, AreReadByTheLetter) {
  EXPECT_THAT(rules::ReadBlockBytes(250, "\x0A\x05\x02\x00\x03\x07\xFF\xFF\x01\x01"s, true, false),
              ElementsAre(Block{{-5, 260}, 2}, Block{{0, 260}, 3}));
  EXPECT_THAT(rules::ReadBlockBytes(250, "\x01\xFF\x02\x01\x09\x01"s, true, true),
              ElementsAre(Block{{-513, 511}, 9}));
  // A bad entry is dropped without losing those after it. The stray letter before -3 is skipped;
  // 1,-2,3 has a negative row, 9,9 lacks a type, 70000 is too large a column and the last 5,5,5
  // has no closing bar.
  EXPECT_THAT(rules::ReadBlockText("x-3,4,27|1,-2,3|9,9|70000,1,1|0,300,2|5,5,5"),
              ElementsAre(Block{{-3, 4}, 27}, Block{{0, 300}, 2}));
  // A page's offset that moves its rows out of the mine drops them, and overflows nothing.
  for (const int y_offset : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -3, 65535})
    EXPECT_THAT(rules::ReadBlockBytes(y_offset, "\x01\x05\x02\xFF\x02\x05\x02\xFF"s, false, false), IsEmpty());
}

TEST_F(Mine, ALargeMapArrivesWholeAndOnceThoughAskedForTwice) {
  std::string blocks;
  // 594 rows of 7 columns make 4158 blocks. Columns and rows lie on both sides of 255, the most
  // that one byte holds.
  for (int y = 7; y <= 600; ++y) {
    for (const int x : {-300, -255, -254, -1, 0, 254, 255})
      blocks += rules::WriteBlockText({{{x, y}, y == 511 ? 27 : 1 + y % 20}});
  }
  Plant(blocks);
  ExpectSameMap();
  EXPECT_EQ(mining.GetDepth(), 600);
  player.Send(pb::QueryMiningBlockInfo{});
  // Type 27 stands only in row 511, once in each of the 7 columns; the other rows get 1 to 20.
  // Plant has already fetched the map once, so blocks listed again by the second answer would
  // raise this count.
  EXPECT_EQ(mining.block_coordinates().at(BlockTip::golem).size(), 7);
}

TEST_F(Mine, TheTerrainKeepsToItsBands) {
  const server::Terrain terrain(tables(), 5);
  std::set<BLOCK_TYPE> kinds;
  for (int y = 5; y <= 300; ++y) {
    for (int x = -60; x < 60; ++x) {
      // The insert returns the element whether it is new or was there before, so one step both
      // collects the kind and finds its row.
      const auto& row = tables().Block(*kinds.insert(terrain.At({x, y})).first);
      ASSERT_TRUE(y >= row.minY && y <= row.maxY);
    }
  }
  EXPECT_GE(kinds.size(), 32);
  EXPECT_NE(terrain.At({0, 5000}), BLOCK_TYPE::empty);
}

TEST_F(Mine, TheFirstVeinsAreDugAndCollected) {
  const int64_t copper = Amount(RESOURCE_TYPE::copper);
  // The first tap is out of reach, the second starts a dig without a prompt, the third meets the
  // running dig, and after a second the ore waiting at (-3, 3) blocks the dig at (1, 0).
  Tap(-3, 4);
  Tap(-3, 3);
  Tap(-3, 3);
  Pass(1);
  Tap(1, 0);
  EXPECT_THAT(player.TakePrompts(),
              ElementsAre("mining_dig_out_of_range", "mining_is_digging", "mining_collect_resource_first"));
  Reload();
  // Collecting (-3, 3) brings (-3, 4), refused above, within reach.
  Tap(-3, 3);
  Tap(-3, 4);
  Pass(1);
  Tap(-3, 4);
  EXPECT_EQ(Amount(RESOURCE_TYPE::copper), copper + 4);
  EXPECT_EQ(mining.golem_num(), 0);
  EXPECT_EQ(mining.GetDepth(), 7);
  ExpectSameMap();

  // Two digs took 25 down to 23, and 125 seconds bring one back. The Reload then checks that the
  // server counts the same.
  EXPECT_EQ(mining.dig_count(), 23);
  Pass(125);
  EXPECT_EQ(mining.dig_count(), 24);
  Reload();
  EXPECT_EQ(mining.dig_count(), 24);
  // Time brings digs back up to the cap and no further; what a pack added beyond it stays.
  Pass(10 * 120);
  EXPECT_EQ(mining.dig_count(), 25);
  Reload();
  EXPECT_EQ(mining.dig_count(), 25);
  player.SetUp([](server::Context& context) { context.Edit<state::Miner>().set_dig_count(30); });
  Reload();
  Pass(10 * 120);
  EXPECT_EQ(mining.dig_count(), 30);
  Reload();
  EXPECT_EQ(mining.dig_count(), 30);
}

TEST_F(Mine, RefusalsChangeNothing) {
  Plant("1,0,9|");
  // Only the first entry has to name std::pair; the others take its type. Fields left out of a
  // message read as 0, so "x: 1" means the block planted at (1, 0).
  for (const auto& [request, word] :
       {std::pair{"x: 1", "destroy_level"}, {"x: 5 y: 1", "explore_first"}, {"x: 99", "bug"}, {"", "bug"}})
    EXPECT_EQ(player.Ask<pb::DigBlockRet>(Message<pb::DigBlock>(request)).result(), word);
  EXPECT_EQ(player.Ask<pb::CollectMineRet>(Message<pb::CollectMine>("x: -3 y: 3")).result(), "bug");
  EXPECT_EQ(player.Ask<pb::UseMiningToolRet>(Message<pb::UseMiningTool>("resource_id: 25 num: -1")).result(),
            "failure");
  // The requests went past the mirror, so the count must come from the server: a dig charged
  // despite a refusal would show here.
  Reload();
  EXPECT_EQ(mining.dig_count(), 25);
}

TEST_F(Mine, AGolemWaitsUntilTheOreIsCollected) {
  Plant("1,0,27|1,1,27|");
  const auto fight = [&] {
    Tap(1, 0);
    mining.SolveEvent(2000001);
    world.Settle();
  };
  fight();
  EXPECT_FALSE(battles.at(0).is_winner);
  EXPECT_EQ(mining.GetBlockType(1, 0), BLOCK_TYPE::golem);

  Give(player, {Might()});
  Pass(600);
  // Leaves dug ore lying, so the next fight is refused until the tap after it collects.
  Tap(-3, 3);
  Pass(1);
  fight();
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mining_collect_resource_first"));
  Tap(-3, 3);
  fight();
  EXPECT_TRUE(battles.at(1).is_winner);
  EXPECT_EQ(battles[1].battle_type, rules::BATTLE_TYPE::vs_golem);
  EXPECT_EQ(Amount(RESOURCE_TYPE::golem), 1);
  EXPECT_EQ(mining.block_coordinates().at(BlockTip::golem).size(), 1);
  ExpectSameMap();
  // With the first golem beaten, the one at (1, 1) answers with the next event, 2000002 after
  // 2000001.
  EXPECT_EQ(player.Ask<pb::QueryGolemInfoRet>(Message<pb::QueryGolemInfo>("x: 1 y: 1")).event_id(), 2000002);
}

TEST_F(Mine, TntEndsALongDigAndBreaksThePurpleRock) {
  Give(player, {MakeReward(REWARD_TYPE::pickaxe_level, 5), MakeReward(RESOURCE_TYPE::tnt, 7)});
  Plant("1,0,25|1,1,20|");
  const int64_t tnt = Amount(RESOURCE_TYPE::tnt);
  Tap(1, 0);
  // That is 78 minutes. No Pass follows, so the next tap on (1, 0) can collect only because the
  // TNT ended the dig.
  EXPECT_EQ(mining.GetDigTime().full, 4680);
  mining.UseTNT();
  world.Settle();
  Tap(1, 0);
  Tap(1, 1);
  EXPECT_EQ(Amount(RESOURCE_TYPE::titan_iron), 4);
  EXPECT_TRUE(mining.IsResourceFound(RESOURCE_TYPE::titan_iron));
  EXPECT_EQ(Amount(RESOURCE_TYPE::tnt), tnt - 7);
  ExpectSameMap();

  mining.RefreshArea();
  world.Settle();
  ExpectSameMap();
  EXPECT_EQ(mining.cur_position(), rules::Cell{});
  player.Send(pb::RefreshMiningArea{});
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mining_cant_refresh_area"));
}

TEST_F(Mine, ProjectsRunOneAfterAnother) {
  Give(player, {MakeReward(RESOURCE_TYPE::soul_chip, 600), MakeReward(RESOURCE_TYPE::ultimate_tool, 5)});
  mining.UseTool(RESOURCE_TYPE::ultimate_tool, 5);
  mining.UnlockProjectSlot();
  world.Settle();
  // The mirror refuses on its own, then the same request goes straight to the server: one prompt
  // from each.
  EXPECT_FALSE(mining.AddProject(4));
  player.Send(Message<pb::AddMiningProject>("id: 4"));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("mining_lack_depth", "mining_lack_depth"));
  for (const bool has_slot : {true, true, false}) {
    ASSERT_EQ(mining.AddProject(1), has_slot);
    world.Settle();
  }
  // Projects queue instead of running side by side, so the second ends an hour after the first.
  EXPECT_EQ(mining.GetProjectInfo(2)->endtime - mining.GetProjectInfo(1)->endtime, 3600);
  EXPECT_EQ(player.Ask<pb::GetMiningProjectRewardRet>(pb::GetMiningProjectReward{}).result(), "time_limit");

  const auto ores = [&] {
    return Amount(RESOURCE_TYPE::copper) + Amount(RESOURCE_TYPE::tin) + Amount(RESOURCE_TYPE::ruby);
  };
  const int64_t before = ores();
  // One second past the first project's hour; the second project still has nearly all of its own
  // to run.
  Pass(3601);
  mining.GetProjectReward();
  world.Settle();
  EXPECT_NEAR(ores() - before, 22.5, 7.5);
  EXPECT_FALSE(mining.IsProjectCompleted());
  // Taking the reward removes the finished project and the other moves up to number 1, which
  // leaves number 2 empty.
  EXPECT_EQ(mining.GetProjectInfo(2), nullptr);
}

TEST_F(Mine, BoughtHaftsAddDigsAndAMapOfNewVeinsMovesTheMineOnceADay) {
  constexpr int kNewVeins = 5000001;
  Give(player, {MakeReward(RESOURCE_TYPE::blood_diamond, 1000), MakeReward(REWARD_TYPE::item, kNewVeins, 2)});
  const int most = mining.dig_max_count();
  player.mirrors().store->BuyGoods(*player.mirrors().store->GetPickaxeGoodsIndex(), 2);
  world.Settle();
  EXPECT_EQ(mining.dig_max_count(), most + 2);

  Tap(-3, 3);
  Pass(1);
  Tap(-3, 3);
  const std::string dug = WriteBlockText(mining.GetBlockList().blocks());
  // Looks the item up by its template but uses it by its own id. With none in the bag it does
  // nothing.
  const auto use = [&] {
    for (const ItemInfo& item : player.mirrors().bag->GetItemList()) {
      if (item.template_id == kNewVeins) return player.mirrors().bag->UseItem(item.item_id);
    }
  };
  use();
  world.Settle();
  EXPECT_NE(WriteBlockText(mining.GetBlockList().blocks()), dug);
  EXPECT_EQ(mining.cur_position(), rules::Cell{});
  EXPECT_GT(mining.GetAreaRefreshTime(), 0);
  ExpectSameMap();
  const std::string renewed = WriteBlockText(mining.GetBlockList().blocks());
  Pass(10);
  // Only ten seconds after the first, the second map is refused: it stays in the bag and the veins
  // do not change.
  use();
  world.Settle();
  EXPECT_EQ(player.mirrors().bag->GetItemCount(kNewVeins), 1);
  EXPECT_EQ(WriteBlockText(mining.GetBlockList().blocks()), renewed);
  Reload();
  EXPECT_EQ(mining.dig_max_count(), most + 2);
}

TEST_F(Mine, TheServerSaysWhyItRefuses) {
  player.SetUp([](server::Context& context) {
    context.Edit<state::Miner>().set_dig_count(0);
    // Recovery starts from this moment, so no earlier time can count towards a dig and lift the
    // count above 0.
    context.Edit<state::Miner>().set_recovering_since(context.now());
    Empty(context, {RESOURCE_TYPE::soul_chip, RESOURCE_TYPE::tnt});
  });
  ExpectRefusals({
      {"[pb.dig_block] { x: -3 y: 3 }", "mining_not_enough_dig_count"},
      {"[pb.add_mining_project] { id: 1 }", "mining_not_enough_dig_count"},
      {"[pb.add_mining_project] { id: 99 }", ""},
      {"[pb.unlock_mining_project] {}", "resource_specific_not_enough"},
      {"[pb.use_tnt] {}", ""},
      {"[pb.collect_mine] { x: 0 y: 0 }", ""},
      {"[pb.query_golem_info] { x: -3 y: 3 }", ""},
      {"[pb.get_mining_project_reward] {}", ""},
  });
  // With a million chips the price cannot be the reason for the refusal; the slots are already at
  // their maximum.
  player.SetUp([](server::Context& context) {
    context.Edit<state::Miner>().set_project_slots(rules::MAX_PROJECT_COUNT);
    (*context.Edit<state::Wallet>().mutable_amounts())[rules::NumberOf(RESOURCE_TYPE::soul_chip)] = 1'000'000;
  });
  ExpectRefusals({{"[pb.unlock_mining_project] {}", "", "failure"}});
}

// The checks that the mirror makes before it sends are made again on the server.
TEST_F(Mine, TheServerRepeatsTheMirrorsChecksOfADig) {
  int x = 0;
  int y = 0;
  // Takes the position from the server, so that the collect request names the very block being
  // dug.
  player.SetUp([&](server::Context& context) {
    x = context.Get<state::Mine>().position().x();
    y = context.Get<state::Mine>().position().y();
    context.Edit<state::Miner>().set_dig_count(5);
    context.Edit<state::Mine>().set_dig_endtime(context.now() + 600);
  });
  const std::string dig = "[pb.dig_block] { x: -3 y: 3 }";
  const std::string collect = fmt::format("[pb.collect_mine] {{ x: {} y: {} }}", x, y);
  ExpectRefusals({{dig.c_str(), "mining_is_digging"}, {"[pb.refresh_mining_area] {}", "mining_is_digging"}});

  // Puts ore into the cell while its dig still runs. Unlike Plant this rewrites the whole text,
  // after setting the cell in the map.
  player.SetUp([&](server::Context& context) {
    rules::BlockMap map = KnownMap(context);
    map.Set({x, y}, BLOCK_TYPE::copper);
    context.Edit<state::Mine>().set_blocks(WriteBlockText(map.blocks()));
  });
  ExpectRefusals({{dig.c_str(), "mining_is_digging"}, {collect.c_str(), "mining_is_digging"}});
  // An end time equal to now counts as finished, so the refusal changes from the running dig to
  // the uncollected ore.
  player.SetUp([](server::Context& context) { context.Edit<state::Mine>().set_dig_endtime(context.now()); });
  ExpectRefusals({{dig.c_str(), "mining_collect_resource_first"}});
}

}  // namespace
}  // namespace game
