#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/properties.h"

// The two fields in which a battle travels: how the sides began, and what happened in each turn.
namespace rules {

struct BattleSide {
  int64_t battle_point = 1;
  Properties properties;

  bool operator==(const BattleSide&) const = default;
};

// The challenger stands on the left.
struct BattleProperty {
  BattleSide left;
  BattleSide right;

  bool operator==(const BattleProperty&) const = default;
};

// Nobody is named: the sides alternate, starting with `FirstCaster`.
struct BattleTurn {
  int skill_id = 0;
  bool is_dodge = false;

  bool operator==(const BattleTurn&) const = default;
};

// As in "2500:1800#10:5:0:20 8:0:-5:10".
std::string WriteBattleProperty(const BattleProperty& property);
// Without "#" both sides have 1 battle point. Nothing if a side's numbers are missing.
std::optional<BattleProperty> ReadBattleProperty(std::string_view text);

// Two numbers a turn: the skill, and 1 if it was dodged.
std::vector<int> WriteBattleRecord(std::span<const BattleTurn> turns);
std::vector<BattleTurn> ReadBattleRecord(std::span<const int> record);

}  // namespace rules
