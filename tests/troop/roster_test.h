#pragma once

#include <vector>

#include "fixture/game_test.h"
#include "logic/troop.h"
#include "rig/screens.h"
#include "scene/world/world_scene.h"

namespace game {

// A player in the camp, by real touches against the real server, who opens features and hires on the server.
class RosterTest : public fixture::GameTest {
 protected:
  RosterTest() {
    rig::EnterWorld(player);
    player.TakePrompts();
  }

  // Grants the marks, as a maze would, and hires so many of the library's kinds, one of each in turn.
  void Open(const std::vector<rules::PERMANENT_MARK>& marks, int hires = 0);
  void OpenAll(int hires = 0);

  Troop& troop() { return *player.mirrors().troop; }
  const rules::ConfigManager& tables() { return player.services().config_manager(); }
  std::string SubSceneName() {
    const auto& scene = dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene());
    return scene.sub_scenes().GetCurSubScene()->GetName();
  }
  void Raise(const auto& event) { player.services().graphic.DispatchEvent(event); }
  // The first owned one that is not the leader.
  int Hireling();

  rig::Player& player = world.AddPlayer();
};

}  // namespace game
