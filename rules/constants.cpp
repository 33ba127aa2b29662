/*
 * Answers lookups of names, unlocking mazes, prices and ladder rewards from fixed tables.
 */
#include "rules/constants.h"

#include <algorithm>

namespace rules {

std::string_view RESOURCE_TYPE_NAME(int number) { return NameOf(static_cast<RESOURCE_TYPE>(number)); }
std::string_view PROPERTY_TYPE_NAME(int number) { return NameOf(static_cast<PROPERTY_TYPE>(number)); }
std::string_view BLOCK_TYPE_NAMES(int number) { return NameOf(static_cast<BLOCK_TYPE>(number)); }
std::string_view VIP_TYPE_NAME(int number) { return NameOf(static_cast<VIP_TYPE>(number)); }

std::optional<int> OPEN_PERMANENT_MARK_MAZE(PERMANENT_MARK mark) {
  constexpr std::array kMazes = {100002, 100005, 100010, 100008, 100010, 100013, 100018,
                                 100018, 100015, 100020, 100025, 100030, 100045, 100031};
  // The mazes stand in the order of the marks: `mining`, number 7, finds index 6, maze 100018.
  // `first_wakeup`, number 15, is the first past the end.
  const auto index = static_cast<size_t>(BitOf(mark));
  if (index >= kMazes.size()) return std::nullopt;
  return kMazes[index];
}

int TRANSMIGRATION_COST(int quality) {
  constexpr std::array kCosts = {10, 35, 70, 140, 240, 240};
  // Quality 0 pays 10 and quality 9 pays 240.
  return kCosts[std::clamp<int>(quality, 1, kCosts.size()) - 1];
}

int LadderRewardOf(int rank) {
  int reward = 0;
  for (const LadderBracket& bracket : LADDER_REWARD) {
    // The last bracket that starts at or before the rank wins, so the table must stay in ascending
    // order. Rank 50 passes the brackets from 1 to 11 and gets 4.
    if (bracket.first_rank <= rank) reward = bracket.reward;
  }
  return reward;
}

Cost RECRUIT_COST(RECRUIT_TYPE_NAME door) {
  switch (door) {
    case RECRUIT_TYPE_NAME::ten_mercenary_door: return {RESOURCE_TYPE::blood_diamond, 580};
    case RECRUIT_TYPE_NAME::recruiting_door: return {RESOURCE_TYPE::gold_coin, 3000};
    case RECRUIT_TYPE_NAME::hero_door: return {RESOURCE_TYPE::blood_diamond, 60};
    case RECRUIT_TYPE_NAME::friendship_door: return {RESOURCE_TYPE::friendship_pt, 150};
    case RECRUIT_TYPE_NAME::magic_door: break;
  }
  // Also reached by a number that names no door.
  return {RESOURCE_TYPE::blood_diamond, 0};
}

}  // namespace rules
