/*
 * Turns the seconds that pass in the current maze into gold, experience, progress towards its
 * event and boxes to open. `Explore` is hooked in ahead of requests, so the handlers work on a
 * maze already counted up to now; `counted_until` marks how far that has gone. `OpenBox` then
 * trades the boxes found for loot, as far as the bag has room.
 */
#include "server/adventure/exploring.h"

#include <algorithm>

#include "protocol/user.pb.h"
#include "rules/config_manager.h"
#include "rules/mazes.h"
#include "server/adventure/loot.h"
#include "server/bag.h"
#include "server/shops/vip.h"
#include "server/state/adventure.pb.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::EXPLORE_BOX_TYPE;
using state::Mazes;

// Time left over from the last count is kept in `box_time` and added first. With a wait of 100, 30
// carried over and 250 new seconds, two boxes are found and 80 is kept. Once the boxes are at
// their limit the leftover is dropped, so time spent full does not count towards a later box.
void FindBoxes(Context& context, pb::MazeInfo& maze, double seconds) {
  const rules::AdventureMazeRow& row = context.tables().adventure_maze_config.At(maze.id());
  double time = maze.box_time() + seconds;
  for (; maze.box_num() < MaxBoxNum(context); maze.set_box_num(maze.box_num() + 1)) {
    // Worked out anew for each box, because finding the first one changes the status and with it
    // the wait.
    const bool is_first = maze.first_box_status() == NumberOf(EXPLORE_BOX_TYPE::never_get);
    const double wait = BoxWait(row, is_first, HasHadAdventurerPass(context));
    if (time < wait) return maze.set_box_time(time);
    time -= wait;
    if (is_first) maze.set_first_box_status(NumberOf(EXPLORE_BOX_TYPE::already_get));
  }
  maze.set_box_time(0);
}

// The client counts the same by itself, so nothing is pushed.
void Explore(Context& context) {
  const int64_t seconds = context.now() - context.Get<Mazes>().counted_until();
  // If the clock stands still or has gone back, nothing changes and `counted_until` stays, so no
  // second is paid twice.
  if (!context.Get<Mazes>().has_cur_maze_id() || seconds <= 0) return;
  auto& mazes = context.Edit<Mazes>();
  mazes.set_counted_until(context.now());
  // `at` relies on the current maze being among those held, which `EnterMaze` checks before it
  // sets the id.
  pb::MazeInfo& maze = mazes.mutable_held()->at(mazes.cur_maze_id());
  const rules::AdventureMazeRow& row = context.tables().adventure_maze_config.At(maze.id());
  const rules::AdventureIncomeRow& income = context.tables().adventure_income_config.At(row.income_id);
  Deposit(context, rules::RESOURCE_TYPE::gold_coin, income.gold_coin * seconds);
  Deposit(context, rules::RESOURCE_TYPE::exp, income.exp * seconds);
  maze.set_has_explored_time(maze.has_explored_time() + seconds);
  // Capped at the time the event needs, which is the mark `SolveEvent` compares with.
  maze.set_event_time(std::min<double>(maze.event_time() + static_cast<double>(seconds), row.event_time));
  FindBoxes(context, maze, static_cast<double>(seconds));
}

void OpenBox(Context& context, const pb::OpenBox& /*request*/, pb::OpenBoxRet& reply) {
  auto& mazes = context.Edit<Mazes>();
  Require(mazes.has_cur_maze_id(), "failure");
  pb::MazeInfo& maze = mazes.mutable_held()->at(mazes.cur_maze_id());
  // A client running ahead may already show a box that is not counted here. The slack is tried
  // when no box is there, so it does not add to boxes already found.
  if (maze.box_num() == 0) FindBoxes(context, maze, kClockSlack);
  Require(maze.box_num() > 0, "failure");
  // A box holds one item at most; those that might not fit stay shut.
  const int opened = std::min(maze.box_num(), BagSpace(context));
  Require(opened > 0, "bag_full");

  const rules::AdventureMazeRow& row = context.tables().adventure_maze_config.At(maze.id());
  Rewards rewards;
  for (int i = 0; i < opened; ++i) Gather(rewards, BoxLoot(context, row));
  // The maze's first box, found and not yet opened, holds a find where the boxes hold no item of their own.
  const auto& data = context.data().Get<state::AdventureData>("adventure");
  // Read before the status becomes `already_open` below; after that the extra find is not given
  // again for this maze.
  const bool is_first = maze.first_box_status() == NumberOf(EXPLORE_BOX_TYPE::already_get);
  if (is_first && row.type != rules::MAZE_TYPE::item && data.has_first_box_find())
    Gather(rewards, RollGroup(context, data.first_box_find()));
  Grant(context, rules::REWARD_SOURCE::open_box, rewards);
  maze.set_box_num(maze.box_num() - opened);
  maze.set_first_box_status(NumberOf(EXPLORE_BOX_TYPE::already_open));
  *reply.mutable_maze_info() = maze;
  reply.set_open_box_num(opened);
}

}  // namespace

int MaxBoxNum(Context& context) {
  return context.data().Get<state::AdventureData>("adventure").boxes() + context.Get<Mazes>().bought_boxes();
}

void AddBoxPlaces(Context& context, int places) {
  context.Edit<Mazes>().set_bought_boxes(context.Get<Mazes>().bought_boxes() + places);
  pb::UpdateBaseInfo push;
  push.set_base_info_type("max_box_num");
  // The push carries the new total and not the number of places added.
  push.set_new_value(MaxBoxNum(context));
  context.Push(push);
}

void AddExploringRoutes(Routes& routes) {
  routes.before_each.emplace_back(Explore);
  routes.On(OpenBox);
}

}  // namespace server
