#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "rules/constants.h"

namespace rules {

struct MercenaryExpRow {
  int ID = 0;
  int level = 0;
  // The total experience at which this level ends, for each wakeup stage.
  std::array<int64_t, kMaxWakeup> wakeup_factor{};
};

// A wakeup stage: the price of leaving it, and its constants in the battle point formula.
struct WakeupInfoRow {
  int ID = 0;
  int wakeup_level = 0;
  Price price;
  std::array<int, 3> damping_level{};
  std::array<double, 4> damping_factor{};
  int accumulated_value = 0;
  int basic_value = 0;
};

// A weapon level, under the id level + 1. All but `bp_factor` describes the forge to the next level.
struct WeaponForgeRow {
  int ID = 0;
  int level = 0;
  int bp_factor = 0;  // Per cent.
  Price price;
  int success_chance = 0;
  int forge_point = 0;
};

// The price of extra points of chance for one forge.
struct WeaponForgeExtraRow {
  int ID = 0;
  int extra_chance = 0;
  int blood_diamond = 0;
};

// A level of the leader's destiny weapons, under the id level + 1.
struct DestinyForgeRow {
  int ID = 0;
  int level = 0;
  int bp_factor = 0;    // Per cent.
  int need_number = 0;  // Weapons owned, to forge the next level.
  Price price;
};

// A destiny weapon.
struct DestinySkillRow {
  int ID = 0;
  std::string name;
  std::string desc;
  std::string lock_desc;
  std::string icon;
  int skill_id = 0;
  // How it is earned. 1: by the last step of the achievement type `require_sub_type`. 2: by clearing the
  // `require_sub_type`-th easy maze. 3: by forging with ten weapons.
  int require_type = 0;
  int require_sub_type = 0;
};

struct DestinyLevelRow {
  int ID = 0;
  int destiny_point_type = 0;
  int level = 0;
  int need_point = 0;
  int bp = 0;
  bool only = true;
  int reward_id = 0;
  std::string desc;
};

}  // namespace rules
