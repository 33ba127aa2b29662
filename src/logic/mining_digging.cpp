/*
 * Carries a tap on a cell through to its result. DigOrCollectBlock picks the request: a cell with
 * a fight is asked about, the last dug cell is collected, and another is dug if DigObstacle finds
 * nothing against it. SolveEvent sends the fight as a DigBlock too, so OnDug splits the replies
 * between FinishFight and StartDig. SendGuarded and the reply handlers share last_dig_time, which
 * holds further requests back while one is unanswered.
 */
#include "logic/achievement.h"
#include "logic/adventure.h"
#include "logic/bounded.h"
#include "logic/mining.h"
#include "logic/reward.h"
#include "protocol/mining.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

using rules::BLOCK_TYPE;
using rules::Cell;
using rules::Collect;

// For how long an unanswered request keeps further taps out.
constexpr double kGuardSeconds = 3;

// What a refused collection tells the player.
constexpr Refusal kCollectRefusals[] = {
    {"time_limit", "mining_is_digging"},
};

}  // namespace

void Mining::InitDigging() {
  network_.RegisterEvent([this](const pb::DigBlockRet& reply) { OnDug(reply); });
  network_.RegisterEvent([this](const pb::CollectMineRet& reply) { OnCollected(reply); });
  network_.RegisterEvent([this](const pb::QueryGolemInfoRet& reply) { OnGolemInfo(reply); });
}

// Request needs set_x and set_y. The time noted here starts the guard, and the three reply
// handlers set it back to 0.
template <class Request>
void Mining::SendGuarded(Cell cell) {
  state_.last_dig_time = time_.Now();
  Request request;
  request.set_x(cell.x);
  request.set_y(cell.y);
  network_.Send(request);
}

// A request sent at 100 holds others back until just before 103, unless a reply comes sooner.
bool Mining::AwaitsReply() const { return state_.last_dig_time > time_.Now() - kGuardSeconds; }

bool Mining::IsCollect(int x, int y) const {
  if (Cell{x, y} != cur_position() || cur_block_type() == BLOCK_TYPE::empty) return false;
  if (IsDigging()) {
    Prompt("mining_is_digging");
    return true;
  }
  const rules::MiningDigInfoRow* row = GetBlockInfo(x, y);
  return row != nullptr && row->output_resource_id != 0;
}

bool Mining::DigOrCollectBlock(int x, int y) {
  const Cell cell{x, y};
  const rules::MiningDigInfoRow* row = GetBlockInfo(x, y);
  if (row == nullptr || AwaitsReply()) return false;
  // Tested before the position and DigObstacle, so a fight can be asked about even while a dig
  // runs.
  if (row->can_collect == Collect::fight) {
    SendGuarded<pb::QueryGolemInfo>(cell);
  } else if (cell == cur_position()) {
    // IsCollect is also true, after a prompt, while the dig runs, so IsDigging must be tested as
    // well.
    if (IsCollect(x, y) && !IsDigging()) SendGuarded<pb::CollectMine>(cell);
  } else if (const char* obstacle = DigObstacle(cell, *row)) {
    Prompt(obstacle);
  } else {
    SendGuarded<pb::DigBlock>(cell);
    return true;
  }
  return false;
}

// The order of the tests decides which reason the player sees when several apply.
const char* Mining::DigObstacle(Cell cell, const rules::MiningDigInfoRow& row) const {
  if (IsDigging()) return "mining_is_digging";
  if (!row.YieldsTo(Pickaxe())) return "mining_lack_destroy_level";
  if (tables().Block(cur_block_type()).can_collect != Collect::nothing) return "mining_collect_resource_first";
  if (!area_.block_list.HasEmptyNeighbour(cell)) return "mining_dig_out_of_range";
  return nullptr;
}

bool Mining::SolveEvent(int event_id) {
  // Until an event has been asked about, cur_event_id is empty and differs from any id, so nothing
  // is sent.
  if (state_.cur_event_id != event_id || !adventure_.CanAttemptEvent(event_id) || AwaitsReply()) return false;
  SendGuarded<pb::DigBlock>(state_.cur_event_position);
  return true;
}

void Mining::OnDug(const pb::DigBlockRet& reply) {
  // Lifted before the result is looked at, so that a refusal does not make the player wait out the
  // guard.
  state_.last_dig_time = 0;
  if (reply.result() != "success") return PromptResult(reply.result());
  Place(area_.cur_position, reply.cur_position());
  if (reply.has_golem_num()) {
    const int golems = Counted(reply.golem_num());
    // Compared before golem_num is overwritten: going from 2 to 3 is a discovery, from 3 to 2 is
    // not.
    area_.is_discover_golem = golems > area_.golem_num;
    area_.golem_num = golems;
  }
  // Read after the position is updated but before the reply's blocks are parsed, so the choice
  // below goes by the block as known until now.
  const BLOCK_TYPE kind = KindAtPosition();
  ParseBlockInfo(reply.block_list());
  tables().Block(kind).can_collect == Collect::fight ? FinishFight(kind, reply) : StartDig(kind, reply);
  if (reply.has_dig_recover_time()) state_.dig_recover_time = Counted(reply.dig_recover_time());
  graphic_.DispatchEvent(event::ShowNewMiningBlock{reply.block_list()});
}

void Mining::FinishFight(BLOCK_TYPE kind, const pb::DigBlockRet& reply) {
  if (reply.has_golem_lv()) area_.golem_lv = Counted(reply.golem_lv());
  graphic_.DispatchEvent(event::FinishDigBlock{kind});
  area_.block_list.Set(cur_position(), BLOCK_TYPE::empty);
  if (IsBoss(kind)) achievement_.UpdateStatisticValue(rules::ACHIEVEMENT_TYPE::mining_boss_kill, 1);
  // The cell is already emptied, so the kind read beforehand is passed on.
  RemoveCoordinate(kind, cur_position());
}

void Mining::StartDig(BLOCK_TYPE kind, const pb::DigBlockRet& reply) {
  const rules::MiningDigInfoRow& row = tables().Block(kind);
  if (reply.has_dig_count()) state_.dig_count = Counted(reply.dig_count());
  // Kept before the cell may be emptied below, as GetDigTime and DigObstacle go by it afterwards.
  area_.cur_block_type = KindAtPosition();
  achievement_.UpdateStatisticValue(rules::ACHIEVEMENT_TYPE::strength_pt, row.strength_pt);
  if (row.can_collect == Collect::nothing) area_.block_list.Set(cur_position(), BLOCK_TYPE::empty);
  if (kind == BLOCK_TYPE::rock_purple_gold) {
    graphic_.DispatchEvent(event::FinishDigBlock{});
    graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
  } else if (reply.has_dig_endtime()) {
    // The reply's end time serves as a sign that this dig takes time; the end itself is counted
    // from now. At 100 with a DigTime of 20 it is 120.
    area_.dig_endtime = time_.Now() + row.DigTime(Pickaxe());
  }
  if (!IsDigging()) graphic_.DispatchEvent(event::FinishDigBlock{});
}

void Mining::OnCollected(const pb::CollectMineRet& reply) {
  state_.last_dig_time = 0;
  if (PromptFor(reply.result(), kCollectRefusals) || reply.result() != "success") return;
  // Clears the current block but keeps its kind, which the tip list and the event below still
  // need.
  const BLOCK_TYPE kind = std::exchange(area_.cur_block_type, BLOCK_TYPE::empty);
  area_.block_list.Set(cur_position(), BLOCK_TYPE::empty);
  RemoveCoordinate(kind, cur_position());
  graphic_.DispatchEvent(event::FinishCollectMine{tables().Block(kind).output_resource_count});
}

void Mining::OnGolemInfo(const pb::QueryGolemInfoRet& reply) {
  state_.last_dig_time = 0;
  if (!reply.has_event_id()) return;
  const rules::EventRow* row = tables().event_config.Find(reply.event_id());
  if (row == nullptr) return Log("unknown event " + std::to_string(reply.event_id()));
  // Stored before the panel opens, since SolveEvent accepts this id alone and sends the fight to
  // the position kept with it.
  state_.cur_event_id = row->ID;
  Place(state_.cur_event_position, reply.cur_position());
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::EventPanel{row->event_type, row->ID}});
}

}  // namespace game
