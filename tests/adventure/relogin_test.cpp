/*
 * Checks that a player who loads everything again finds the mirrors just as play left them. It
 * plays a little in the maze, mine, arena and ladder, writes the mirrors out as text, fetches the
 * state from the server anew and compares the two texts.
 */
#include <sstream>

#include "adventure_test.h"
#include "logic/achievement.h"
#include "logic/arena.h"
#include "logic/ladder.h"
#include "logic/mining.h"

namespace game {
namespace {

using Relogin = AdventureTest;
using rules::ACHIEVEMENT_TYPE;
using rules::PERMANENT_MARK;

// Anything to be compared across the reload has to be written here; a value that is left out can
// differ unnoticed. One text for all mirrors lets a single comparison show each line that changed.
std::string Describe(Mirrors& mirrors) {
  std::ostringstream text;
  // The comma fold writes each value with a space after it and yields the stream, which then takes
  // the line break. It needs at least one value.
  const auto line = [&](const auto&... values) { ((text << values << ' '), ...) << '\n'; };
  for (const auto& [id, maze] : mirrors.adventure->GetMazeList()) line(id, maze.is_new, maze.event_is_finish);
  line(mirrors.adventure->cur_maze_id(), mirrors.adventure->max_box_num());
  const Mining& mining = *mirrors.mining;
  line(mining.pickaxe_id(), mining.dig_count(), mining.dig_max_count(), mining.cur_position().x,
       mining.cur_position().y);
  line(NumberOf(mining.cur_block_type()), mining.IsProjectCompleted(),
       WriteBlockText(mining.GetBlockList().blocks()));
  for (const auto& [pos, rival] : mirrors.arena->GetRivalList()) line(pos, rival.leader_name, rival.state);
  line(mirrors.arena->win_num(), mirrors.arena->challenge_num(), mirrors.arena->refresh_time());
  for (const auto& [pos, rival] : mirrors.ladder->GetRivalList()) line(pos, rival.leader_name, *rival.rank);
  line(mirrors.ladder->GetCurRank(), mirrors.ladder->challenge_num());
  for (const auto type : {ACHIEVEMENT_TYPE::maze, ACHIEVEMENT_TYPE::strength_pt, ACHIEVEMENT_TYPE::arena_win,
                          ACHIEVEMENT_TYPE::arena_win1})
    line(mirrors.achievement->GetStatisticValue(type));
  return text.str();
}

TEST_F(Relogin, FindsTheMirrorsAsPlayLeftThem) {
  Mirrors& mirrors = player.mirrors();
  const auto open_screens = [&] {
    mirrors.mining->QueryBlockInfo();
    mirrors.arena->Query();
    mirrors.ladder->Query();
    world.Settle();
  };
  Give(player, {Feature(PERMANENT_MARK::mining), Feature(PERMANENT_MARK::arena), Feature(PERMANENT_MARK::ladder),
                MakeReward(REWARD_TYPE::pickaxe_level, 5), MakeReward(REWARD_TYPE::pickaxe_count, 9)});
  open_screens();
  Give(player, {Might()});
  adventure.StartExplore();
  Pass(2);
  adventure.SolveEvent(1000001);
  // This dig is never collected, so the comparison covers a mine with its block still pending.
  mirrors.mining->DigOrCollectBlock(-3, 3);
  mirrors.arena->ChallengeRival(2);
  mirrors.ladder->ChallengeRival(3);
  world.Settle();
  adventure.EnterNextMaze();
  world.Settle();
  // The maze event, the arena and the ladder give one battle each. Without all three the
  // comparison would prove less, so the test stops here.
  ASSERT_EQ(battles.size(), 3);

  const std::string played = Describe(mirrors);
  Requery(player);
  open_screens();
  EXPECT_EQ(Describe(mirrors), played);
}

}  // namespace
}  // namespace game
