/*
 * Adds up a troop's properties in passes whose order matters. Members come first, with their own
 * properties and plain skills, then the cooperative skills whose mercenaries are all present, then
 * the passive skills that were set aside, and last the yield of conversions. The
 * TroopPropertyHolder carries all state between the passes, while SkillManager itself only reads
 * the config tables.
 */
#include "rules/skill_manager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "rules/config_manager.h"

namespace rules {

TroopPropertyHolder SkillManager::CalcTroopProperty(std::span<const TroopMember> members) const {
  TroopPropertyHolder holder;
  // A set, so a cooperative skill that several members name is applied once. It waits until all
  // members are counted, since its condition may need someone later in the formation.
  std::set<int> cooperative_skill_ids;
  for (const TroopMember& member : members) {
    holder.properties += member.properties;
    // Such a member still gave its properties above, but it skips the template count and its row's
    // own skills.
    if (member.destiny_skill_id != 0 || member.row == nullptr) {
      AddSkill(holder, member.destiny_skill_id);
      continue;
    }
    ++holder.all_mercenary_template_ids[member.row->ID];
    for (const int id : member.row->skills()) AddSkill(holder, id);
    for (const int id : member.row->ex_skills()) cooperative_skill_ids.insert(id);
  }
  for (const int cooperative_id : cooperative_skill_ids) {
    const CooperativeSkillRow* skill = config_.cooperative_skill_config.Find(cooperative_id);
    if (skill == nullptr || !CheckCoopSkillCanUse(holder, cooperative_id)) continue;
    for (const int id : skill->real_skills()) AddSkill(holder, id);
  }
  // Passing true keeps AddPassiveSkill from appending to the list that this loop walks.
  for (const int id : holder.special_skill_list) AddPassiveSkill(holder, id, true);
  holder.properties += holder.extra;
  return holder;
}

void SkillManager::AddPassiveSkill(TroopPropertyHolder& holder, int skill_id, bool take_special) const {
  const PassiveSkillRow* skill = IsActiveSkill(skill_id) ? nullptr : config_.passive_skill_config.Find(skill_id);
  if (skill == nullptr) return;
  if (skill->is_special && !take_special) {
    holder.special_skill_list.push_back(skill_id);
    return;
  }

  // An increase is multiplied by this count: param1 of 10 with three fitting members raises the
  // property by 30.
  const int count = CountMembers(holder, *skill);
  // The four increases are numbered like the properties that they raise.
  if (const auto raised = FromNumber<PROPERTY_TYPE>(NumberOf(skill->effect_type))) {
    holder.properties[*raised] += FixPropertyNum(holder, *skill, skill->param1 * count);
    return;
  }
  // For other effects param1 is the property read, param2 the one raised and param3 the divisor,
  // so a zero there must be turned away before the division.
  const auto source = FromNumber<PROPERTY_TYPE>(skill->param1);
  const auto target = FromNumber<PROPERTY_TYPE>(skill->param2);
  if (!source || !target || skill->param3 == 0) return;
  // Rounding down comes after the multiplication: 250 / 100 * 3 is 7.5 and gives 7, where
  // whole-number division would give 6. A negative source rounds away from zero, so -7.5 gives -8.
  const double amount = std::floor(static_cast<double>(holder.properties[*source]) / skill->param3 * count);
  holder.extra[*target] += FixPropertyNum(holder, *skill, static_cast<int>(amount));
}

// A limit of 0 means no cap. With a limit of 50 and 40 already added, an amount of 30 is cut to
// 10, and later positive amounts yield 0.
int SkillManager::FixPropertyNum(TroopPropertyHolder& holder, const PassiveSkillRow& skill, int amount) {
  if (skill.stack_limit == 0) return amount;
  int& added = holder.stack_list[skill.ID];
  amount = std::min(amount, skill.stack_limit - added);
  added += amount;
  return amount;
}

// Each required template must be present at least as many times as its entry asks; an empty list
// of requirements passes.
bool SkillManager::CheckCoopSkillCanUse(const TroopPropertyHolder& holder, int cooperative_skill_id) const {
  const CooperativeSkillRow* skill = config_.cooperative_skill_config.Find(cooperative_skill_id);
  return skill == nullptr || std::ranges::all_of(skill->mercenary_ids, [&](const auto& need) {
           const auto present = holder.all_mercenary_template_ids.find(need.first);
           return present != holder.all_mercenary_template_ids.end() && present->second >= need.second;
         });
}

// Repeated active skills stay in the list, one entry for each call.
void SkillManager::AddSkill(TroopPropertyHolder& holder, int skill_id) const {
  if (config_.active_skill_config.Find(skill_id)) holder.active_skill_list.push_back(skill_id);
  AddPassiveSkill(holder, skill_id);
}

// Without a filter the skill applies once, not once per member. Otherwise a filter of 0 fits
// anyone, and the filters that are set must all fit.
int SkillManager::CountMembers(const TroopPropertyHolder& holder, const PassiveSkillRow& skill) const {
  if (skill.job == 0 && skill.sex == 0 && skill.race == 0) return 1;
  const auto fits = [](int filter, int value) { return filter == 0 || filter == value; };
  int count = 0;
  for (const auto& [template_id, members] : holder.all_mercenary_template_ids) {
    const MercenaryRow* row = config_.mercenary_config.Find(template_id);
    if (row && fits(skill.job, row->job) && fits(skill.sex, row->sex) && fits(skill.race, row->race))
      count += members;
  }
  return count;
}

}  // namespace rules
