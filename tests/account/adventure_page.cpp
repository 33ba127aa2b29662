/*
 * Supplies a page of random moves on the adventure, the mine, the arena and the ladder. The setup
 * first changes the server's state so that these features are open and many mazes are held; the
 * actions then work through the client's mirrors, and the description writes out what those
 * mirrors hold. Several actions read the mirror first to pick an argument that has a chance of
 * being accepted.
 */
#include "logic/achievement.h"
#include "logic/adventure.h"
#include "logic/arena.h"
#include "logic/ladder.h"
#include "logic/mining.h"
#include "logic/troop.h"
#include "mirror_test.h"
#include "protocol/adventure.pb.h"
#include "rules/config_manager.h"
#include "server/marks.h"
#include "server/mining/miner.h"
#include "server/rewards.h"
#include "server/state/adventure.pb.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;

// The setup hands out this many mazes, counted from the one after the first.
constexpr int kMazesHeld = 50;

// A cell whose dig the server could accept, or the current one, whose ore may wait.
rules::Cell SomeCell(const Mining& mining, server::Dice& dice) {
  // Starting with the current position keeps the list from being empty, so the dice have something
  // to pick even when no block can be reached.
  std::vector<rules::Cell> cells = {mining.cur_position()};
  for (const rules::Block& block : mining.GetBlockList().blocks()) {
    // Solid blocks with no empty cell beside them are left out, as are cells already dug.
    if (block.kind != NumberOf(rules::BLOCK_TYPE::empty) && mining.GetBlockList().HasEmptyNeighbour(block.cell))
      cells.push_back(block.cell);
  }
  return dice.Pick(cells);
}

}  // namespace

MirrorPage AdventurePage() {
  MirrorPage page;
  // Strong enough for the first areas and not for all; the first mazes explored already; every duel and the mine
  // open.
  page.setup = [](server::Context& context) {
    using enum rules::PERMANENT_MARK;
    // The marks are set before the grants and the mazes that follow.
    for (const auto mark : {mining, quary, arena, ladder}) server::SetMark(context, mark);
    server::Grant(context, rules::REWARD_SOURCE::game_master,
                  {server::MakeReward(rules::REWARD_TYPE::leader_bp, 100'000)});
    server::UpgradePickaxe(context, 5);
    auto& held = *context.Edit<state::Mazes>().mutable_held();
    // Begins one past the first maze id and includes the upper end, which makes exactly fifty
    // mazes; the first maze itself is left as it is.
    for (int maze_id = rules::kFirstMazeId + 1; maze_id <= rules::kFirstMazeId + kMazesHeld; ++maze_id) {
      pb::UnlockNewAdventureMaze push;
      // The assignment copies the held maze into the push and yields the push's own message, so
      // the reference edits that copy and not the held one. An id that is not yet held starts from
      // default values.
      pb::MazeInfo& maze = *push.mutable_maze_info() = held[maze_id];
      maze.set_id(maze_id);
      maze.set_is_new(true);
      // The time comes from the maze's own row in the table, so each maze starts with the value
      // configured for it.
      maze.set_event_time(context.tables().adventure_maze_config.At(maze_id).event_time);
      // Copies the edited maze back, so the server's state and the push tell the same story.
      // Without it the client would hear of changes that the server does not hold.
      held[maze_id] = maze;
      push.set_is_unlock_difficulty(true);
      context.Push(push);
    }
  };
  // Exploring is started before the event is tried. The event id comes from the current maze's
  // template, which may be null, so the check must stay ahead of the second call. The action is
  // listed twice below, which gives it twice the share under an even draw.
  const auto solve = [](Mirrors& m, server::Dice&) {
    m.adventure->StartExplore();
    if (m.adventure->cur_maze_template_info())
      m.adventure->SolveEvent(m.adventure->cur_maze_template_info()->event_id);
  };
  page.actions = {
      // The leader carries the troop, when the other page has not sent them off.
      [](Mirrors& m, server::Dice&) { m.troop->InsertMercenaryToFormation(m.troop->GetCurFormationId(), 1); },
      [](Mirrors& m, server::Dice& d) { m.adventure->EnterMaze(d.Pick(m.adventure->GetMazeList()).first); },
      [](Mirrors& m, server::Dice&) { m.adventure->EnterNextMaze(); },
      solve,
      solve,
      [](Mirrors& m, server::Dice&) { m.adventure->OpenBox(); },
      [](Mirrors& m, server::Dice&) { m.mining->QueryBlockInfo(); },
      [](Mirrors& m, server::Dice& d) {
        // One cell is drawn and both coordinates are taken from it; separate draws could name a
        // place that holds no block.
        const rules::Cell cell = SomeCell(*m.mining, d);
        m.mining->DigOrCollectBlock(cell.x, cell.y);
      },
      [](Mirrors& m, server::Dice& d) {
        const rules::Cell cell = SomeCell(*m.mining, d);
        m.mining->DigOrCollectBlock(cell.x, cell.y);
      },
      [](Mirrors& m, server::Dice&) {
        // There may be no event at the moment, and the action then does nothing.
        if (const auto event_id = m.mining->cur_event_id()) m.mining->SolveEvent(*event_id);
      },
      [](Mirrors& m, server::Dice&) { m.mining->UseTNT(); },
      [](Mirrors& m, server::Dice& d) {
        // A number between the two ends is cast straight to the type, so the tools from junior to
        // ultimate must be numbered without gaps.
        m.mining->UseTool(static_cast<RESOURCE_TYPE>(d.Between(NumberOf(RESOURCE_TYPE::junior_tool),
                                                               NumberOf(RESOURCE_TYPE::ultimate_tool))),
                          static_cast<int>(d.Between(1, 5)));
      },
      [](Mirrors& m, server::Dice&) { m.mining->RefreshArea(); },
      [](Mirrors& m, server::Dice& d) { m.mining->AddProject(static_cast<int>(d.Between(1, 12))); },
      [](Mirrors& m, server::Dice&) { m.mining->UnlockProjectSlot(); },
      [](Mirrors& m, server::Dice&) { m.mining->GetProjectReward(); },
      [](Mirrors& m, server::Dice&) { m.arena->Query(); },
      [](Mirrors& m, server::Dice& d) { m.arena->ChallengeRival(static_cast<int>(d.Between(1, 9))); },
      [](Mirrors& m, server::Dice&) { m.arena->RefreshRival(); },
      [](Mirrors& m, server::Dice& d) {
        // The exchange list is asked for before a prize is claimed from it.
        m.arena->QueryExchangeConfig();
        m.arena->MedalPrize(static_cast<int>(d.Between(1, 8)));
      },
      [](Mirrors& m, server::Dice&) { m.ladder->Query(); },
      [](Mirrors& m, server::Dice& d) { m.ladder->ChallengeRival(static_cast<int>(d.Between(1, 10))); },
      [](Mirrors& m, server::Dice&) { m.ladder->TopTenQuery(); },
  };
  // What a login brings. Exploring times and boxes move with the clock, which this play leaves standing.
  page.describe = [](Mirrors& m, std::ostream& out) {
    const Adventure& adventure = *m.adventure;
    // The fail time is looked up under the maze id plus 900,000, not under the maze id itself.
    for (const auto& [id, maze] : adventure.GetMazeList())
      out << "maze " << id << ' ' << maze.is_new << ' ' << maze.event_is_finish << ' '
          << adventure.GetEventFailTime(id + 900'000) << '\n';
    out << "mazes " << adventure.cur_maze_id() << ' ' << adventure.max_box_num() << ' '
        << adventure.can_enter_next_maze() << ' ' << adventure.can_enter_next_area() << '\n';
    // Writes one mark for each pair of area and difficulty in a single unbroken row; the line
    // break that opens the mine's text ends it.
    for (int area = 1; area <= rules::MAX_AREA_NUM; ++area) {
      for (const auto difficulty : rules::AllOf<rules::AREA_DIFFICULTY_LEVEL>())
        out << adventure.IsDifficultyUnlocked(area, difficulty);
    }
    const Mining& mining = *m.mining;
    out << "\nmine " << mining.pickaxe_id() << ' ' << mining.dig_count() << '/' << mining.dig_max_count() << ' '
        << mining.cur_position().x << ',' << mining.cur_position().y << ' ' << mining.GetAreaRefreshTime() << ' '
        << mining.golem_num() << ' ' << mining.GetMaxProjectCount() << '\n';
    // Slots count from 1, and a slot without a project gives null and writes nothing. The number
    // of the slot is not written, only the project in it.
    for (int slot = 1; slot <= rules::MAX_PROJECT_COUNT; ++slot) {
      if (const ProjectInfo* project = mining.GetProjectInfo(slot))
        out << "project " << project->id << ' ' << project->endtime << '\n';
    }
    out << "duels " << m.arena->refresh_time() << ' ' << m.ladder->GetCurRank() << '\n';
    using enum rules::ACHIEVEMENT_TYPE;
    // Just the statistics that adventures, duels and the mine feed; the steps reached are not
    // compared here.
    for (const auto type : {maze, strength_pt, arena_win, arena_win1, arena_win4, mining_boss_kill})
      out << NameOf(type) << ' ' << m.achievement->GetStatisticValue(type) << '\n';
  };
  return page;
}

}  // namespace game
