/*
 * Answers questions about mazes and events from table rows, keeping no state. NextMaze and
 * EntryBpLimit both reach the area through the maze's income row, which holds the difficulty as
 * well. EventPrice needs only the event's own row and the count of lost attempts.
 */
#include "rules/mazes.h"

#include <algorithm>
#include <limits>

#include "rules/config_manager.h"

namespace rules {

const AdventureMazeRow* NextMaze(const ConfigManager& config, const AdventureMazeRow& maze) {
  const AdventureIncomeRow* income = config.adventure_income_config.Find(maze.income_id);
  if (income == nullptr) return nullptr;
  if (const auto next_type = FromNumber<MAZE_TYPE>(NumberOf(maze.type) + 1)) {
    return config.area_info_config.At(income->area_id).FindMaze(income->difficulty, *next_type);
  }
  // The next area is found by number, so a gap in the area ids ends the chain.
  const AreaInfoRow* next_area = config.area_info_config.Find(income->area_id + 1);
  return next_area ? next_area->FindMaze(AREA_DIFFICULTY_LEVEL::easy, MAZE_TYPE::exp) : nullptr;
}

int64_t EntryBpLimit(const ConfigManager& config, const AdventureMazeRow& maze) {
  const AdventureIncomeRow& income = config.adventure_income_config.At(maze.income_id);
  const bool is_gate = income.difficulty == AREA_DIFFICULTY_LEVEL::easy && maze.type == MAZE_TYPE::exp;
  return is_gate ? config.area_info_config.At(income.area_id).bp_limit : 0;
}

double BoxWait(const AdventureMazeRow& maze, bool is_first_box, bool has_had_pass) {
  return (is_first_box ? maze.box_time1 : maze.box_time2) * (has_had_pass ? VIP_PRIVILEGE::box_time : 1);
}

Price EventPrice(const EventRow& event, int lost_attempts) {
  constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
  // 63 is the largest shift that a 64-bit number allows.
  const int doublings = std::clamp(lost_attempts, 0, 63);
  Price price;
  // The shorter of the two lists decides, so a resource without an amount is left out.
  for (size_t i = 0; i < std::min(event.need_resource_id.size(), event.need_num.size()); ++i) {
    const int64_t amount = event.need_num[i];
    if (amount == 0) continue;
    // Compared before shifting, so the shift cannot overflow: 5 after 3 lost attempts costs 40,
    // and after 63 the largest amount.
    price.push_back({event.need_resource_id[i], amount > (kLargest >> doublings) ? kLargest : amount << doublings});
  }
  return price;
}

}  // namespace rules
