#pragma once

#include <array>
#include <map>
#include <optional>

#include "logic/bounded.h"
#include "logic/mirror.h"
#include "rules/tables/adventure.h"

namespace pb {
class EnterAdventureMazeRet;
class MazeInfo;
class OpenBoxRet;
class QueryAdventureMazeListRet;
class SolveAdventureEventRet;
}  // namespace pb

namespace game::event {

struct EnterMaze {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::enter_maze;

  int area_id = 0;
  rules::AREA_DIFFICULTY_LEVEL difficulty = rules::AREA_DIFFICULTY_LEVEL::easy;
};

struct UpdateExploreEventProgress {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_explore_event_progress;

  int event_id = 0;
  double event_time = 0;
  int need_time = 0;
};

struct SolveEventResult {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::solve_event_result;

  int event_id = 0;
  bool is_finish = false;
  bool have_battle = false;
};

struct UnlockNewAdventureMaze {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::unlock_new_adventure_maze;

  bool is_unlock_difficulty = false;
};

struct ShowMazeBox {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::show_maze_box;

  // False when boxes were only found.
  bool is_open = false;
  int open_box_num = 0;
  // Only the reply to opening boxes brings what they held; the other news of boxes brings nothing.
  bool has_rewards = false;
};

}  // namespace game::event

namespace game::screen {

struct EventPanel {
  static constexpr std::string_view kName = "event_panel";

  rules::ADVENTURE_EVENT_TYPE event_type = rules::ADVENTURE_EVENT_TYPE::battle;
  int event_id = 0;
};

}  // namespace game::screen

namespace game {

// A maze that the player holds. Times are seconds of exploring.
struct MazeInfo {
  int id = 0;
  double event_time = 0;
  bool event_is_finish = false;
  int box_num = 0;
  double box_time = 0;
  rules::EXPLORE_BOX_TYPE first_box_status = rules::EXPLORE_BOX_TYPE::never_get;
  bool is_new = true;
  int64_t has_explored_time = 0;
  int64_t add_time = 0;
};

// The player's mazes and the events in their way. Between replies it runs the exploring clock, so that income,
// the event and the boxes are seen to come; the server counts the same and has the last word.
// It counts solved events into the achievements, which ask it whether a step's maze is clear: they call each other.
class Adventure final : public Mirror {
 public:
  using EventStatus = rules::ADVENTURE_MAZE_EVENT_STATUS;
  struct BoxTime {
    double left;
    double full;
  };

  Adventure(Services& services, Achievement& achievement, Bag& bag, Resource& resource, Troop& troop, Vip& vip)
      : Mirror(services), achievement_(achievement), bag_(bag), resource_(resource), troop_(troop), vip_(vip) {}

  void Init();
  void Update(double elapsed_time);

  void EnterMaze(int maze_id);
  void EnterNextMaze();
  void StartExplore();
  void OpenBox();
  // Whether the event's box may close.
  bool SolveEvent(int event_id);

  bool IsAdventureEvent(int event_id) const;
  // These three tell the player what stands in the way. The first asks for bag space and then the other two.
  bool CanAttemptEvent(int event_id) const;
  bool IsEventInCD(int event_id) const;
  bool CheckEventCost(int event_id) const;
  // Negative once the cool-down has passed.
  double GetCurEventCD() const;
  int GetEventFailTime(int event_id) const;
  // Forgets the lost attempts if a new period of the day has begun. Answers the seconds to the next.
  int CheckEventResetMark();

  BoxTime GetBoxRemainTime() const;
  void SetMaxBoxNum(int num) { state_.max_box_num = Counted(num); }

  bool IsAreaUnlocked(int area_id) const { return AreaByte(area_id) != 0; }
  bool IsDifficultyUnlocked(int area_id, rules::AREA_DIFFICULTY_LEVEL difficulty) const;
  bool IsMazeClear(int maze_id) const;
  bool IsMazeNew(int maze_id) const;
  const std::map<int, MazeInfo>& GetMazeList() const { return state_.maze_list; }

  // Null until the list of mazes has come.
  const MazeInfo* GetCurMazeInfo() const { return state_.cur_maze_info; }
  const rules::AdventureMazeRow* cur_maze_template_info() const { return state_.cur_maze_template_info; }
  const rules::AdventureIncomeRow* income_info() const { return state_.income_info; }

  int cur_maze_id() const { return GetCurMazeInfo() ? GetCurMazeInfo()->id : 0; }
  int cur_area_id() const { return income_info() ? income_info()->area_id : 0; }
  rules::AREA_DIFFICULTY_LEVEL cur_difficulty() const {
    return income_info() ? income_info()->difficulty : rules::AREA_DIFFICULTY_LEVEL::easy;
  }
  int max_box_num() const { return state_.max_box_num; }
  EventStatus maze_event_status() const { return state_.maze_event_status; }
  bool can_enter_next_area() const { return state_.can_enter_next_area; }
  bool can_enter_next_maze() const { return state_.can_enter_next_maze; }
  int next_maze_id() const { return state_.next_maze_id; }

 private:
  struct State {
    std::map<int, MazeInfo> maze_list;
    std::map<int, double> event_cd_list;
    std::map<int, int> event_fail_time_list;
    std::array<uint8_t, rules::MAX_AREA_NUM> area_list{};
    int max_box_num = 0;
    int event_reset_mark = 0;

    MazeInfo* cur_maze_info = nullptr;
    const rules::AdventureMazeRow* cur_maze_template_info = nullptr;
    const rules::AdventureIncomeRow* income_info = nullptr;
    EventStatus maze_event_status = EventStatus::not_exist;
    bool can_enter_next_area = false;
    bool can_enter_next_maze = false;
    int next_maze_id = 0;

    double update_exp_coin_time = 0;
    double explored_time = 0;
    double explored_box_time = 0;
    int explored_box_num = 0;
  };

  void OnMazeList(const pb::QueryAdventureMazeListRet& reply);
  void OnEntered(const pb::EnterAdventureMazeRet& reply);
  void OnBoxesOpened(const pb::OpenBoxRet& reply);
  void OnEventSolved(const pb::SolveAdventureEventRet& reply);
  void ShowBattle(const rules::EventRow& row, const pb::SolveAdventureEventRet& reply);
  void ReportEvent(const event::SolveEventResult& result);

  bool IsKnownMaze(int maze_id) const;
  void InitCurrentMaze(int maze_id);
  void CheckNextMaze();
  void UnlockMaze(const pb::MazeInfo& info, bool is_unlock_difficulty);
  void UnlockArea(int area_id, rules::AREA_DIFFICULTY_LEVEL difficulty);
  void ParseAreaInfo(const std::string& area_list_str);
  int AreaByte(int area_id) const;
  void SendEnter(int maze_id);

  void UpdateIncome(double elapsed_time);
  void UpdateEventClock(double elapsed_time);
  void UpdateBoxes(double elapsed_time);
  EventStatus StatusOnceExplored() const;
  double BoxWait() const;

  State state_;

  Achievement& achievement_;
  Bag& bag_;
  Resource& resource_;
  Troop& troop_;
  Vip& vip_;
};

}  // namespace game
