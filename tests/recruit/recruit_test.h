#pragma once

#include "engine/skeleton/skeleton.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/troop.pb.h"
#include "protocol/user.pb.h"
#include "rig/recruiting.h"
#include "rig/screens.h"
#include "scene/world/world_scene.h"
#include "server/core/context.h"
#include "server/rewards.h"

namespace game {

using rules::RESOURCE_TYPE;
using server::MakeReward;
using testing::ElementsAre;
using testing::IsEmpty;

// Where the tutorial presses the recruit screen while its magic door is hidden, and the boxes that open from it.
inline constexpr engine::Vec2 kBloodDiamondRow{320, 873};
inline constexpr engine::Vec2 kGoldCoinRow{320, 695};
inline constexpr engine::Vec2 kFriendRow{320, 518};
inline constexpr engine::Vec2 kTempleRow{320, 340};
inline constexpr engine::Vec2 kConfirm{435, 456};
inline constexpr engine::Vec2 kHeroCard{183, 571};
inline constexpr engine::Vec2 kBoxClose{595, 782};
inline constexpr engine::Vec2 kPageBack{75, 38};
inline constexpr engine::Vec2 kBackdrop{320, 873};

// A player in the world at the recruit screen, who goes about by touch. A new player holds 5000 gold coins and 100
// blood diamonds; the temple, and with it the magic door, opens only when asked.
class RecruitTest : public fixture::GameTest {
 protected:
  explicit RecruitTest(const server::Rewards& extra = {}, bool temple = false) {
    rig::EnterWorld(player);
    rig::OpenRecruitingFor(player, extra, temple);
    world.Settle();
    player.TakePrompts();
    rig::GoToRecruiting(player);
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
  int Mercenaries() { return player.mirrors().troop->GetCurMercenaryNum(); }
  template <class Request>
  size_t Sent() {
    return static_cast<size_t>(std::ranges::count_if(player.wire().requests(), [](const pb::C2GS& request) {
      return protocol::NameOf(*protocol::Content(request)) == protocol::NameOf(Request{});
    }));
  }
  std::vector<std::string> SentDoors() {
    std::vector<std::string> doors;
    for (const pb::RecruitMercenary& request : player.wire().Seen<pb::RecruitMercenary>())
      doors.push_back(request.door_type());
    return doors;
  }
  void Give(RESOURCE_TYPE type, int64_t amount) {
    player.SetUp([&](server::Context& context) {
      Grant(context, rules::REWARD_SOURCE::game_master, {MakeReward(type, amount)});
    });
    player.Send(pb::QueryUserBaseInfo{});
  }
  // The card's face down skeleton, and the portrait that its turn shows.
  engine::Skeleton* Card(int card) {
    return dynamic_cast<engine::Skeleton*>(player.FindShown("card" + std::to_string(card)));
  }
  bool Turned(int card) { return Shown("portrait" + std::to_string(card)); }
  bool PageShown() { return Shown("biography_bg"); }
  void RecruitAtGoldDoor() {
    player.Tap(kGoldCoinRow);
    player.Tap(kConfirm);
    world.Settle();
  }

  rig::Player& player = world.AddPlayer();
};

}  // namespace game
