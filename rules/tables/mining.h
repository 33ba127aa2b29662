#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/constants.h"

namespace rules {

// What is left of a dug cell: nothing, an ore that must be collected before the next dig, or, for golems and
// bosses, a fight in place of the dig.
RULES_ENUM(Collect, nothing, ore, fight)

// The dig time of kinds that are not dug by time.
inline constexpr int kNeverDug = 999999;

struct MiningPickaxeRow {
  int ID = 0;
  std::string name;
  int destroy_level = 0;
  int efficiency = 1;
  int max_count = 0;
  int recover_time = 1;  // Seconds to regain one dig.
};

// A kind of block, under the number of its BLOCK_TYPE.
struct MiningDigInfoRow {
  int ID = 0;
  std::string name;
  int destroy_level = 0;  // 0: the cell ignores taps.
  Collect can_collect = Collect::nothing;
  std::array<int, 5> need_time{};  // Seconds, for each pickaxe efficiency.
  int output_resource_id = 0;      // 0 is none.
  int output_resource_count = 0;
  int strength_pt = 0;
  int tnt_count = 0;
  // The rows of the map in which the kind occurs, and how often against the others there.
  int minY = 0;
  int maxY = 0;
  int weight = 0;
  int golemLv = 0;
  int effect = 0;
  std::string need_item;

  // The purple-gold rock is blasted, whatever the pickaxe.
  bool YieldsTo(const MiningPickaxeRow& pickaxe) const {
    return ID == NumberOf(BLOCK_TYPE::rock_purple_gold) || destroy_level <= pickaxe.destroy_level;
  }
  int DigTime(const MiningPickaxeRow& pickaxe) const { return need_time.at(pickaxe.efficiency - 1); }
};

struct MiningQuarryRow {
  int ID = 0;
  std::string name;
  int need_layer = 0;
  int need_time = 0;  // Minutes.
  int dig_count = 0;
  int tnt_count = 0;
  int output_count = 0;  // The yield lies between this and its double.
  std::vector<RESOURCE_TYPE> resource_ids;
  std::string icon;
  int reward_id = 0;
};

// The project of a depth tier (1 to 4) and a duration step (1 to 3).
constexpr int QuarryProjectId(int tier, int step) { return (tier - 1) * 3 + step; }

}  // namespace rules
