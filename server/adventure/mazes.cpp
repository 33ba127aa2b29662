/*
 * Keeps which mazes the player holds, which one is current and whether its event is solved, and
 * opens further mazes as events are solved. `SolveEvent` leads the way: it checks the time, leaves
 * the try to `AttemptEvent`, gives the loot and then lets `OpenWhatFollows` unlock the rest. The
 * state is shared with the exploring code, which adds time and boxes to the current maze.
 * `StartMazes` has to come first for a new player, as it sets the current maze and the point from
 * which time counts.
 */
#include "server/adventure/mazes.h"

#include "rules/config_manager.h"
#include "rules/mazes.h"
#include "server/adventure/attempts.h"
#include "server/adventure/exploring.h"
#include "server/adventure/loot.h"
#include "server/marks.h"
#include "server/state/adventure.pb.h"
#include "server/statistics.h"
#include "server/troop/roster.h"

namespace server {
namespace {

using rules::AdventureMazeRow;
using rules::MAZE_TYPE;
using state::Mazes;

const rules::AdventureIncomeRow& IncomeOf(Context& context, int maze_id) {
  return context.tables().adventure_income_config.At(context.tables().adventure_maze_config.At(maze_id).income_id);
}

// Writes the starting values even over an entry that exists, so the caller has to make sure that a
// maze with progress is not passed here.
pb::MazeInfo& Hold(Context& context, int maze_id) {
  pb::MazeInfo& maze = (*context.Edit<Mazes>().mutable_held())[maze_id];
  maze.set_id(maze_id);
  maze.set_is_new(true);
  maze.set_first_box_status(NumberOf(rules::EXPLORE_BOX_TYPE::never_get));
  maze.set_add_time(context.now());
  return maze;
}

// In the first area from `area_id` on that has the difficulty.
void OpenDifficulty(Context& context, int area_id, rules::AREA_DIFFICULTY_LEVEL difficulty) {
  // Areas without the difficulty are passed over and the search ends at the first match, even if
  // that maze is already held. Past the last area nothing opens.
  for (; area_id <= rules::MAX_AREA_NUM; ++area_id) {
    if (const auto* first = context.tables().area_info_config.At(area_id).FindMaze(difficulty, MAZE_TYPE::exp))
      return UnlockMaze(context, first->ID);
  }
}

void OpenWhatFollows(Context& context, const AdventureMazeRow& maze) {
  const rules::AdventureIncomeRow& income = IncomeOf(context, maze.ID);
  if (const AdventureMazeRow* next = rules::NextMaze(context.tables(), maze)) UnlockMaze(context, next->ID);
  // Beating a boss opens the same difficulty further on, starting with the area after this one.
  if (maze.type == MAZE_TYPE::boss) OpenDifficulty(context, income.area_id + 1, income.difficulty);
  for (const state::DifficultyGate& gate : context.data().Get<state::AdventureData>("adventure").gates()) {
    if (gate.maze_id() != maze.ID) continue;
    // `value` throws if the data names a difficulty that does not exist.
    const auto difficulty = rules::FromNumber<rules::AREA_DIFFICULTY_LEVEL>(gate.difficulty()).value();
    // A gate without areas opens one maze, in the first area that has the difficulty. A gate with
    // areas starts a search from each of them.
    if (gate.areas().empty()) OpenDifficulty(context, 1, difficulty);
    for (const int area_id : gate.areas()) OpenDifficulty(context, area_id, difficulty);
  }
}

void QueryMazes(Context& context, const pb::QueryAdventureMazeList& /*request*/,
                pb::QueryAdventureMazeListRet& reply) {
  // One byte per area, with a bit for each difficulty in which a maze is held. Mazes of two
  // difficulties in area 2 set two bits in the byte at index 1.
  std::string areas(rules::MAX_AREA_NUM, '\0');
  for (const auto& [id, maze] : context.Get<Mazes>().held()) {
    *reply.add_maze_list() = maze;
    const rules::AdventureIncomeRow& income = IncomeOf(context, id);
    char& area = areas.at(income.area_id - 1);
    area = static_cast<char>(area | MaskOf(income.difficulty));
  }
  reply.set_area_list(areas);
  reply.set_cur_maze_id(context.Get<Mazes>().cur_maze_id());
  reply.set_max_box_num(MaxBoxNum(context));
  DescribeAttempts(context, reply);
}

void EnterMaze(Context& context, const pb::EnterAdventureMaze& request, pb::EnterAdventureMazeRet& reply) {
  auto& mazes = context.Edit<Mazes>();
  Require(mazes.held().contains(request.maze_id()), "maze_is_locked");
  pb::MazeInfo& maze = mazes.mutable_held()->at(request.maze_id());
  const int64_t limit = EntryBpLimit(context.tables(), context.tables().adventure_maze_config.At(maze.id()));
  // The limit applies while the maze is new. After the first entry a weaker troop may come back.
  Require(!maze.is_new() || limit <= CurrentTroop(context).battle_point, "bp_limit");
  maze.set_is_new(false);
  // Time up to this request has already gone to the former maze, because `Explore` runs
  // beforehand; from here on it counts for the new one.
  mazes.set_cur_maze_id(maze.id());
  reply.set_maze_id(maze.id());
}

void SolveEvent(Context& context, const pb::SolveAdventureEvent& request, pb::SolveAdventureEventRet& reply) {
  auto& mazes = context.Edit<Mazes>();
  const AdventureMazeRow* row = context.tables().adventure_maze_config.Find(mazes.cur_maze_id());
  // The client can name the event of the current maze and no other; without a current maze there
  // is no row.
  Require(row != nullptr && row->event_id == request.event_id(), "event_not_exist");
  pb::MazeInfo& maze = mazes.mutable_held()->at(row->ID);
  Require(!maze.event_is_finish(), "already_solved");
  // Where 600 seconds are needed, 598 are enough, which makes up for a client whose clock is
  // ahead. The time is then filled up, so a try that is lost does not have to wait for it again.
  Require(maze.event_time() + kClockSlack >= row->event_time, "not_enough_event_time");
  maze.set_event_time(row->event_time);

  // A lost try is an ordinary answer: `reply` already holds the outcome, and the maze stays
  // unsolved.
  if (!AttemptEvent(context, context.tables().event_config.At(row->event_id), reply)) return;
  maze.set_event_is_finish(true);
  AddStatistic(context, rules::ACHIEVEMENT_TYPE::maze, row->ID);
  Grant(context, rules::REWARD_SOURCE::adventure_event, MazeEventLoot(context, *row));
  OpenWhatFollows(context, *row);
}

}  // namespace

void StartMazes(Context& context) {
  // The first maze is not new, so `EnterMaze` sets no battle point limit for it, and no unlock is
  // pushed.
  Hold(context, rules::kFirstMazeId).set_is_new(false);
  context.Edit<Mazes>().set_cur_maze_id(rules::kFirstMazeId);
  context.Edit<Mazes>().set_counted_until(context.now());
}

void UnlockMaze(Context& context, int maze_id) {
  // Several paths can lead to the same maze. Without this return, `Hold` would mark it as new
  // again and reset its first box.
  if (context.Get<Mazes>().held().contains(maze_id)) return;
  pb::UnlockNewAdventureMaze push;
  // `OpenDifficulty` enters a difficulty by its maze of type `exp`, so that type tells the client
  // that a difficulty has opened.
  push.set_is_unlock_difficulty(context.tables().adventure_maze_config.At(maze_id).type == MAZE_TYPE::exp);
  *push.mutable_maze_info() = Hold(context, maze_id);
  context.Push(push);
}

bool IsMazeClear(Context& context, int maze_id) {
  const auto& held = context.Get<Mazes>().held();
  return held.contains(maze_id) && held.at(maze_id).event_is_finish();
}

void AddMazeRoutes(Routes& routes) {
  routes.On(QueryMazes);
  routes.On(EnterMaze);
  routes.On(SolveEvent);
}

}  // namespace server
