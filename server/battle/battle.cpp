#include "server/battle/battle.h"

#include <algorithm>
#include <array>

#include "rules/config_manager.h"
#include "rules/troop_entity.h"

namespace server {
namespace {

using rules::ActiveSkillRow;
using rules::TroopEntity;

// Dodge has diminishing returns: 100 points avoid a quarter of the blows, and no amount avoids half.
double DodgePercent(int dodge) { return dodge <= 0 ? 0 : 50.0 * dodge / (dodge + 100); }

bool IsWithin(const TroopEntity& troop, int low_percent, int high_percent) {
  if (low_percent == 0 && high_percent == 0) return true;
  const double percent = std::min(100.0, 100 * troop.cur_bp() / troop.max_bp());
  return percent >= low_percent && percent <= high_percent;
}

// `turn` counts both sides' turns from 1, `own_turn` the caster's alone.
bool IsItsTurn(const ActiveSkillRow& skill, int turn, int own_turn) {
  return turn >= skill.turn_cond1 && (skill.turn_cond2 == 0 || turn <= skill.turn_cond2) &&
         (skill.turn_cond3 <= 1 || own_turn % skill.turn_cond3 == 0);
}

// One side's skills, and how often each may still fire.
class Repertoire {
 public:
  Repertoire(const rules::ConfigManager& tables, const Fighter& fighter)
      : melee_(tables.active_skill_config.At(rules::kMeleeSkillId)) {
    for (const int id : fighter.active_skills) {
      const ActiveSkillRow* row = tables.active_skill_config.Find(id);
      if (row != nullptr && row != &melee_) skills_.push_back({row, row->times_limit});
    }
  }

  // Each skill that may fire gets its throw, in an order that favours none.
  const ActiveSkillRow& Choose(const TroopEntity& caster, Dice& dice, int turn, int own_turn) {
    dice.Shuffle(skills_);
    for (auto& [row, uses_left] : skills_) {
      if (uses_left > 0 && IsItsTurn(*row, turn, own_turn) &&
          IsWithin(caster, row->self_bp_cond1, row->self_bp_cond2) &&
          IsWithin(*caster.enemy(), row->enemy_bp_cond1, row->enemy_bp_cond2) && dice.Chance(row->trigger_chance)) {
        --uses_left;
        return *row;
      }
    }
    return melee_;
  }

  const ActiveSkillRow& melee() const { return melee_; }

 private:
  struct Skill {
    const ActiveSkillRow* row;
    int uses_left;
  };

  const ActiveSkillRow& melee_;
  std::vector<Skill> skills_;
};

// What a copy really runs, as the troop resolves it: the receiver's last skill, or the plain strike. Read before
// the turn is played.
const ActiveSkillRow& Resolved(const ActiveSkillRow& skill, const TroopEntity& receiver,
                               const ActiveSkillRow& melee) {
  if (skill.effect_type != rules::ACTIVE_SKILL_EFFECT_TYPE::copy_skill) return skill;
  return receiver.last_turn_skill() != nullptr ? *receiver.last_turn_skill() : melee;
}

// Turns of the receiver's own in which it may use the plain strike alone, or 0.
int SealOf(const ActiveSkillRow& used, const TroopEntity& receiver, bool is_dodge) {
  if (is_dodge || used.seal_turn <= 0 || !IsWithin(receiver, used.seal_cond1, used.seal_cond2)) return 0;
  return used.seal_turn;
}

}  // namespace

Fighter FighterOf(const rules::MonsterRow& monster) {
  return {{monster.battle_point, {monster.speed, monster.defense, monster.dodge, monster.authority}},
          monster.skill};
}

Battle Fight(const rules::ConfigManager& tables, Dice& dice, const Fighter& left, const Fighter& right) {
  Battle battle{.property = {left.side, right.side}};
  TroopEntity left_troop(1, tables.active_skill_config);
  TroopEntity right_troop(2, tables.active_skill_config);
  left_troop.SetProperty(static_cast<double>(left.side.battle_point), right_troop, left.side.properties);
  right_troop.SetProperty(static_cast<double>(right.side.battle_point), left_troop, right.side.properties);
  left_troop.CalcDamageFactor();
  right_troop.CalcDamageFactor();
  Repertoire left_skills(tables, left);
  Repertoire right_skills(tables, right);

  // By side: turns played, and turns left under a seal.
  std::array<int, 2> own_turns{};
  std::array<int, 2> sealed{};
  TroopEntity* caster = &rules::FirstCaster(left_troop, right_troop);
  for (int turn = 0; turn < kMaxBattleTurns; ++turn, caster = caster->enemy()) {
    const bool left_casts = caster == &left_troop;
    const int side = left_casts ? 0 : 1;
    const TroopEntity& receiver = *caster->enemy();
    ++own_turns[side];
    const ActiveSkillRow& skill =
        sealed[side] > 0
            ? left_skills.melee()
            : (left_casts ? left_skills : right_skills).Choose(*caster, dice, turn + 1, own_turns[side]);
    sealed[side] = std::max(0, sealed[side] - 1);
    const ActiveSkillRow& used = Resolved(skill, receiver, left_skills.melee());
    const bool is_dodge = !used.ignore_dodge && dice.Chance(DodgePercent(receiver.properties().dodge));
    caster->UseSkill(skill, is_dodge);
    sealed[1 - side] = std::max(sealed[1 - side], SealOf(used, receiver, is_dodge));
    battle.turns.push_back({skill.ID, is_dodge});
    if (receiver.cur_bp() <= 0) {
      battle.left_wins = left_casts;
      return battle;
    }
  }
  battle.left_wins = left_troop.cur_bp() >= right_troop.cur_bp();
  return battle;
}

}  // namespace server
