/*
 * Computes levels, experience bands, battle points, properties and prices from table rows and one
 * mercenary's Growth. Going from experience to level and from level to experience both read their
 * thresholds through one helper. Only Transmigrate changes its arguments; the others return a
 * result.
 */
#include "rules/growth.h"

#include <algorithm>
#include <cmath>

#include "rules/config_manager.h"

namespace rules {
namespace {

int64_t Threshold(const MercenaryExpRow& row, int wakeup) {
  // Stage 1 sits at index 0, and the clamp keeps a stage from outside within the list.
  return row.wakeup_factor[std::clamp(wakeup, 1, kMaxWakeup) - 1];
}

// The result is rounded up, so 110.00000000000001 is 111: the order of the operations here, and multiplying by
// 0.01 instead of dividing by 100, are part of the rule.
double Raised(double value, int percent) { return value * (1 + percent * 0.01); }

}  // namespace

const WakeupInfoRow& WakeupInfoOf(const ConfigManager& config, int wakeup) {
  return config.wakeup_info_config.At(std::clamp(wakeup, 1, kMaxWakeup));
}

const WeaponForgeRow& WeaponForgeOf(const ConfigManager& config, int weapon_lv) {
  // Forge levels count from 0 but their rows from 1, so level 0 reads row 1.
  return config.weapon_forge_config.At(std::clamp(weapon_lv, 0, MAX_WEAPON_LV) + 1);
}

const DestinyForgeRow& DestinyForgeOf(const ConfigManager& config, int destiny_weapon_lv) {
  return config.destiny_forge_config.At(std::clamp(destiny_weapon_lv, 0, MAX_DESTINY_WEAPON_LV) + 1);
}

Level CalcMercenaryLevel(const ConfigManager& config, int64_t exp, int wakeup) {
  Level level{};
  for (const MercenaryExpRow& row : config.mercenary_exp_config) {
    // Set before the test, so the last row stays when no threshold exceeds the experience. With
    // thresholds 100 and 300, exactly 100 is already the second level. This needs the rows in
    // rising order.
    level = {row.level, Threshold(row, wakeup)};
    if (level.upgrade_need_exp > exp) break;
  }
  return level;
}

ExpBand GetMercenaryExp(const ConfigManager& config, int level, int wakeup) {
  level = std::clamp(level, 1, MAX_LEVEL);
  const MercenaryExpRow* previous = config.mercenary_exp_config.Find(level - 1);
  // A level starts where the one before it ends, or at 0 if the table has no such row.
  return {previous ? Threshold(*previous, wakeup) : 0, Threshold(config.mercenary_exp_config.At(level), wakeup)};
}

int64_t ExpToGainLevels(const ConfigManager& config, const Growth& growth, int steps) {
  // Capping both parts keeps the sum from overflowing. It may still pass MAX_LEVEL, which
  // GetMercenaryExp clamps.
  const int target = std::min(growth.level, MAX_LEVEL) + std::clamp(steps, 0, MAX_LEVEL);
  return std::max<int64_t>(0, GetMercenaryExp(config, target, growth.wakeup).start - growth.exp);
}

int64_t CalcMercenaryBP(const ConfigManager& config, const MercenaryRow& row, const Growth& growth,
                        const LeaderBonus& leader) {
  const WakeupInfoRow& stage = WakeupInfoOf(config, std::min(growth.wakeup, row.max_wakeup));
  double value = 0;
  for (size_t i = 0; i < stage.damping_level.size(); ++i) {
    // Each factor counts levels only up to its own cap, and the last factor then counts them all.
    // With caps 10 and 20 and factors 3, 2 and 1, level 15 gives 30 + 30 + 15 = 75.
    value += std::min(stage.damping_level[i], growth.level) * stage.damping_factor[i];
  }
  value = (value + growth.level * stage.damping_factor.back()) * stage.accumulated_value + stage.basic_value;
  value = value * row.bp_factor + row.init_bp;

  if (growth.is_leader) {
    // Added before the raise, so the percentage applies to the leader's bonus too.
    value += static_cast<double>(leader.leader_bp);
    value = Raised(value, DestinyForgeOf(config, leader.destiny_weapon_lv).bp_factor);
  } else {
    // The two raises compound: 10 and 10 percent make 21, not 20. Each force level is one percent.
    value = Raised(Raised(value, WeaponForgeOf(config, growth.weapon_lv).bp_factor), growth.force_lv);
  }
  return static_cast<int64_t>(std::ceil(value));
}

Properties CalcMercenaryProperty(const MercenaryRow& row, const Growth& growth) {
  Properties properties = growth.is_open_artifact ? row.artifact() : Properties{};
  // A number that is no PROPERTY_TYPE gives nothing here, so it raises no property.
  const auto raised = FromNumber<PROPERTY_TYPE>(growth.ex_prop_type);
  if (raised && growth.force_lv == MAX_FORCE_LEVEL && !growth.is_leader) properties[*raised] += growth.ex_prop_val;
  return properties;
}

MERCENARY_AETIFACT_STATUS ArtifactStatus(const MercenaryRow& row, const Growth& growth) {
  using enum MERCENARY_AETIFACT_STATUS;
  if (!row.have_artifact) return not_have_artifact;
  // Tested before the flag, so an artifact is told as open only once the weapon level suffices.
  if (growth.weapon_lv < CAN_OPEN_ARTIFACT_WEAPON_LV) return weapon_lv_not_enough;
  return growth.is_open_artifact ? already_open_artifact : not_open_artifact;
}

void Transmigrate(Growth& material, Growth& acceptor, const MercenaryRow& acceptor_row) {
  acceptor.exp = material.exp;
  acceptor.weapon_lv = material.weapon_lv;
  acceptor.wakeup = std::min(material.wakeup, acceptor_row.max_wakeup);
  if (acceptor_row.can_upgrade_force) acceptor.force_lv = material.force_lv;
  if (acceptor_row.have_artifact) acceptor.is_open_artifact = material.is_open_artifact;
  // This must come last, since the lines above read the material. Fields not named here fall back
  // to their defaults, such as level 1 and experience 0.
  material = {
      .is_leader = material.is_leader, .ex_prop_type = material.ex_prop_type, .ex_prop_val = material.ex_prop_val};
}

std::optional<int> ExtraChancePrice(const ConfigManager& config, int extra_chance) {
  if (extra_chance == 0) return 0;
  const WeaponForgeExtraRow* row = config.weapon_forge_extra_config.Find(extra_chance);
  if (row == nullptr) return std::nullopt;
  return row->blood_diamond;
}

// Widened before multiplying, so the product is not computed in int.
int64_t RecallPrice(const MercenaryRow& row) { return int64_t{row.soul_chip} * LIBRARY_COST_SOUL_CHIP_MULTI; }

}  // namespace rules
