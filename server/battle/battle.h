#pragma once

#include <vector>

#include "rules/battle_record.h"
#include "server/core/dice.h"

namespace rules {
class ConfigManager;
struct MonsterRow;
}  // namespace rules

namespace server {

// A troop as it enters a battle.
struct Fighter {
  rules::BattleSide side;
  // Once for each member who brings it.
  std::vector<int> active_skills;
};

Fighter FighterOf(const rules::MonsterRow& monster);

struct Battle {
  rules::BattleProperty property;
  // Never empty.
  std::vector<rules::BattleTurn> turns;
  bool left_wins = false;

  // Fills the two battle fields that all challenge replies share.
  template <class Reply>
  void WriteTo(Reply& reply) const {
    reply.set_battle_property(rules::WriteBattleProperty(property));
    for (const int number : rules::WriteBattleRecord(turns)) reply.add_battle_record(number);
  }
};

// After so many turns the side with more battle points left wins, and the challenger a tie.
inline constexpr int kMaxBattleTurns = 60;

// Every battle of the game. The challenger is on the left.
Battle Fight(const rules::ConfigManager& tables, Dice& dice, const Fighter& left, const Fighter& right);

}  // namespace server
