#include "battle_test.h"
#include "engine/widget/text.h"
#include "logic/arena.h"
#include "protocol/user.pb.h"
#include "server/rewards.h"

namespace game {
namespace {

using Duels = BattleTest;

// An arena duel that the server really fought plays to the result that the server gave, under the
// rival's name, and the arena hears of it only when the player leaves.
TEST_F(Duels, AnArenaDuelEndsAsTheServerFoughtIt) {
  player.SetUp([](server::Context& context) {
    Grant(context, rules::REWARD_SOURCE::game_master,
          {server::MakeReward(rules::REWARD_TYPE::feature, NumberOf(rules::PERMANENT_MARK::arena))});
  });
  player.Send(pb::QueryUserBaseInfo{});
  Arena& arena = *player.mirrors().arena;
  arena.Query();
  world.Settle();
  const auto& results = player.Watch<event::ArenaChallengeResult>();
  for (const int pos : {1, 9}) {
    const size_t before = results.size();
    arena.ChallengeRival(pos);
    world.Settle();
    ASSERT_TRUE(room().IsVisible()) << pos;
    EXPECT_EQ(player.Find<engine::Text>("troop2/role_name").string(), arena.GetSingleRivalInfo(pos)->leader_name);
    RunToLeave();
    EXPECT_EQ(results.size(), before);
    const bool won = room().is_winner();
    EXPECT_EQ(player.services().audio_manager.GetCurrentMusic(), won ? "battle_win" : "battle_lose") << pos;
    Leave();
    ASSERT_EQ(results.size(), before + 1);
    EXPECT_EQ(results.back().result == "success", won) << pos;
  }
}

}  // namespace
}  // namespace game
