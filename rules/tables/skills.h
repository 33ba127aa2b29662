#pragma once

#include <array>
#include <map>
#include <string>

#include "rules/constants.h"

namespace rules {

constexpr bool IsActiveSkill(int skill_id) { return skill_id >= ACTIVE_SKILL_ID_OFFSET; }

// A skill that fires in a battle turn.
struct ActiveSkillRow {
  int ID = 0;
  std::string name;
  std::string desc;

  ACTIVE_SKILL_EFFECT_TYPE effect_type = ACTIVE_SKILL_EFFECT_TYPE::melee_damage;
  int param = 0;  // Per cent; of what depends on the effect.
  bool ignore_defense = false;
  bool have_exhaust = false;

  // When it fires and whether it can be dodged: the server's to decide, so a replay reads none of these.
  bool ignore_dodge = false;
  int trigger_chance = 0;
  int trigger_chance_copy = 0;
  int times_limit = 0;
  // The side's battle points must lie from cond1 to cond2 per cent of those it began with; 0 and 0 is always.
  int self_bp_cond1 = 0;
  int self_bp_cond2 = 0;
  int enemy_bp_cond1 = 0;
  int enemy_bp_cond2 = 0;
  // It may fire from battle turn cond1 to cond2, both sides' turns counted from 1, 0 leaving that end open; and
  // with cond3 above 1, only on every cond3-th turn of its own side.
  int turn_cond1 = 0;
  int turn_cond2 = 0;
  int turn_cond3 = 0;
  // A hit leaves the receiver only the plain strike for its next seal_turn turns, if its battle points are then
  // from cond1 to cond2 per cent of those it began with; 0 and 0 is always.
  int seal_cond1 = 0;
  int seal_cond2 = 0;
  int seal_turn = 0;

  // Rows of the presentation tables; 0 is none.
  int cast_action = 0;
  int be_hitted_action = 0;
  int dodge_action = 0;
  int cast_effect = 0;
  int be_hitted_effect = 0;
  int end_effect = 0;
  int scene_action = 0;
  int scene_effect = 0;
};

// A lasting bonus to a troop's properties.
struct PassiveSkillRow {
  int ID = 0;
  std::string name;
  std::string desc;
  PASSIVE_SKILL_EFFECT_TYPE effect_type = PASSIVE_SKILL_EFFECT_TYPE::increase_speed;
  int param1 = 0;  // Points for each counted member, or the property that a conversion reads.
  int param2 = 0;  // The property that a conversion raises.
  int param3 = 0;  // A conversion's divisor.
  // Which members count; 0 is any.
  int job = 0;
  int sex = 0;
  int race = 0;
  int stack_limit = 0;  // The most that all holders of the skill add together; 0 is no limit.

  // Derived: it filters or converts, so it has to wait until the rest of the troop is summed.
  bool is_special = false;
};

// Skills that a group of mercenaries gains by standing in one formation.
struct CooperativeSkillRow {
  int ID = 0;
  std::string name;
  std::string desc;
  std::vector<int> condition;  // Template ids; one written twice is needed twice.
  std::string launch_condition;
  int real_skill1 = 0;
  int real_skill2 = 0;
  int real_skill3 = 0;

  // Derived: how many members of each template are needed, and how many templates that makes.
  std::map<int, int> mercenary_ids;
  int mercenary_type_num = 0;

  std::array<int, 3> real_skills() const { return {real_skill1, real_skill2, real_skill3}; }
};

}  // namespace rules
