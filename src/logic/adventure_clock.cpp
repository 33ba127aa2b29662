/*
 * Moves the current maze forward by the time that has passed. Income, the event's clock and the
 * boxes run side by side, each on its own counter, with Update driving all three once there is a
 * current maze. StartExplore must be called before the event's clock runs, while income and boxes
 * do not wait for it.
 */
#include <algorithm>
#include <cmath>

#include "logic/adventure.h"
#include "logic/resource.h"
#include "logic/vip.h"
#include "rules/mazes.h"

namespace game {
namespace {

using rules::EXPLORE_BOX_TYPE;

constexpr double MAX_UPDATE_EXP_COIN_TIME = 1;

}  // namespace

void Adventure::StartExplore() {
  if (maze_event_status() == EventStatus::not_start_explore) state_.maze_event_status = EventStatus::is_exploring;
}

void Adventure::Update(double elapsed_time) {
  if (GetCurMazeInfo() == nullptr) return;
  UpdateIncome(elapsed_time);
  if (maze_event_status() == EventStatus::is_exploring) UpdateEventClock(elapsed_time);
  // Holding the maximum stops the box clock, so no time is saved up towards further boxes.
  if (state_.explored_box_num < max_box_num()) UpdateBoxes(elapsed_time);
  state_.explored_time += elapsed_time;
}

void Adventure::UpdateIncome(double elapsed_time) {
  state_.update_exp_coin_time += elapsed_time;
  if (state_.update_exp_coin_time < MAX_UPDATE_EXP_COIN_TIME) return;
  // Only whole seconds are paid and the fraction stays for later: 0.7 and then 0.7 make 1.4, which
  // pays 1 second and keeps 0.4.
  const auto seconds = static_cast<int64_t>(state_.update_exp_coin_time);
  state_.update_exp_coin_time -= static_cast<double>(seconds);
  resource_.IncreaseGoldCoinAndExp(income_info()->gold_coin * seconds, income_info()->exp * seconds);
  graphic_.DispatchEvent(event::UpdateResourceList{});
}

void Adventure::UpdateEventClock(double elapsed_time) {
  const rules::AdventureMazeRow& row = *cur_maze_template_info();
  const double explored = state_.cur_maze_info->event_time += elapsed_time;
  graphic_.DispatchEvent(event::UpdateExploreEventProgress{row.event_id, explored, row.event_time});
  if (explored >= row.event_time) state_.maze_event_status = StatusOnceExplored();
}

Adventure::EventStatus Adventure::StatusOnceExplored() const {
  return GetCurMazeInfo()->event_is_finish ? EventStatus::solved : EventStatus::explored_but_not_solve;
}

void Adventure::UpdateBoxes(double elapsed_time) {
  MazeInfo& maze = *state_.cur_maze_info;
  // Taken before first_box_status changes below, because BoxWait depends on it.
  const double wait = BoxWait();
  const bool awaits_first = maze.first_box_status == EXPLORE_BOX_TYPE::never_get;
  state_.explored_box_time += elapsed_time;
  double found = std::floor(state_.explored_box_time / wait);
  if (awaits_first && found > 0) {
    // The first wait yields one box however long the step was; the time left over stays in the
    // clock and counts towards the next.
    found = 1;
    maze.first_box_status = EXPLORE_BOX_TYPE::already_get;
    state_.explored_box_num = 0;
  }
  // For later boxes, a wait of 60 and 130 seconds on the clock find 2 and leave 10.
  maze.box_time = state_.explored_box_time -= found * wait;
  maze.box_num = state_.explored_box_num =
      static_cast<int>(std::min<double>(state_.explored_box_num + found, max_box_num()));
  if (!awaits_first && maze.box_num == max_box_num()) state_.explored_box_time = 0;
  if (found > 0) graphic_.DispatchEvent(event::ShowMazeBox{});
}

double Adventure::BoxWait() const {
  const VipInfo* pass = vip_.GetVipInfo(rules::VIP_TYPE::adventure);
  return rules::BoxWait(*cur_maze_template_info(),
                        GetCurMazeInfo()->first_box_status == EXPLORE_BOX_TYPE::never_get,
                        pass != nullptr && pass->reward_mark != rules::VIP_STATE::unbuy);
}

Adventure::BoxTime Adventure::GetBoxRemainTime() const {
  const MazeInfo* maze = GetCurMazeInfo();
  // With nothing left, a full time of 1 keeps left / full at 0 instead of dividing by zero.
  if (maze == nullptr ||
      (maze->first_box_status != EXPLORE_BOX_TYPE::never_get && state_.explored_box_num == max_box_num()))
    return {0, 1};
  return {BoxWait() - state_.explored_box_time, BoxWait()};
}

}  // namespace game
