#pragma once

#include <cstdint>

#include "rules/properties.h"

// Levels, battle points and the prices of growing. A level or stage beyond a table counts as the nearest one
// that the table has, so a record from outside cannot break a computation.
namespace rules {

class ConfigManager;
struct DestinyForgeRow;
struct MercenaryRow;
struct WakeupInfoRow;
struct WeaponForgeRow;

// How far one mercenary has come.
struct Growth {
  int level = 1;
  int64_t exp = 0;
  int wakeup = 1;
  int weapon_lv = 0;
  int force_lv = 0;
  bool is_leader = false;
  bool is_open_artifact = false;
  // The PROPERTY_TYPE that full force raises, and by how much.
  int ex_prop_type = 0;
  int ex_prop_val = 0;

  bool operator==(const Growth&) const = default;
};

// What the leader has in place of a weapon and force.
struct LeaderBonus {
  int64_t leader_bp = 0;
  int destiny_weapon_lv = 0;
};

struct Level {
  int level;
  int64_t upgrade_need_exp;  // The total experience at which it ends.

  bool operator==(const Level&) const = default;
};

// The total experience at which a level starts and ends.
struct ExpBand {
  int64_t start;
  int64_t end;

  bool operator==(const ExpBand&) const = default;
};

const WakeupInfoRow& WakeupInfoOf(const ConfigManager& config, int wakeup);
const WeaponForgeRow& WeaponForgeOf(const ConfigManager& config, int weapon_lv);
const DestinyForgeRow& DestinyForgeOf(const ConfigManager& config, int destiny_weapon_lv);

// Experience at or past the last threshold gives the last level.
Level CalcMercenaryLevel(const ConfigManager& config, int64_t exp, int wakeup);
ExpBand GetMercenaryExp(const ConfigManager& config, int level, int wakeup);
// The experience still missing to stand `steps` levels higher, or at the top level if that is nearer.
int64_t ExpToGainLevels(const ConfigManager& config, const Growth& growth, int steps);

int64_t CalcMercenaryBP(const ConfigManager& config, const MercenaryRow& row, const Growth& growth,
                        const LeaderBonus& leader = {});
Properties CalcMercenaryProperty(const MercenaryRow& row, const Growth& growth);

// Of a mercenary's record on the wire, which this room does not see.
template <class Record>
Growth GrowthOf(const Record& record) {
  return {record.level(),      record.exp(),       record.wakeup(),           record.weapon_lv(),
          record.force_lv(),   record.is_leader(), record.is_open_artifact(), record.ex_prop_type(),
          record.ex_prop_val()};
}

// While it is `not_open_artifact`, the weapon cannot be forged further.
MERCENARY_AETIFACT_STATUS ArtifactStatus(const MercenaryRow& row, const Growth& growth);

inline constexpr int kLeastWakeupToTransmigrate = 2;
// The acceptor takes what its template can, and the material starts over. The levels are left to be computed again.
void Transmigrate(Growth& material, Growth& acceptor, const MercenaryRow& acceptor_row);

// Blood diamonds for extra points of forging chance: 0 for none, nothing for a number that is not on sale.
std::optional<int> ExtraChancePrice(const ConfigManager& config, int extra_chance);
// Soul chips to recall a template from the library.
int64_t RecallPrice(const MercenaryRow& row);

}  // namespace rules
