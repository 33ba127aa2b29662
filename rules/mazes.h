#pragma once

#include "rules/constants.h"

namespace rules {

class ConfigManager;
struct AdventureMazeRow;
struct EventRow;

// The maze after this one: the next of its area and difficulty, or after a boss the next area's first easy one.
// Null after the last area.
const AdventureMazeRow* NextMaze(const ConfigManager& config, const AdventureMazeRow& maze);

// The battle points needed to enter a maze for the first time: only an area's first easy maze asks for any.
int64_t EntryBpLimit(const ConfigManager& config, const AdventureMazeRow& maze);

// Seconds of exploring for a box. Whoever has ever held the adventurer pass finds them sooner.
double BoxWait(const AdventureMazeRow& maze, bool is_first_box, bool has_had_pass);

// A difficulty's bit in its area's byte of `area_list`.
constexpr int MaskOf(AREA_DIFFICULTY_LEVEL difficulty) { return 1 << (NumberOf(difficulty) - 1); }

// What an attempt costs. It doubles with each lost attempt on record, up to the largest amount there is.
Price EventPrice(const EventRow& event, int lost_attempts);

constexpr BATTLE_TYPE BattleTypeOf(int event_id) {
  const bool is_mining = (event_id >= NumberOf(MINING_EVENT_TYPE_ID::golem) && event_id < 3000000) ||
                         event_id >= NumberOf(MINING_EVENT_TYPE_ID::red_king);
  return is_mining ? BATTLE_TYPE::vs_golem : BATTLE_TYPE::vs_monster;
}

}  // namespace rules
