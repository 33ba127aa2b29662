#pragma once

#include "rules/properties.h"
#include "rules/table.h"
#include "rules/tables/skills.h"

namespace rules {

// The numbers of one side of a battle.
//
// The server fights with two of these and records only each turn's skill and dodge flag; the client replays the
// record with two more and must reach the same points. So nothing here is random, and every formula is in double
// precision in exactly the order written. A battle starts with SetProperty on both sides, then CalcDamageFactor
// on both.
class TroopEntity {
 public:
  TroopEntity(int id, const Table<ActiveSkillRow>& skills) : id_(id), skills_(skills) {}
  TroopEntity(const TroopEntity&) = delete;
  TroopEntity& operator=(const TroopEntity&) = delete;

  void SetProperty(double max_bp, TroopEntity& enemy, const Properties& properties);
  void CalcDamageFactor();

  // Plays this side's turn. `skill` must outlive the battle.
  void UseSkill(const ActiveSkillRow& skill, bool is_dodge);

  // Null if the table lacks the plain strike.
  const ActiveSkillRow* GetMeleeSkill() const { return skills_.Find(kMeleeSkillId); }

  int id() const { return id_; }
  double max_bp() const { return max_bp_; }
  // May rise above max_bp and fall below 0.
  double cur_bp() const { return cur_bp_; }
  const Properties& properties() const { return properties_; }
  TroopEntity* enemy() const { return enemy_; }
  bool is_exhausted() const { return is_exhausted_; }
  // What this side's latest turn really used: after a copy, the copied skill. Null before its first turn.
  const ActiveSkillRow* last_turn_skill() const { return last_turn_skill_; }

 private:
  const ActiveSkillRow& ResolveCopy(const ActiveSkillRow& skill) const;
  void ApplyEffect(const ActiveSkillRow& skill, bool is_dodge);
  double BaseDamage() const { return max_bp_ / 5 + cur_bp_ / 10; }
  double Mitigated(double damage) const;
  // Takes the damage, rounded up, from the enemy and answers what it came to.
  double Deal(double damage);

  int id_;
  const Table<ActiveSkillRow>& skills_;
  TroopEntity* enemy_ = nullptr;
  double max_bp_ = 0;
  double cur_bp_ = 0;
  Properties properties_;
  bool is_exhausted_ = false;
  const ActiveSkillRow* last_turn_skill_ = nullptr;
  double damage_reduction_factor_ = 1;
  double final_damage_modifier_ = 1;
  double bp_increase_factor_ = 1;
};

// The faster side opens the battle, and the left one if neither is.
inline TroopEntity& FirstCaster(TroopEntity& left, TroopEntity& right) {
  return left.properties().speed >= right.properties().speed ? left : right;
}

}  // namespace rules
