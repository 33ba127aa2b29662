#include "battle_test.h"
#include "engine/input/input.h"
#include "logic/troop.h"
#include "protocol/vip.pb.h"
#include "server/core/context.h"
#include "server/state/shops.pb.h"
#include "ui/home/notice_panel.h"

namespace game {
namespace {

using rules::BATTLE_TYPE;
using Room = BattleTest;

std::string Music(rig::Player& player) { return player.services().audio_manager.GetCurrentMusic().value_or(""); }

int ShownFigures(const BattleTroop& troop) {
  return static_cast<int>(std::ranges::count_if(
      troop.roles(), [](const auto& role) { return role->sprite() != nullptr && role->sprite()->IsShown(); }));
}

// A full troop against a full rival, through the real road of a friend duel: the replay reaches the
// server's numbers and winner, and the player leaves to the camp that they came from.
TEST_F(Room, ReplaysAFullDuelToTheServersResultAndLeaves) {
  rig::FillFormation(player, 25);
  world.Settle();
  ASSERT_EQ(player.mirrors().troop->GetFormationMercenaryList().size(), 25);
  const std::string camp_music = Music(player);
  for (const uint64_t seed : {1, 2, 3}) {
    const server::Battle battle = rig::FightBetween(player, seed, 9000, 9000);
    rig::ReceiveFriendDuel(player, 25, battle);
    ASSERT_TRUE(room().IsVisible());
    EXPECT_EQ(ShownFigures(room().left_troop()), 25);
    EXPECT_EQ(ShownFigures(room().right_troop()), 25);
    EXPECT_FALSE(player.FindShown("bp_value")) << "the world panel is hidden";
    EXPECT_EQ(Music(player), "arena_battle");
    // The backdrop and the effect sheets are drawn at half size and shown twice as large.
    const engine::Image& backdrop = room().background_sprite();
    EXPECT_EQ(backdrop.scale(), engine::Vec2(2.05F));
    EXPECT_EQ(backdrop.frame().rect.size(), (engine::Size{320, 578}));
    EXPECT_EQ(backdrop.frame().texture->size(), (engine::Size{320, 578})) << "the whole picture is shown";
    EXPECT_EQ(room().role_effect_sprite().scale(), engine::Vec2(2));

    player.Tap(engine::Vec2{320, 568});
    EXPECT_TRUE(room().IsVisible()) << "a tap before the result leaves nothing";
    RunToLeave();
    EXPECT_EQ(Music(player), battle.left_wins ? "battle_win" : "battle_lose") << seed;
    EXPECT_EQ(room().fragment().turn(), std::ssize(battle.turns)) << seed;
    EXPECT_EQ(player.Find<engine::Text>("turn_text").string(), std::to_string(battle.turns.size()));
    EXPECT_FALSE(player.FindShown("skip_btn"));

    Leave();
    EXPECT_FALSE(room().IsVisible());
    EXPECT_TRUE(player.FindShown("bp_value"));
    EXPECT_EQ(Music(player), camp_music);
    EXPECT_NE(player.engine().input().dispatcher(), room().GetEventDispatcher());
  }
}

// Every skill of the table, hit and dodged, plays all its parts and its rows to the end of the turn.
TEST_F(Room, EverySkillPlaysItsTurnToTheEnd) {
  for (const rules::ActiveSkillRow& skill : tables().active_skill_config) {
    for (const int dodge : {0, 1}) {
      ShowBattle(BATTLE_TYPE::vs_arena_player, 1, "5000:5000#10:0:0:0 0:0:0:0", {skill.ID, dodge, 1000001, 0},
                 true);
      std::set<FRAGMENT_PART> parts;
      world.RunUntil(
          [&] {
            parts.insert(room().fragment().part_index());
            return room().fragment().turn() == 2 || room().fragment().finished();
          },
          30);
      ASSERT_THAT(parts,
                  testing::IsSupersetOf({FRAGMENT_PART::play_scene_effect, FRAGMENT_PART::cast_action,
                                         FRAGMENT_PART::receiver_effect_and_action, FRAGMENT_PART::end_effect}))
          << skill.ID;
      RunToLeave();
      Leave();
      ASSERT_FALSE(room().IsVisible()) << skill.ID;
    }
  }
  EXPECT_EQ(callbacks, 2 * tables().active_skill_config.size());
}

// A battle that the tables or the text cannot explain still shows what it can, reaches the server's
// result, and lets the player go with the callback run once.
TEST_F(Room, ADamagedBattleNeverTrapsThePlayer) {
  struct Case {
    const char* what;
    BATTLE_TYPE type;
    int64_t data;
    std::string property;
    std::vector<int> record;
    bool is_winner;
    const char* music;
  };
  const std::vector<Case> cases = {
      {"an empty record: the left side on equal points",
       BATTLE_TYPE::vs_friend,
       7,
       "300:300#0:0:0:0 0:0:0:0",
       {},
       false,
       "battle_win"},
      {"an empty record: the stronger side",
       BATTLE_TYPE::vs_friend,
       7,
       "300:301#0:0:0:0 0:0:0:0",
       {},
       true,
       "battle_lose"},
      {"a skill without a row",
       BATTLE_TYPE::vs_monster,
       1000001,
       "300:300#0:0:0:0 0:0:0:0",
       {1000001, 0, 4242, 0, 1000001, 0},
       true,
       "battle_win"},
      {"a property text with one side",
       BATTLE_TYPE::vs_monster,
       1000001,
       "300:300#1:2:3:4",
       {1000001, 0},
       false,
       "battle_lose"},
      {"a defense that divides by zero",
       BATTLE_TYPE::vs_golem,
       1000001,
       "300:300#0:-100:0:0 0:0:0:0",
       {1000001, 0},
       true,
       "battle_win"},
      {"a monster without a row",
       BATTLE_TYPE::vs_monster,
       99,
       "300:30#0:0:0:0 0:0:0:0",
       {1000001, 0},
       true,
       "battle_win"},
      {"no rival record",
       BATTLE_TYPE::vs_arena_player,
       9,
       "30:300#0:0:0:0 0:0:0:0",
       {1000001, 0},
       false,
       "battle_lose"},
  };
  for (const Case& battle : cases) {
    ShowBattle(battle.type, battle.data, battle.property, battle.record, battle.is_winner);
    RunToLeave(30);
    EXPECT_EQ(Music(player), battle.music) << battle.what;
    Leave();
    EXPECT_FALSE(room().IsVisible()) << battle.what;
  }
  EXPECT_EQ(callbacks, std::ssize(cases));
  Raise(event::HideBattleRoom{});
  EXPECT_EQ(callbacks, std::ssize(cases)) << "a second leave runs nothing";
}

// A replay that runs its course shows the result that it computed: a receiver brought to 0 falls at
// the end of that turn, whatever the record still holds, and a record that runs out goes to the side
// with more points.
TEST_F(Room, AReplayPlayedToItsEndShowsItsOwnResult) {
  const std::vector<int> three_strikes = {1000001, 0, 1000001, 0, 1000001, 0};
  struct Case {
    std::string property;
    std::vector<int> record;
    int last_turn;
    double right_bp;
    const char* music;
  };
  for (const Case& battle : std::vector<Case>{
           {"300:90#0:0:0:0 0:0:0:0", three_strikes, 1, 0, "battle_win"},
           {"300:91#0:0:0:0 0:0:0:0", three_strikes, 3, -88, "battle_win"},
           {"100:300#0:0:0:0 0:0:0:0", {1000001, 0}, 1, 270, "battle_lose"},
       }) {
    // The server's word is the other one, and is shown only by a skip.
    ShowBattle(BATTLE_TYPE::vs_friend, 7, battle.property, battle.record,
               battle.music != std::string("battle_win"));
    RunToLeave(60);
    EXPECT_EQ(room().fragment().turn(), battle.last_turn) << battle.property;
    EXPECT_EQ(room().right_troop().numbers().cur_bp(), battle.right_bp) << battle.property;
    EXPECT_EQ(Music(player), battle.music) << battle.property;
    Leave();
  }
}

// A friend duel's record may be absent: the start and the result still play, and the player can go.
TEST_F(Room, AFriendDuelWithoutARecordPlaysItsStartAndResult) {
  rig::ReceiveFriendDuel(player, 3, "300:300#0:0:0:0 0:0:0:0", {}, false);
  RunToLeave(30);
  EXPECT_EQ(room().fragment().turn(), 0);
  EXPECT_EQ(Music(player), "battle_win") << "the replay shows its own result: the left side on equal points";
  Leave();
  EXPECT_FALSE(room().IsVisible());
}

TEST_F(Room, ARivalOfMoreThanTwentyFiveStandsItsFirstTwentyFive) {
  rig::ReceiveFriendDuel(player, 30, rig::FightBetween(player, 4, 500, 500));
  EXPECT_EQ(ShownFigures(room().right_troop()), 25);
  EXPECT_EQ(ShownFigures(room().left_troop()), 1);
  RunToLeave();
  Leave();
  EXPECT_FALSE(room().IsVisible());
}

// A skip shows the server's winner whatever the replay had reached; a second skip during the result
// leaves at once.
TEST_F(Room, TheSkipComesAtTurnFiveAndShowsTheServersWinner) {
  std::vector<int> record;
  for (int turn = 0; turn < 12; ++turn) record.insert(record.end(), {1000001, 0});
  // The left side leads all the way, but the server says that it lost.
  ShowBattle(BATTLE_TYPE::vs_friend, 7, "20000:15000#10:0:0:0 0:200:0:0", record, false);
  world.RunUntil([&] { return room().fragment().turn() == 4; });
  EXPECT_FALSE(player.FindShown("skip_btn"));
  world.RunUntil([&] { return player.FindShown("skip_btn") != nullptr; });
  EXPECT_EQ(room().fragment().turn(), 5);
  const double left_bar = player.Find<engine::LoadingBar>("troop1/bp_lbar").percent();
  player.Tap("skip_btn");
  EXPECT_EQ(Music(player), "battle_lose");
  EXPECT_EQ(room().fragment().part_index(), FRAGMENT_PART::battle_end);
  EXPECT_EQ(player.Find<engine::LoadingBar>("troop1/bp_lbar").percent(), left_bar) << "the bars stay";
  world.Run(0.3);
  player.Tap("skip_btn");
  EXPECT_FALSE(room().IsVisible());
  EXPECT_EQ(callbacks, 1);
}

// A skip once the last actions have played, while the result still waits for its leave button, leaves: it does
// not play the result again.
TEST_F(Room, ASkipAfterTheLastActionsLeavesWithoutPlayingTheResultAgain) {
  std::vector<int> record;
  for (int turn = 0; turn < 12; ++turn) record.insert(record.end(), {1000001, 0});
  ShowBattle(BATTLE_TYPE::vs_friend, 7, "20000:15000#10:0:0:0 0:200:0:0", record, false);
  world.RunUntil([&] { return player.FindShown("skip_btn") != nullptr; });
  player.Tap("skip_btn");
  ASSERT_EQ(room().fragment().part_index(), FRAGMENT_PART::battle_end);
  world.RunUntil([&] { return room().fragment().part_index() == FRAGMENT_PART::none; });
  ASSERT_TRUE(player.FindShown("skip_btn")) << "the result still plays";
  player.Tap("skip_btn");
  EXPECT_FALSE(room().IsVisible());
  EXPECT_EQ(callbacks, 1);
}

// The adventurer's pass offers the skip from the first turn, and keeps it when the pass runs out meanwhile.
TEST_F(Room, AnAdventurersPassSkipsFromTheStart) {
  player.SetUp([](server::Context& context) { context.Edit<state::Pass>().set_end_time(context.now() + 60); });
  player.Send(pb::QueryVip{});
  ShowBattle(BATTLE_TYPE::vs_friend, 7, "300:300#0:0:0:0 0:0:0:0", {1000001, 0}, true);
  EXPECT_TRUE(player.FindShown("skip_btn"));
  world.Skip(120);
  EXPECT_TRUE(player.FindShown("skip_btn"));
  player.Tap("skip_btn");
  EXPECT_EQ(Music(player), "battle_win");
}

// While a battle shows, the world opens nothing over it.
TEST_F(Room, TheWorldOpensNothingOverABattle) {
  ShowBattle(BATTLE_TYPE::vs_friend, 7, "300:300#0:0:0:0 0:0:0:0", {1000001, 0}, true);
  Raise(event::ShowWorldSubPanel{screen::NoticePanel{}});
  EXPECT_FALSE(player.FindShown("notice_title"));
  // As from a reply's handler: the second battle reaches the error handler, and the first goes on.
  player.engine().errors().Guard(
      [&] { ShowBattle(BATTLE_TYPE::vs_friend, 7, "300:300#0:0:0:0 0:0:0:0", {}, false); });
  EXPECT_THAT(world.TakeErrors(), testing::ElementsAre(testing::HasSubstr("battle_room is show")));
  EXPECT_EQ(room().fragment().turn(), 0);
  RunToLeave();
  EXPECT_EQ(Music(player), "battle_win") << "the second battle was refused";
  Leave();
  EXPECT_EQ(callbacks, 1);
  Raise(event::ShowWorldSubPanel{screen::NoticePanel{}});
  EXPECT_TRUE(player.FindShown("notice_title")) << "and the world opens it again afterwards";
}

}  // namespace
}  // namespace game
