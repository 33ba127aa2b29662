/*
 * Gives the exploring tests a player already on the exploring screen, with short ways to its nodes
 * and its adventure state.
 */
#pragma once

#include "fixture/game_test.h"
#include "lib/maze.h"
#include "logic/adventure.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "scene/exploring_sub_scene.h"
#include "scene/world/world_scene.h"
#include "ui/exploring/exploring_panel.h"

namespace game {

// A new player on the exploring screen, reached by the adventure tab, with no lesson over it.
class ExploreTest : public fixture::GameTest {
 protected:
  ExploreTest() {
    rig::EnterWorld(player);
    rig::LeaveLessonsOut(player);
    rig::OpenExploring(player);
    player.TakePrompts();
  }

  // The casts are to references and throw std::bad_cast when another scene or sub-scene is in
  // front.
  ExploringSubScene& Screen() {
    auto& scene = dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene());
    return dynamic_cast<ExploringSubScene&>(*scene.sub_scenes().GetCurSubScene());
  }
  MazeComponent& Strip() { return Screen().strip(); }
  template <class T = engine::Node>
  T& Shown(std::string_view path) {
    return player.Find<T>(path);
  }
  bool IsShown(std::string_view path) { return player.FindShown(path) != nullptr; }

  rig::Player& player = world.AddPlayer();
  // Must stay below player, since members are initialized in the order they are declared.
  Adventure& adventure = *player.mirrors().adventure;
};

}  // namespace game
