#pragma once

#include "engine/input/input.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "logic/mining.h"
#include "logic/resource.h"
#include "protocol/mining.pb.h"
#include "protocol/user.pb.h"
#include "rig/mine.h"
#include "rig/screens.h"
#include "rules/config_manager.h"
#include "scene/mining_sub_scene.h"
#include "server/rewards.h"
#include "server/state/adventure.pb.h"

namespace game {

using rules::BLOCK_TYPE;
using rules::Cell;
using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;
using server::MakeReward;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// A new player who has come into the world and then into their mine, by touch. Cells planted beforehand are part
// of the map that the mine loads.
class MineTest : public fixture::GameTest {
 protected:
  explicit MineTest(const std::string& planted = "", const server::Rewards& rewards = {}) {
    rig::EnterWorld(player);
    player.SetUp([&](server::Context& context) {
      *context.Edit<state::Mine>().mutable_blocks() += planted;
      if (!rewards.empty()) server::Grant(context, rules::REWARD_SOURCE::game_master, rewards);
    });
    rig::EnterMine(player);
    player.TakePrompts();
  }

  MiningSubScene& mine() { return rig::ShownMine(player); }
  // A point inside the cell, where the camera has it now.
  engine::Vec2 At(Cell cell, engine::Vec2 within = {0, 0}) {
    return mine().CellToScreen(cell) + within * (MiningSubScene::kBlockSize * mine().zoom());
  }
  void TapCell(Cell cell) { player.Tap(At(cell)); }
  // The cell that a finger put down there names in the panel; the finger is then taken away without a tap.
  std::string Touched(engine::Vec2 point) {
    engine::Input& input = player.engine().input();
    input.BeginTouch(7, point);
    input.CancelTouches();
    return player.Find<engine::Text>("coordinate").string();
  }
  std::vector<Cell> Dug() {
    std::vector<Cell> cells;
    for (const pb::DigBlock& dig : player.wire().Seen<pb::DigBlock>()) cells.push_back({dig.x(), dig.y()});
    return cells;
  }
  // Until the running dig is over.
  void AwaitDig() {
    world.RunUntil([&] { return mining.GetDigTime().left <= 0; }, 20);
    world.Settle();
  }
  int64_t Held(RESOURCE_TYPE type) { return player.mirrors().resource->GetResourceNum(type); }
  const rules::ConfigManager& tables() { return player.services().config_manager(); }

  rig::Player& player = world.AddPlayer();
  Mining& mining = *player.mirrors().mining;
};

inline std::string Named(Cell cell) { return "X:" + std::to_string(cell.x) + "  Y:" + std::to_string(cell.y); }

}  // namespace game
