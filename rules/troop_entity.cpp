/*
 * Works out how each turn changes the battle points of two sides that point at each other. A turn
 * resolves a copied skill, sets the enemy's damage reduction, applies the effect, and only then
 * updates the exhaustion flags and the last skill used. A side writes its enemy's points,
 * reduction and exhaustion directly, so the order of these steps decides the result.
 */
#include "rules/troop_entity.h"

#include <algorithm>
#include <cmath>

namespace rules {
namespace {

constexpr double SPEED_FACTOR = 0.005;
constexpr double DODGE_FACTOR = 0.005;
constexpr double AUTHORITY_FACTOR = 0.01;

// A defense of -100 would divide by zero and a lower one would heal, so those count as -99.
double ReductionBy(int defense) { return 100 / (100.0 + std::max(defense, -99)); }

}  // namespace

void TroopEntity::SetProperty(double max_bp, TroopEntity& enemy, const Properties& properties) {
  max_bp_ = cur_bp_ = max_bp;
  enemy_ = &enemy;
  properties_ = properties;
  is_exhausted_ = false;
  last_turn_skill_ = nullptr;
}

void TroopEntity::CalcDamageFactor() {
  // Only the side with more authority gains: 30 against 10 gives it a modifier of 1.2, while the
  // other stays at 1. This reads the enemy's properties, which is why both sides must be set
  // first.
  const double lead = static_cast<double>(properties_.authority) - enemy_->properties_.authority;
  damage_reduction_factor_ = ReductionBy(properties_.defense);
  final_damage_modifier_ = lead > 0 ? 1 + lead * AUTHORITY_FACTOR : 1;
  bp_increase_factor_ = 1 + DODGE_FACTOR * properties_.dodge;
}

void TroopEntity::UseSkill(const ActiveSkillRow& skill, bool is_dodge) {
  const ActiveSkillRow& used = ResolveCopy(skill);
  // Set afresh each turn, so ignoring defense lasts for one skill. A defense of 100 halves the
  // damage.
  enemy_->damage_reduction_factor_ = used.ignore_defense ? 1 : ReductionBy(enemy_->properties_.defense);
  ApplyEffect(used, is_dodge);
  if (!is_dodge && used.have_exhaust) enemy_->is_exhausted_ = true;
  // Cleared only after the effect, because `Deal` reads it: an exhausted side plays one weakened
  // turn and then recovers.
  is_exhausted_ = false;
  last_turn_skill_ = &used;
}

const ActiveSkillRow& TroopEntity::ResolveCopy(const ActiveSkillRow& skill) const {
  if (skill.effect_type != ACTIVE_SKILL_EFFECT_TYPE::copy_skill) return skill;
  // An enemy that has not yet acted is copied as if it had used the plain strike.
  const ActiveSkillRow* copied = enemy_->last_turn_skill_ ? enemy_->last_turn_skill_ : GetMeleeSkill();
  return copied ? *copied : skill;
}

void TroopEntity::ApplyEffect(const ActiveSkillRow& skill, bool is_dodge) {
  // Left to right as written: the amount times param, then divided by 100. Taking param / 100 first rounds
  // differently, a point off at times, and both sides must agree to the point.
  const double param = skill.param;
  const auto share_of = [&](double amount) { return amount * param / 100; };
  const auto strike = [&](double damage) {
    if (!is_dodge) Deal(Mitigated(damage));
  };
  // The share can be 0 or negative, as when points stand at or above their maximum; the floor
  // keeps such a hit from doing nothing or healing.
  const auto strike_for_at_least_one = [&](double damage) {
    if (!is_dodge) Deal(std::max(1.0, Mitigated(damage)));
  };
  // The gain comes even if the strike is dodged, and it counts towards that strike: with 1000
  // maximum and 500 current points, a 20 per cent gain on current points and no dodge property,
  // points rise to 600 and the base damage is 200 + 60 = 260.
  const auto gain_then_strike = [&](double amount) {
    cur_bp_ += std::ceil(share_of(amount) * bp_increase_factor_);
    strike(BaseDamage());
  };

  using enum ACTIVE_SKILL_EFFECT_TYPE;
  switch (skill.effect_type) {
    case melee_damage: strike(BaseDamage()); break;
    case critical_damage: Deal(Mitigated(BaseDamage() * (param / 100 + SPEED_FACTOR * properties_.speed))); break;
    case increase_damage: strike(share_of(BaseDamage())); break;
    case rage_damage: strike_for_at_least_one(share_of(max_bp_ - cur_bp_)); break;
    case damage_by_enemy_bp: strike_for_at_least_one(share_of(enemy_->cur_bp_)); break;
    case damage_by_enemy_init_bp: strike(share_of(enemy_->max_bp_)); break;
    case damage_by_enemy_loss_bp: strike_for_at_least_one(share_of(enemy_->max_bp_ - enemy_->cur_bp_)); break;
    case bp_steal:
      // The share is taken from what `Deal` answers, so an exhausted side steals from a hit of 1.
      if (!is_dodge) cur_bp_ = std::ceil(cur_bp_ + share_of(Deal(Mitigated(BaseDamage()))) * bp_increase_factor_);
      break;
    case increase_by_self_bp: gain_then_strike(cur_bp_); break;
    case increase_by_self_init_bp: gain_then_strike(max_bp_); break;
    case increase_by_enemy_bp: gain_then_strike(enemy_->cur_bp_); break;
    case increase_by_enemy_init_bp: gain_then_strike(enemy_->max_bp_); break;
    case true_damage: Deal(share_of(BaseDamage()) * final_damage_modifier_); break;
    case copy_skill:  // It found nothing to copy.
    case merry_christmas: break;
  }
}

double TroopEntity::Mitigated(double damage) const {
  return damage * enemy_->damage_reduction_factor_ * final_damage_modifier_;
}

double TroopEntity::Deal(double damage) {
  const double dealt = is_exhausted_ ? 1 : std::ceil(damage);
  enemy_->cur_bp_ -= dealt;
  return dealt;
}

}  // namespace rules
