#pragma once

#include "fixture/game_test.h"
#include "logic/adventure.h"
#include "logic/battle_room_event.h"
#include "logic/resource.h"
#include "logic/user.h"
#include "protocol/user.pb.h"
#include "rules/config_manager.h"
#include "server/rewards.h"
#include "server/state/adventure.pb.h"

namespace game {

using fixture::Message;
using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;
using server::MakeReward;
using testing::ElementsAre;
using testing::IsEmpty;

// A new player whose mirrors are filled.
class AdventureTest : public fixture::GameTest {
 protected:
  rig::Player& Join() {
    rig::Player& joiner = world.AddPlayer();
    joiner.LogIn();
    return joiner;
  }

  void Requery(rig::Player& whom) {
    User& user = *whom.mirrors().user;
    user.Init();
    user.Query();
    world.RunUntil([&] {
      user.PollQueryMsg();
      return !user.IsQuerying();
    });
    world.Settle();
  }

  static void Give(rig::Player& whom, const server::Rewards& rewards) {
    whom.SetUp([&](server::Context& context) { Grant(context, rules::REWARD_SOURCE::game_master, rewards); });
    whom.Send(pb::QueryUserBaseInfo{});
  }
  static pb::RewardInfo Feature(rules::PERMANENT_MARK mark) {
    return MakeReward(REWARD_TYPE::feature, NumberOf(mark));
  }
  static pb::RewardInfo Might() { return MakeReward(REWARD_TYPE::leader_bp, 500'000'000); }

  // Time passes for the server and for the mirrors' clocks.
  void Pass(double seconds) {
    world.Skip(seconds);
    player.mirrors().user->Update(seconds);
  }

  const rules::ConfigManager& tables() { return player.services().config_manager(); }
  int64_t Amount(RESOURCE_TYPE type) { return player.mirrors().resource->GetResourceNum(type); }

  rig::Player& player = Join();
  Adventure& adventure = *player.mirrors().adventure;
  const std::deque<event::ShowBattleRoom>& battles = player.Watch<event::ShowBattleRoom>();
};

}  // namespace game
