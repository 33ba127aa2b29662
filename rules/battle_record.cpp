/*
 * Turns a battle's starting sides into one text field and its turns into a flat list of numbers,
 * and reads both back. Each writer and its reader rely on the same order.
 */
#include "rules/battle_record.h"

#include <fmt/core.h>

#include "rules/number_runs.h"

namespace rules {

std::string WriteBattleProperty(const BattleProperty& property) {
  const auto group = [](const Properties& of) {
    return fmt::format("{}:{}:{}:{}", of.speed, of.defense, of.dodge, of.authority);
  };
  return fmt::format("{}:{}#{} {}", property.left.battle_point, property.right.battle_point,
                     group(property.left.properties), group(property.right.properties));
}

std::optional<BattleProperty> ReadBattleProperty(std::string_view text) {
  BattleProperty property;
  if (const size_t mark = text.find('#'); mark != std::string_view::npos) {
    // Parsed on a copy: TakeNumbers moves the view it is given, while `mark` counts from the start
    // of `text`.
    std::string_view whole = text;
    const auto points = TakeNumbers(whole, "u:u");
    if (!points) return std::nullopt;
    property.left.battle_point = points->front();
    property.right.battle_point = points->back();
    text.remove_prefix(mark + 1);
  }
  for (BattleSide* side : {&property.left, &property.right}) {
    const auto group = TakeNumbers(text, "s:s:s:s");
    if (!group) return std::nullopt;
    // The numbers stand in PROPERTY_TYPE order, so speed, number 1, is at index 0.
    for (const auto type : AllOf<PROPERTY_TYPE>())
      side->properties[type] = static_cast<int>((*group)[NumberOf(type) - 1]);
  }
  return property;
}

std::vector<int> WriteBattleRecord(std::span<const BattleTurn> turns) {
  std::vector<int> record;
  for (const BattleTurn& turn : turns) record.insert(record.end(), {turn.skill_id, turn.is_dodge ? 1 : 0});
  return record;
}

std::vector<BattleTurn> ReadBattleRecord(std::span<const int> record) {
  std::vector<BattleTurn> turns;
  // A flag other than 1, or a missing one, means no dodge: {7, 1, 8} gives 7 dodged and 8 not.
  for (size_t i = 0; i < record.size(); i += 2)
    turns.push_back({record[i], i + 1 < record.size() && record[i + 1] == 1});
  return turns;
}

}  // namespace rules
