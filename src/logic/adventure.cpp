#include "logic/adventure.h"

#include <algorithm>

#include "logic/bounded.h"
#include "logic/troop.h"
#include "protocol/adventure.pb.h"
#include "protocol/user.pb.h"
#include "rules/config_manager.h"
#include "rules/mazes.h"
#include "util/network.h"

namespace game {
namespace {

using rules::AREA_DIFFICULTY_LEVEL;
using rules::MAZE_TYPE;

// A field that the message leaves out keeps its value.
MazeInfo Merged(MazeInfo maze, const pb::MazeInfo& info) {
  if (info.has_event_time()) maze.event_time = Counted(info.event_time());
  if (info.has_event_is_finish()) maze.event_is_finish = info.event_is_finish();
  if (info.has_box_num()) maze.box_num = Counted(info.box_num());
  if (info.has_box_time()) maze.box_time = Counted(info.box_time());
  if (const auto status = rules::FromNumber<rules::EXPLORE_BOX_TYPE>(info.first_box_status()))
    maze.first_box_status = *status;
  if (info.has_is_new()) maze.is_new = info.is_new();
  if (info.has_has_explored_time()) maze.has_explored_time = info.has_explored_time();
  if (info.has_add_time()) maze.add_time = info.add_time();
  return maze;
}

// What a refused entry tells the player.
constexpr Refusal kEnterRefusals[] = {
    {"bp_limit", "adventure_maze_bp_limit"},
};

// What a refused opening of the boxes tells the player; any other refusal is a failure.
constexpr Refusal kOpenBoxRefusals[] = {
    {"bag_full", "adventure_open_box_not_enough_space"},
};

}  // namespace

void Adventure::Init() {
  state_ = {};
  network_.RegisterEvent([this](const pb::QueryAdventureMazeListRet& reply) { OnMazeList(reply); });
  network_.RegisterEvent([this](const pb::UnlockNewAdventureMaze& push) {
    UnlockMaze(push.maze_info(), push.is_unlock_difficulty());
  });
  network_.RegisterEvent([this](const pb::EnterAdventureMazeRet& reply) { OnEntered(reply); });
  network_.RegisterEvent([this](const pb::SolveAdventureEventRet& reply) { OnEventSolved(reply); });
  network_.RegisterEvent([this](const pb::OpenBoxRet& reply) { OnBoxesOpened(reply); });
  network_.RegisterEvent([this](const pb::UpdateBaseInfo& push) {
    if (push.base_info_type() != "max_box_num") return;
    SetMaxBoxNum(static_cast<int>(Bounded(push.new_value(), 0, kMostCounted<int>)));
    graphic_.DispatchEvent(event::ShowMazeBox{true, GetCurMazeInfo() ? GetCurMazeInfo()->box_num : 0});
  });
}

void Adventure::OnMazeList(const pb::QueryAdventureMazeListRet& reply) {
  for (const pb::MazeInfo& info : reply.maze_list()) {
    if (IsKnownMaze(info.id())) state_.maze_list[info.id()] = Merged({.id = info.id(), .is_new = false}, info);
  }
  for (const auto& entry : reply.event_cd_list())
    state_.event_cd_list[entry.id()] = static_cast<double>(Counted(entry.cd_time()));
  for (const auto& entry : reply.event_fail_time_list())
    state_.event_fail_time_list[entry.id()] = Counted(entry.fail_time());
  SetMaxBoxNum(reply.max_box_num());
  state_.event_reset_mark = reply.event_reset_mark();
  ParseAreaInfo(reply.area_list());
  InitCurrentMaze(reply.cur_maze_id());
  state_.explored_time = 0;
}

bool Adventure::IsKnownMaze(int maze_id) const {
  if (tables().adventure_maze_config.Find(maze_id) != nullptr) return true;
  Log("unknown maze " + std::to_string(maze_id));
  return false;
}

void Adventure::InitCurrentMaze(int maze_id) {
  if (!state_.maze_list.contains(maze_id)) return Log("maze not held: " + std::to_string(maze_id));
  const rules::AdventureMazeRow& row = tables().adventure_maze_config.At(maze_id);
  MazeInfo& maze = state_.maze_list[maze_id];
  state_.cur_maze_template_info = &row;
  state_.cur_maze_info = &maze;
  state_.income_info = &tables().adventure_income_config.At(row.income_id);
  state_.explored_box_time = maze.box_time;
  state_.explored_box_num = maze.box_num;
  state_.maze_event_status = maze.event_time >= row.event_time ? StatusOnceExplored()
                             : maze.event_time > 0             ? EventStatus::is_exploring
                                                               : EventStatus::not_start_explore;
  CheckNextMaze();
}

void Adventure::CheckNextMaze() {
  const rules::AdventureMazeRow* next = rules::NextMaze(tables(), *cur_maze_template_info());
  const bool is_boss = cur_maze_template_info()->type == MAZE_TYPE::boss;
  state_.can_enter_next_area = next != nullptr && is_boss && GetCurMazeInfo()->event_is_finish;
  state_.can_enter_next_maze = next != nullptr && !is_boss && state_.maze_list.contains(next->ID);
  if (state_.can_enter_next_area || state_.can_enter_next_maze) state_.next_maze_id = next->ID;
}

void Adventure::EnterMaze(int maze_id) {
  if (maze_id == cur_maze_id()) return;
  if (!state_.maze_list.contains(maze_id)) return Prompt("adventure_maze_is_locked");
  SendEnter(maze_id);
}

void Adventure::EnterNextMaze() {
  if (!can_enter_next_area() && !can_enter_next_maze()) return;
  const int64_t limit = rules::EntryBpLimit(tables(), tables().adventure_maze_config.At(next_maze_id()));
  if (IsMazeNew(next_maze_id()) && limit > troop_.GetTroopBP()) return Prompt("adventure_maze_bp_limit");
  SendEnter(next_maze_id());
}

void Adventure::SendEnter(int maze_id) {
  pb::EnterAdventureMaze request;
  request.set_maze_id(maze_id);
  network_.Send(request);
}

void Adventure::OnEntered(const pb::EnterAdventureMazeRet& reply) {
  if (PromptFor(reply.result(), kEnterRefusals) || reply.result() != "success") return;
  const std::string name = std::to_string(reply.maze_id());
  if (!state_.maze_list.contains(reply.maze_id())) return Log("maze not held: " + name);
  if (std::exchange(state_.maze_list[reply.maze_id()].is_new, false)) services_.analytics.startLevel(name);
  const auto minutes = static_cast<int64_t>(std::exchange(state_.explored_time, 0) / 60);
  services_.analytics.triggerEvent("mazetime", {std::to_string(cur_maze_id()), "", std::to_string(minutes)});
  InitCurrentMaze(reply.maze_id());
  graphic_.DispatchEvent(event::EnterMaze{cur_area_id(), cur_difficulty()});
}

void Adventure::UnlockMaze(const pb::MazeInfo& info, bool is_unlock_difficulty) {
  if (state_.maze_list.contains(info.id()) || !IsKnownMaze(info.id())) return;
  state_.maze_list[info.id()] = Merged({.id = info.id(), .add_time = static_cast<int64_t>(time_.Now())}, info);
  if (is_unlock_difficulty) {
    const auto& income =
        tables().adventure_income_config.At(tables().adventure_maze_config.At(info.id()).income_id);
    UnlockArea(income.area_id, income.difficulty);
  }
  graphic_.DispatchEvent(event::UnlockNewAdventureMaze{is_unlock_difficulty});
}

void Adventure::UnlockArea(int area_id, AREA_DIFFICULTY_LEVEL difficulty) {
  if (area_id < 1 || area_id > rules::MAX_AREA_NUM) return;
  if (IsDifficultyUnlocked(area_id, difficulty)) Log("repeat unlock");
  state_.area_list[area_id - 1] |= rules::MaskOf(difficulty);
}

void Adventure::ParseAreaInfo(const std::string& area_list_str) {
  state_.area_list = {};
  std::copy_n(area_list_str.begin(), std::min(area_list_str.size(), state_.area_list.size()),
              state_.area_list.begin());
}

int Adventure::AreaByte(int area_id) const {
  return area_id >= 1 && area_id <= rules::MAX_AREA_NUM ? state_.area_list[area_id - 1] : 0;
}

bool Adventure::IsDifficultyUnlocked(int area_id, AREA_DIFFICULTY_LEVEL difficulty) const {
  return (AreaByte(area_id) & rules::MaskOf(difficulty)) != 0;
}

bool Adventure::IsMazeClear(int maze_id) const {
  return state_.maze_list.contains(maze_id) && state_.maze_list.at(maze_id).event_is_finish;
}

bool Adventure::IsMazeNew(int maze_id) const {
  return !state_.maze_list.contains(maze_id) || state_.maze_list.at(maze_id).is_new;
}

void Adventure::OpenBox() { network_.Send(pb::OpenBox{}); }

void Adventure::OnBoxesOpened(const pb::OpenBoxRet& reply) {
  if (PromptFor(reply.result(), kOpenBoxRefusals)) return;
  if (reply.result() != "success") return Prompt("adventure_open_box_failure");
  if (reply.has_maze_info() && state_.cur_maze_info != nullptr) {
    *state_.cur_maze_info = Merged(*state_.cur_maze_info, reply.maze_info());
    InitCurrentMaze(cur_maze_id());
  }
  graphic_.DispatchEvent(event::ShowMazeBox{true, reply.open_box_num(), true});
}

}  // namespace game
