#pragma once

#include <array>
#include <string>

#include "rules/properties.h"

namespace rules {

// A mercenary template. Leaders, tutorial talkers and the faces of the mine's bosses are templates too; those
// who can be hired are the ones with `library_mark`.
struct MercenaryRow {
  int ID = 0;
  std::string name;
  std::string desc;
  std::string slogan;
  std::string sprite;  // Names the portrait "mercenary/<sprite>.png" and the walking sheet "role/<sprite>.png".
  int quality = 1;
  // Positions in the word lists of the text table, counted from 1.
  int job = 0;
  int race = 0;
  int sex = 0;

  int init_bp = 0;
  double bp_factor = 0;
  int max_wakeup = 1;
  int exp = 0;

  // Active or passive skills, then cooperative ones; 0 is none.
  int skill1 = 0;
  int skill2 = 0;
  int skill3 = 0;
  int ex_skill1 = 0;
  int ex_skill2 = 0;

  bool have_artifact = false;
  std::string artifact_name;
  std::string artifact_icon;
  std::string artifact_annotation;
  int artifact_speed = 0;
  int artifact_defense = 0;
  int artifact_dodge = 0;
  int artifact_authority = 0;

  bool can_fire = false;
  bool can_forge_weapon = false;
  bool can_upgrade_force = false;
  bool can_upgrade_destiny = false;
  bool library_mark = false;
  int is_unique = 0;
  int soul_chip = 0;  // What dismissing one yields.
  int temple_price = 0;

  std::array<int, 3> skills() const { return {skill1, skill2, skill3}; }
  std::array<int, 2> ex_skills() const { return {ex_skill1, ex_skill2}; }
  Properties artifact() const { return {artifact_speed, artifact_defense, artifact_dodge, artifact_authority}; }
};

// The halves of computer players' names: one row's `surname` stands directly before another's `name`.
struct NameRow {
  int ID = 0;
  std::string name;
  std::string surname;
};

}  // namespace rules
