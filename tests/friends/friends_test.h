#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "protocol/game_config.pb.h"
#include "rig/screens.h"

namespace game {

// Two players in their camps, who reach every screen by touch.
class FriendsTest : public fixture::GameTest {
 protected:
  FriendsTest() {
    for (rig::Player* player : {&ann, &bob}) {
      rig::EnterWorld(*player);
      player->TakePrompts();
    }
  }

  // Brings the pushes that wait.
  static void Fetch(rig::Player& player) {
    player.Send(pb::GameConfig{});
    player.world().Settle();
  }
  static void Change(rig::Player& player, const std::function<void(server::Context&)>& change) {
    player.SetUp(change);
    Fetch(player);
  }
  void Tap(rig::Player& player, std::string_view path) {
    player.Tap(path);
    world.Settle();
  }
  void Tap(rig::Player& player, const engine::Node& node) {
    player.Tap(node.WorldBounds().center());
    world.Settle();
  }

  // The shown widgets of that name, from the top of the screen down.
  static std::vector<engine::Node*> Shown(rig::Player& player, std::string_view name) {
    std::vector<engine::Node*> found;
    player.engine().stage().running_scene()->ForEachNode([&](engine::Node& node) {
      if (node.name() == name && node.IsShown()) found.push_back(&node);
    });
    std::ranges::sort(found, std::ranges::greater{},
                      [](engine::Node* node) { return node->WorldBounds().center().y; });
    return found;
  }
  static std::string TextOf(const engine::Node& row, std::string_view path) {
    return row.Find<engine::Text>(path).string();
  }
  // Each shown row's text at that path, from the top down.
  static std::vector<std::string> Column(rig::Player& player, std::string_view row, std::string_view path) {
    std::vector<std::string> texts;
    for (const engine::Node* node : Shown(player, row)) texts.push_back(TextOf(*node, path));
    return texts;
  }

  rig::Player& ann = world.AddPlayer();
  rig::Player& bob = world.AddPlayer();
};

}  // namespace game
