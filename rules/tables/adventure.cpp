/*
 * Looks up an area's mazes and boss loot by difficulty.
 */
#include "rules/tables/adventure.h"

namespace rules {

const AdventureMazeRow* AreaInfoRow::FindMaze(AREA_DIFFICULTY_LEVEL difficulty, MAZE_TYPE type) const {
  // `find` leaves the map as it is, so a missing difficulty gains no empty entry.
  const auto mazes = maze_list_map.find(difficulty);
  if (mazes == maze_list_map.end()) return nullptr;
  const auto maze = mazes->second.find(type);
  return maze == mazes->second.end() ? nullptr : maze->second;
}

const std::vector<int>& AreaInfoRow::loot(AREA_DIFFICULTY_LEVEL difficulty) const {
  if (difficulty == AREA_DIFFICULTY_LEVEL::easy) return easy_loot;
  // Anything but easy and normal gets the hard list.
  return difficulty == AREA_DIFFICULTY_LEVEL::normal ? normal_loot : hard_loot;
}

}  // namespace rules
