/*
 * Takes an event from the player's attempt to its outcome. SolveEvent checks the event, the bag,
 * the cool-down and the price, and sends a request only when the exploring is done; OnEventSolved
 * then records a success. A battle goes on to ShowBattle, which keeps the cool-downs and the lost
 * attempts and holds the report back until the replay ends. Those two maps feed the checks of the
 * next attempt.
 */
#include <cmath>

#include "logic/achievement.h"
#include "logic/adventure.h"
#include "logic/bag.h"
#include "logic/battle_room_event.h"
#include "logic/bounded.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "protocol/adventure.pb.h"
#include "rules/config_manager.h"
#include "rules/mazes.h"
#include "util/network.h"

namespace game {
namespace {

constexpr int kFirstGolemEventId = NumberOf(rules::MINING_EVENT_TYPE_ID::golem) + 1;

// What a refused event tells the player; any other word is the battle's outcome.
constexpr Refusal kSolveRefusals[] = {
    {"already_solved", "adventure_event_already_solved"},
    {"not_enough_event_time", "adventure_event_is_exploring"},
    {"not_enough_resource", "resource_general_not_enough"},
};

}  // namespace

bool Adventure::IsAdventureEvent(int event_id) const {
  return cur_maze_template_info() != nullptr && cur_maze_template_info()->event_id == event_id;
}

bool Adventure::IsEventInCD(int event_id) const {
  const auto end = state_.event_cd_list.find(event_id);
  // The list holds the moment a cool-down ends, so an entry in the past counts as none. With an
  // end of 1300 and a time of 1100.5, the prompt says 200 seconds.
  if (end == state_.event_cd_list.end() || end->second <= time_.Now()) return false;
  Prompt("adventure_event_is_in_cd", {static_cast<int64_t>(std::ceil(end->second - time_.Now()))});
  return true;
}

double Adventure::GetCurEventCD() const {
  const auto end = state_.event_cd_list.find(cur_maze_template_info() ? cur_maze_template_info()->event_id : 0);
  return end == state_.event_cd_list.end() || end->second == 0 ? 0 : end->second - time_.Now();
}

int Adventure::GetEventFailTime(int event_id) const {
  return state_.event_fail_time_list.contains(event_id) ? state_.event_fail_time_list.at(event_id) : 0;
}

bool Adventure::CheckEventCost(int event_id) const {
  const rules::EventRow* row = tables().event_config.Find(event_id);
  return row != nullptr && resource_.CheckPrice(rules::EventPrice(*row, GetEventFailTime(event_id)), true);
}

bool Adventure::CanAttemptEvent(int event_id) const {
  if (bag_.GetSpaceCount() < rules::EVENT_MAX_BAG_SPACE_COUNT) {
    // Shown as the words it makes, not as a key.
    graphic_.DispatchEvent(
        event::ShowPromptPanel::Ready(services_.i18n.Format("bag_full_num", {rules::EVENT_MAX_BAG_SPACE_COUNT})));
    return false;
  }
  // The first obstacle ends the check, so the price is not looked at during a cool-down and the
  // player gets one prompt, not two.
  return !IsEventInCD(event_id) && CheckEventCost(event_id);
}

int Adventure::CheckEventResetMark() {
  using namespace rules::CHECKIN_TIME;
  const TimeInfo now = Time::GetServerTimeInfo(time_.Now());
  const int period = rules::CheckInSlot(now.hour);
  // The mark holds one bit, that of the period last seen. In period 2 it is 1 << 2 = 4; a look in
  // another period finds its own bit unset and clears the counts.
  if ((state_.event_reset_mark & 1 << period) == 0) {
    state_.event_reset_mark = 1 << period;
    state_.event_fail_time_list.clear();
  }
  // With the boundary at hour 12 and the time 10:20:30, this gives 2 * 3600 - 20 * 60 - 30 = 5970
  // seconds.
  return (std::array{first, second, third}[period] - now.hour) * 3600 - now.min * 60 - now.sec;
}

bool Adventure::SolveEvent(int event_id) {
  if (!IsAdventureEvent(event_id)) {
    Prompt("adventure_event_not_exist");
    return false;
  }
  if (!CanAttemptEvent(event_id)) return false;
  switch (maze_event_status()) {
    case EventStatus::explored_but_not_solve: {
      pb::SolveAdventureEvent request;
      request.set_event_id(event_id);
      network_.Send(request);
      break;
    }
    case EventStatus::solved: Prompt("adventure_event_already_solved"); break;
    case EventStatus::is_exploring: Prompt("adventure_event_is_exploring"); break;
    case EventStatus::not_start_explore: Prompt("adventure_event_not_start_explore"); break;
    case EventStatus::not_exist: break;
  }
  // True even where only a prompt was shown; false is kept for an attempt turned down by the
  // checks above.
  return true;
}

void Adventure::OnEventSolved(const pb::SolveAdventureEventRet& reply) {
  if (PromptFor(reply.result(), kSolveRefusals)) return;
  const rules::EventRow* row = tables().event_config.Find(reply.event_id());
  if (row == nullptr) return Log("unknown event " + std::to_string(reply.event_id()));

  const bool solved = reply.result() == "success";
  if (solved && IsAdventureEvent(row->ID)) {
    // Set before the achievements are told, because they ask back whether a maze is clear.
    state_.cur_maze_info->event_is_finish = true;
    state_.maze_event_status = EventStatus::solved;
    CheckNextMaze();
    achievement_.UpdateStatisticValue(rules::ACHIEVEMENT_TYPE::maze, cur_maze_id());
  }
  // Stands outside the check for the current maze's event, so this one counts without being the
  // event in the way.
  if (solved && row->ID == kFirstGolemEventId)
    services_.platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_FLOWER);

  if (row->event_type != rules::ADVENTURE_EVENT_TYPE::battle) return ReportEvent({row->ID, solved, false});
  if (!reply.battle_record().empty()) ShowBattle(*row, reply);
}

void Adventure::ShowBattle(const rules::EventRow& row, const pb::SolveAdventureEventRet& reply) {
  const bool is_winner = reply.result() == "success";
  if (is_winner) {
    state_.event_cd_list.erase(row.ID);
    state_.event_fail_time_list.erase(row.ID);
  } else {
    // A defeat at 1000 with a fail_cd of 300 bars the event until 1300. The first defeat creates
    // the count at zero and raises it to 1, and CheckEventCost passes it on to the price.
    state_.event_cd_list[row.ID] = time_.Now() + row.fail_cd;
    ++state_.event_fail_time_list[row.ID];
  }
  const rules::BATTLE_TYPE type = rules::BattleTypeOf(row.ID);
  if (type == rules::BATTLE_TYPE::vs_monster) {
    const std::string level = std::to_string(cur_maze_id());
    is_winner ? services_.analytics.finishLevel(level) : services_.analytics.failLevel(level);
  }
  // The callback runs after this call has returned, so it copies the id and the outcome instead of
  // referring to the row or the reply.
  graphic_.DispatchEvent(
      event::ShowBattleRoom::Of(type, row.monster_id, reply, is_winner, [this, id = row.ID, is_winner] {
        ReportEvent({id, is_winner, true});
      }));
}

void Adventure::ReportEvent(const event::SolveEventResult& result) {
  graphic_.DispatchEvent(result);
  if (result.is_finish) graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
}

}  // namespace game
