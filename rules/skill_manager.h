#pragma once

#include <map>
#include <span>
#include <vector>

#include "rules/properties.h"

namespace rules {

class ConfigManager;
struct MercenaryRow;
struct PassiveSkillRow;

// A troop's properties while its skills are being added up, and afterwards.
struct TroopPropertyHolder {
  Properties properties;
  // What conversions yield. It joins the properties last, so that no conversion feeds another.
  Properties extra;
  std::map<int, int> all_mercenary_template_ids;  // How many members of each template count for skills.
  std::map<int, int> stack_list;                  // What each limited skill has added so far.
  std::vector<int> special_skill_list;            // Passive skills that wait for the others.
  std::vector<int> active_skill_list;             // The battle skills met on the way, once for each holder.
};

struct TroopMember {
  const MercenaryRow* row = nullptr;  // Without one, it counts like a leader who wears a destiny weapon.
  Properties properties;              // Its own; see CalcMercenaryProperty.
  // A leader who wears a destiny weapon brings this skill alone and counts for no filter or condition.
  int destiny_skill_id = 0;
};

// Applies passive and cooperative skills to troops. It keeps nothing of its own and is cheap to make.
class SkillManager {
 public:
  explicit SkillManager(const ConfigManager& config) : config_(config) {}

  // The whole computation for the members of a formation, in their order.
  TroopPropertyHolder CalcTroopProperty(std::span<const TroopMember> members) const;

  // Filtered and converting skills are only set aside unless `take_special`. Any id but a passive skill's does
  // nothing.
  void AddPassiveSkill(TroopPropertyHolder& holder, int skill_id, bool take_special = false) const;
  // The part of `amount` that the skill's stack limit still allows, which is recorded as added.
  static int FixPropertyNum(TroopPropertyHolder& holder, const PassiveSkillRow& skill, int amount);
  // An id without a row has no condition to miss.
  bool CheckCoopSkillCanUse(const TroopPropertyHolder& holder, int cooperative_skill_id) const;

 private:
  void AddSkill(TroopPropertyHolder& holder, int skill_id) const;
  int CountMembers(const TroopPropertyHolder& holder, const PassiveSkillRow& skill) const;

  const ConfigManager& config_;
};

}  // namespace rules
