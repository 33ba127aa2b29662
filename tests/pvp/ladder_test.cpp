/*
 * Drives the ladder and the duels' hub by touch and compares what the screens show with the
 * client's mirrors and the rules. One fixture starts inside the ladder with the duels already
 * open; the other starts in the world with them still closed and grants a mark to open them. State
 * is changed on the server through SetUp, and a query or a touch follows before the screen is
 * read.
 */
#include "protocol/user.pb.h"
#include "pvp_test.h"
#include "server/computer_players.h"
#include "server/rewards.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

class LadderByTouch : public PvpTest {
 protected:
  // PvpTest's constructor has already entered the world and opened the duels, so this one only has
  // to walk to the screen.
  LadderByTouch() {
    rig::GoToDuels(player);
    // Where the tutorial presses the ladder's block.
    player.Tap(engine::Vec2{320, 685});
  }

  static std::string Row(int pos, std::string_view widget) {
    return "rival" + std::to_string(pos) + "/" + std::string(widget);
  }
  // Turns the sure loss of a new leader into a win. The grant is made in the server's context, so
  // the player sends a query afterwards to hear of it.
  void GrowStrong() {
    player.SetUp([](server::Context& context) {
      Grant(context, rules::REWARD_SOURCE::game_master, {MakeReward(rules::REWARD_TYPE::leader_bp, 500'000'000)});
    });
    player.Send(pb::QueryUserBaseInfo{});
  }
};

// A loss costs a rest that the screen counts down and that refuses a challenge by touch; once it is over, a win
// takes the rival's rank, and the screen shows it when the replay is left.
TEST_F(LadderByTouch, AClimbAfterTheRestThatALossCosts) {
  ASSERT_EQ(CurrentSubScene(), "ladder_sub_scene");
  // A reference to the live mirror: later reads through it see the new ranks, while start and
  // target are copies that keep the old ones.
  const Ladder& ladder = *player.mirrors().ladder;
  const int start = ladder.GetCurRank();
  EXPECT_EQ(TextOf("top/rank_value"), std::to_string(start));
  EXPECT_EQ(TextOf("reward_bg/num"), std::to_string(rules::LadderRewardOf(start)));
  EXPECT_EQ(TextOf("top/cd"), "0:00");
  for (int pos = 1; pos <= 10; ++pos) {
    ASSERT_TRUE(Shown("rival" + std::to_string(pos))) << pos;
    EXPECT_EQ(TextOf(Row(pos, "rank_value")), std::to_string(*ladder.GetSingleRivalInfo(pos)->rank));
  }

  player.Tap(Row(10, "challenge_btn"));
  ASSERT_FALSE(rig::WatchDuel(player)) << "a new leader is no match for anyone on the ladder";
  EXPECT_EQ(TextOf("top/rank_value"), std::to_string(start));
  EXPECT_EQ(TextOf("top/challenge_num"), "9");
  // challenge_cd is a moment, not a span, so the time left is worked out afresh from the clock on
  // each call.
  const auto rest_shown = [&] {
    return panel_util::GetTimeStr(static_cast<double>(ladder.challenge_cd()) - player.services().time.Now(), true);
  };
  EXPECT_THAT(TextOf("top/cd"), testing::StartsWith("01:5"));
  EXPECT_EQ(TextOf("top/cd"), rest_shown());
  world.Run(30);
  EXPECT_EQ(TextOf("top/cd"), rest_shown());
  player.Tap(Row(10, "challenge_btn"));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("ladder_chanllenge_time_limit"));
  // The one request is the lost duel's; the touch during the rest was refused before anything was
  // sent.
  EXPECT_EQ(Sent<pb::ChallengeLadder>(), 1);

  // The rest read less than two minutes when it was first checked, so 30 and then 91 seconds, 121
  // in all, outlast it.
  world.Run(91);
  EXPECT_EQ(TextOf("top/cd"), "0:00");
  GrowStrong();
  // Read before the duel, because the win deals a new list and row 10 then holds another rank.
  const int target = *ladder.GetSingleRivalInfo(10)->rank;
  player.Tap(Row(10, "challenge_btn"));
  ASSERT_TRUE(rig::WatchDuel(player));
  EXPECT_EQ(ladder.GetCurRank(), target);
  EXPECT_EQ(TextOf("top/rank_value"), std::to_string(target));
  // The count went from 9 to 8, so the touch refused during the rest cost no challenge.
  EXPECT_EQ(TextOf("top/challenge_num"), "8");
  EXPECT_EQ(TextOf("reward_bg/num"), std::to_string(rules::LadderRewardOf(target)));
  EXPECT_LT(*ladder.GetSingleRivalInfo(10)->rank, target) << "the list moved up with the player";
  EXPECT_EQ(TextOf(Row(10, "rank_value")), std::to_string(*ladder.GetSingleRivalInfo(10)->rank));
}

// The top ten: the podium rows dressed, and each rank's daily medals.
TEST_F(LadderByTouch, TheTopTenShowsThePodiumAndTheRewards) {
  player.Tap("top_ten_rank_btn");
  ASSERT_TRUE(Shown("reward_num"));
  // Indexed from 0 while the rows count from 1: row 4 is checked against rewards[3], which is 5.
  const std::vector<std::string> rewards = {"10", "8", "6", "5", "5", "5", "5", "5", "5", "5"};
  for (int pos = 1; pos <= 10; ++pos) {
    EXPECT_EQ(TextOf(Row(pos, "rank")), std::to_string(pos));
    EXPECT_EQ(TextOf(Row(pos, "reward_num")), rewards[pos - 1]) << pos;
    auto& backing = player.Find<engine::Image>(Row(pos, "rank_bg"));
    EXPECT_EQ(backing.picture(), pos <= 3 ? "bg/rank_decorate.png" : "bg/heroformation_bgempty_d.png");
    EXPECT_EQ(backing.opacity(), pos <= 3 ? 255 : 128);
    EXPECT_EQ(player.Find(Row(pos, "bg")).position(), engine::Vec2(50, 60)) << "the leader's icon, " << pos;
  }
  player.Tap("close_btn");
  EXPECT_FALSE(Shown("reward_num"));
}

// Built on GameTest rather than PvpTest, whose constructor would open the duels that these tests
// need to find closed.
class PvpHub : public fixture::GameTest {
 protected:
  PvpHub() {
    rig::EnterWorld(player);
    player.TakePrompts();
  }

  // This member hides server::Grant inside the class, so the call in the lambda has to be
  // qualified. Prompts raised by the grant are taken away, leaving a test only those of its own
  // touches.
  void Grant(rules::PERMANENT_MARK mark) {
    player.SetUp([mark](server::Context& context) {
      server::Grant(context, rules::REWARD_SOURCE::game_master,
                    {MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(mark))});
    });
    player.Send(pb::QueryUserBaseInfo{});
    player.TakePrompts();
  }
  std::string CurrentSubScene() {
    return dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene())
        .sub_scenes()
        .GetCurSubScene()
        ->GetName();
  }

  rig::Player& player = world.AddPlayer();
};

// The arena tab waits for the arena's mark, and the hub's ladder block for the ladder's: each says which maze opens
// it and asks the server nothing. A short round shows only the rivals that it has.
TEST_F(PvpHub, EachWayInWaitsForItsMark) {
  rig::GoToDuels(player);
  EXPECT_THAT(player.TakePrompts(), ElementsAre("feature_unlock"));
  EXPECT_EQ(CurrentSubScene(), "main_sub_scene");

  // Only the arena's mark is given, so the tab opens while the ladder's block in the hub still
  // refuses.
  Grant(rules::PERMANENT_MARK::arena);
  rig::GoToDuels(player);
  ASSERT_EQ(CurrentSubScene(), "pvp_sub_scene");
  EXPECT_EQ(player.Find<engine::Text>("rank/rank").string(), "0") << "no rank yet";
  EXPECT_EQ(player.Find<engine::Text>("arena/cd").string(), "0:00:00");
  player.Tap("rank");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("feature_unlock"));
  EXPECT_EQ(CurrentSubScene(), "pvp_sub_scene");

  // The round is laid down before the arena is entered. Numbers 596 to 600 make five rivals, so
  // rows 6 to 9 stay hidden, and an end 3600 seconds away reads as 1:00:00.
  player.SetUp([](server::Context& context) {
    auto& round = context.Edit<state::ArenaRound>();
    for (int number = 596; number <= 600; ++number) round.add_rivals(server::ComputerPlayerId(number));
    round.set_challenges(10);
    round.set_end_time(context.now() + 3600);
  });
  player.Tap("arena");
  ASSERT_EQ(CurrentSubScene(), "arena_sub_scene");
  for (int pos = 1; pos <= 9; ++pos)
    EXPECT_EQ(player.FindShown("rival" + std::to_string(pos)) != nullptr, pos <= 5);
  EXPECT_EQ(player.Find<engine::Text>("refresh_btn/time").string(), "1:00:00");
}

}  // namespace
}  // namespace game
