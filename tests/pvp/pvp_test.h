/*
 * Gives the duel tests a common start and short ways to read the screen, the client's mirrors and
 * the requests sent.
 */
#pragma once

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "logic/arena.h"
#include "logic/ladder.h"
#include "logic/resource.h"
#include "protocol/duels.pb.h"
#include "rig/duels.h"
#include "rig/screens.h"
#include "scene/world/world_scene.h"
#include "server/core/context.h"
#include "server/state/adventure.pb.h"

namespace game {

using rules::RESOURCE_TYPE;
using server::MakeReward;
using testing::ElementsAre;
using testing::IsEmpty;

// A player in the world, with the duels open to them, who goes about by touch.
class PvpTest : public fixture::GameTest {
 protected:
  // The prompts are dropped last, once the world has settled, so that a test's first TakePrompts
  // holds only what its own touches raised.
  explicit PvpTest(const server::Rewards& extra = {}) {
    rig::EnterWorld(player);
    rig::OpenDuelsFor(player, extra);
    world.Settle();
    player.TakePrompts();
  }

  std::string CurrentSubScene() {
    return dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene())
        .sub_scenes()
        .GetCurSubScene()
        ->GetName();
  }
  std::string TextOf(std::string_view path) { return player.Find<engine::Text>(path).string(); }
  bool Shown(std::string_view path) { return player.FindShown(path) != nullptr; }
  int64_t Amount(RESOURCE_TYPE type) { return player.mirrors().resource->GetResourceNum(type); }
  // Compares message names over the whole record of the wire, so the result is a running total
  // that includes requests sent during construction.
  template <class Request>
  size_t Sent() {
    return static_cast<size_t>(std::ranges::count_if(player.wire().requests(), [](const pb::C2GS& request) {
      return protocol::NameOf(*protocol::Content(request)) == protocol::NameOf(Request{});
    }));
  }

  // Initialised before the constructor's body, which already uses it.
  rig::Player& player = world.AddPlayer();
};

}  // namespace game
