/*
 * Brings a player from the world scene to the mine and lists the cells that can be dug there. The
 * way in changes the server first, has the client query for the change, then taps the tab and runs
 * frames until the sub scene shows. The cell list comes from the client's own mining state.
 */
#include "rig/mine.h"

#include <algorithm>

#include "logic/mining.h"
#include "protocol/user.pb.h"
#include "rig/world.h"
#include "scene/mining_sub_scene.h"
#include "scene/world/world_scene.h"
#include "server/rewards.h"

namespace rig {

// Where the tutorial presses the mining tab.
constexpr engine::Vec2 kMiningTab{265, 53};

void EnterMine(Player& player) {
  using rules::PERMANENT_MARK;
  player.SetUp([](server::Context& context) {
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(PERMANENT_MARK::mining)),
                   server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(PERMANENT_MARK::quary))});
  });
  // The grants reach the client with the next reply, so this query has to come before the tap.
  player.Send(pb::QueryUserBaseInfo{});
  player.Tap(kMiningTab);
  player.world().RunUntil([&] {
    const auto* world = dynamic_cast<game::WorldScene*>(player.scene_manager().RunningScene());
    const game::SubScene* shown = world ? world->sub_scenes().GetCurSubScene() : nullptr;
    return shown != nullptr && shown->GetName() == "mining_sub_scene";
  });
  player.world().Settle();
}

game::MiningSubScene& ShownMine(Player& player) {
  // A running scene of another type makes this reference cast throw std::bad_cast.
  const auto& world = dynamic_cast<game::WorldScene&>(*player.scene_manager().RunningScene());
  auto* mine = dynamic_cast<game::MiningSubScene*>(world.sub_scenes().GetCurSubScene());
  if (mine == nullptr) throw engine::Error("the mine is not showing");
  return *mine;
}

std::vector<rules::Cell> DiggableDeepestFirst(const game::Mining& mining) {
  using rules::BLOCK_TYPE;
  std::vector<rules::Block> blocks = mining.GetBlockList().blocks();
  // A greater y is deeper: rows 3, 9 and 5 come out as 9, 5, 3, while blocks of one row come in no
  // set order.
  std::ranges::sort(blocks, std::greater{}, [](const rules::Block& block) { return block.cell.y; });
  std::vector<rules::Cell> cells;
  for (const rules::Block& block : blocks) {
    const auto kind = static_cast<BLOCK_TYPE>(block.kind);
    if (kind == BLOCK_TYPE::empty || kind == BLOCK_TYPE::golem || kind == BLOCK_TYPE::golem_nightmare ||
        kind == BLOCK_TYPE::golem_dark || kind == BLOCK_TYPE::rock_purple_gold || rules::IsBoss(kind) ||
        !mining.GetBlockList().HasEmptyNeighbour(block.cell))
      continue;
    cells.push_back(block.cell);
  }
  return cells;
}

}  // namespace rig
