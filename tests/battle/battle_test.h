#pragma once

#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "rig/battles.h"
#include "rig/screens.h"
#include "scene/battle/replay_room.h"
#include "scene/world/world_scene.h"

namespace game {

using testing::ElementsAre;

// A player in the world scene, with the battle room that it hosts.
class BattleTest : public fixture::GameTest {
 protected:
  explicit BattleTest(const std::string& channel = "GOOGLEPLAY_TH")
      : player(world.AddPlayer({.channel = channel})) {
    rig::EnterWorld(player);
  }

  ReplayRoom& room() {
    return dynamic_cast<ReplayRoom&>(
        *dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()).battle_room());
  }
  const rules::ConfigManager& tables() { return player.services().config_manager(); }
  void Raise(const auto& event) { player.services().graphic.DispatchEvent(event); }

  // A replay of the server's kind through the world scene, with a callback that counts its runs.
  void ShowBattle(rules::BATTLE_TYPE type, int64_t data, std::string property, std::vector<int> record,
                  bool is_winner) {
    Raise(event::ShowBattleRoom{type, data, std::move(property), std::move(record), is_winner,
                                [this] { ++callbacks; }});
  }
  // Until the result has played and a tap would leave.
  void RunToLeave(double deadline = 600) {
    world.RunUntil([&] { return room().ui_root().can_leave_battle(); }, deadline);
  }
  void Leave() {
    player.Tap(engine::Vec2{320, 568});
    world.Settle();
  }
  bool LeftWon() { return room().left_troop().cur_action() && room().left_troop().IsPlayFinalAction(); }

  rig::Player& player;
  int callbacks = 0;
};

}  // namespace game
