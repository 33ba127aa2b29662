#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rules/constants.h"

namespace rules {

// What the five mazes of one area and difficulty yield each second.
struct AdventureIncomeRow {
  int ID = 0;
  int area_id = 0;
  AREA_DIFFICULTY_LEVEL difficulty = AREA_DIFFICULTY_LEVEL::easy;
  int64_t gold_coin = 0;
  int64_t exp = 0;
  int64_t extra_gold_coin = 0;
  int64_t extra_exp = 0;
};

// A maze. Times are seconds of exploring.
struct AdventureMazeRow {
  int ID = 0;
  std::string name;  // A label such as "1-1".
  std::string desc;
  MAZE_TYPE type = MAZE_TYPE::exp;
  int income_id = 0;
  int event_id = 0;
  int event_time = 0;
  int box_time1 = 1;  // Until the first box.
  int box_time2 = 1;  // For each further one.
  int box_reward1 = 0;
  int box_reward2 = 0;
  int max_box_time = 0;
  bool can_open = false;
  std::string icon;  // The node's frame is this and "_big.png".
  int maze_bg_type = 0;
  std::vector<std::string> monster_sprites;
  std::string music;
  std::string scene;  // Battles here play before "res/battle_background/<scene>.png".
};

struct AreaInfoRow {
  int ID = 0;
  std::string name;
  std::string desc;
  std::string icon;
  int64_t bp_limit = 0;  // The troop battle points needed to enter for the first time.
  int maze_position = 1;
  // Mercenary templates that the area's boss may leave behind.
  std::vector<int> easy_loot;
  std::vector<int> normal_loot;
  std::vector<int> hard_loot;

  // Derived. A difficulty without mazes has no entry.
  std::map<AREA_DIFFICULTY_LEVEL, std::map<MAZE_TYPE, const AdventureMazeRow*>> maze_list_map;

  // Null when the area has no such maze.
  const AdventureMazeRow* FindMaze(AREA_DIFFICULTY_LEVEL difficulty, MAZE_TYPE type) const;
  const std::vector<int>& loot(AREA_DIFFICULTY_LEVEL difficulty) const;
};

// The pictures "res/adventure/<name>.png" of the maze strip, nearest first. An empty name leaves a layer out.
struct MazeBackgroundRow {
  int ID = 0;
  std::array<std::string, 5> layer;
  int layer2_type = 0;
};

// What a maze, a golem or a boss of the mine puts in the player's way.
struct EventRow {
  int ID = 0;
  std::string name;
  std::string desc;  // A dialogue; see ParseDialogue.
  ADVENTURE_EVENT_TYPE event_type = ADVENTURE_EVENT_TYPE::battle;
  int monster_id = 0;
  int mercenary_id = 0;  // Whose portrait speaks for the opponent.
  std::vector<RESOURCE_TYPE> need_resource_id;
  std::vector<int64_t> need_num;
  int need_item_id = 0;
  int fail_cd = 0;  // Seconds.
  int reward_id = 0;
  int reward_times = 0;
  std::string battle_monsters;
  int level = 0;
};

// An opposing troop.
struct MonsterRow {
  int ID = 0;
  std::string name;
  std::vector<std::string> monster_sprites;  // One for each figure.
  int64_t battle_point = 0;
  int speed = 0;
  int defense = 0;
  int dodge = 0;
  int authority = 0;
  std::vector<int> skill;  // Active skills.
  std::string arrangement;
  std::string remarks;
};

}  // namespace rules
