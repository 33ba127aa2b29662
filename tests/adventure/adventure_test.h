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
#include "server/state/player.pb.h"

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
    // A reply still under way would end a batch of its own after the first query's, and hold the chain.
    world.Settle();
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

  struct Refused {
    const char* request = nullptr;
    // What the client shows of it; "" for nothing.
    const char* prompt = nullptr;
    // The reply's own word, where it is checked.
    const char* result = nullptr;
  };
  // Sends each request past the mirrors' checks, and expects the prompt that its refusal shows, if any, the reply's
  // word where given, and no change on the server. The player is taken out of their maze, so that time brings in
  // nothing meanwhile.
  void ExpectRefusals(std::initializer_list<Refused> cases) {
    player.SetUp([](server::Context& context) { context.Edit<state::Mazes>().clear_cur_maze_id(); });
    const std::string before = ServerState();
    for (const auto& [request, prompt, result] : cases) {
      player.Send(*protocol::Content(Message<pb::C2GS>(request)));
      const std::vector<std::string> prompts = player.TakePrompts();
      if (*prompt == '\0') {
        EXPECT_THAT(prompts, IsEmpty()) << request;
      } else {
        EXPECT_THAT(prompts, ElementsAre(prompt)) << request;
      }
      if (result != nullptr) {
        EXPECT_EQ(LastResult(), result) << request;
      }
    }
    EXPECT_EQ(ServerState(), before);
  }
  // The word of the last reply that the server sent, which ends its batch.
  std::string LastResult() {
    const auto& batches = player.wire().batches();
    if (batches.empty() || batches.back().gs2cs().empty()) return "(no reply)";
    const protocol::Message* reply = protocol::Content(*batches.back().gs2cs().rbegin());
    const auto* field = reply == nullptr ? nullptr : reply->GetDescriptor()->FindFieldByName("result");
    return field == nullptr ? "(no result)" : reply->GetReflection()->GetString(*reply, field);
  }
  static void Empty(server::Context& context, std::initializer_list<RESOURCE_TYPE> types) {
    for (const RESOURCE_TYPE type : types) context.Edit<state::Wallet>().mutable_amounts()->erase(NumberOf(type));
  }

  const rules::ConfigManager& tables() { return player.services().config_manager(); }
  int64_t Amount(RESOURCE_TYPE type) { return player.mirrors().resource->GetResourceNum(type); }

  rig::Player& player = Join();
  Adventure& adventure = *player.mirrors().adventure;
  const std::deque<event::ShowBattleRoom>& battles = player.Watch<event::ShowBattleRoom>();
};

}  // namespace game
