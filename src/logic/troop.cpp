/*
 * Holds the player's mercenaries, formations and library counts, and works out their properties
 * and battle points. OnSnapshot rebuilds the state from the server's reply: mercenaries first,
 * then the formations that refer to them by instance id. The list, the leader and the formations
 * share the same mercenary objects, so a figure recalculated through one is seen through the
 * others. Battle points also depend on the leader's might and the destiny weapon's level.
 */
#include "logic/troop.h"

#include <algorithm>

#include "logic/achievement.h"
#include "logic/bounded.h"
#include "logic/destiny_weapon.h"
#include "protocol/troop.pb.h"
#include "rules/config_manager.h"
#include "rules/list_text.h"
#include "util/network.h"

namespace game {
namespace {

// Brings the server's numbers into the ranges of the rules before anything is calculated from
// them. Level and wakeup start at 1, so a 0 becomes 1, while weapon and force levels may stay 0.
rules::Growth BoundedGrowth(rules::Growth growth) {
  growth.level = Bounded(growth.level, 1, rules::MAX_LEVEL);
  growth.exp = Counted(growth.exp);
  growth.wakeup = Bounded(growth.wakeup, 1, rules::kMaxWakeup);
  growth.weapon_lv = Bounded(growth.weapon_lv, 0, rules::MAX_WEAPON_LV);
  growth.force_lv = Bounded(growth.force_lv, 0, rules::MAX_FORCE_LEVEL);
  growth.ex_prop_val = Counted(growth.ex_prop_val);
  return growth;
}

// What the troop's refused requests tell the player.
constexpr Refusal kRefusals[] = {
    {"already_in_exploring_list", "mercenary_already_in_formation"},
    {"cant_fire", "mercenary_cant_fire"},
    {"cant_fire_a_exploring_mercenary", "mercenary_cant_fire_in_formation"},
    {"cant_forge_weapon", "mercenary_cant_forge_weapon"},
    {"cant_select_self", "mercenary_cant_select_self"},
    {"exploring_list_is_full", "mercenary_formation_list_is_full"},
    {"failure", "unknown_error"},
    {"force_lv_reach_max", "mercenary_force_lv_reach_max"},
    {"forge_failure", "mercenary_weapon_forge_failure"},
    {"is_not_in_exploring_list", "mercenary_not_in_formation"},
    {"must_have_a_mercenary_in_exploring_list", "must_have_a_mercenary_in_formation"},
    {"wakeup_reach_max", "mercenary_wakeup_reach_max"},
    {"weapon_lv_reach_max", "mercenary_weapon_lv_reach_max"},
};

}  // namespace

void Troop::Init() {
  state_ = State{};
  network_.RegisterEvent([this](const pb::QueryTroopInfoRet& reply) { OnSnapshot(reply); });
  RegisterFormationEvents();
  RegisterGrowthEvents();
  RegisterRecruitingEvents();
}

void Troop::OnSnapshot(const pb::QueryTroopInfoRet& reply) {
  state_.mercenary_list.clear();
  // Has to come before the formations below, whose ids are looked up in this list.
  for (const pb::MercenaryInfo& record : reply.mercenary_list()) {
    if (const Mercenary mercenary = InitMercenaryInfo(record); mercenary && mercenary->is_leader)
      state_.leader = mercenary;
  }
  InitLibraryInfo(reply.library());
  state_.formation_capacity = Bounded(reply.formation_capacity(), 0, rules::MAX_FORMATION_CAPACITY);
  state_.camp_capacity = Counted(reply.camp_capacity());
  // A current formation that is none of the four would leave the screens no formation to show.
  const int current = reply.cur_formation_id();
  // Both ids start out equal; a reply that names formation 7 gives 1 for both.
  state_.client_formation_id = state_.cur_formation_id = IsFormationId(current) ? current : 1;
  state_.formations = {};
  int formation_id = 0;
  // The place in this array gives the formation its number, from 1 to 4, so the order matters.
  for (const auto* ids :
       {&reply.formation_info1(), &reply.formation_info2(), &reply.formation_info3(), &reply.formation_info4()}) {
    Formation& formation = state_.formations[++formation_id];
    for (const int id : *ids) {
      // A formation holds a mercenary once, and has no more places than the rules give.
      const Mercenary member = Named(id);
      // Comparing pointers is enough to find a repeat, since an instance id leads to one shared
      // object. An unknown id was logged by Named and is left out.
      if (member && std::ssize(formation) < rules::MAX_FORMATION_CAPACITY &&
          std::ranges::count(formation, member) == 0)
        formation.push_back(member);
    }
  }
  MembersChanged(kCurrent);
}

// Returns null, and stores nothing, for a template that the tables lack. A second record with the
// same instance id replaces the first in the list.
Mercenary Troop::InitMercenaryInfo(const pb::MercenaryInfo& record) {
  const auto* row = tables().mercenary_config.Find(record.template_id());
  if (row == nullptr) {
    Log("unknown mercenary template " + std::to_string(record.template_id()));
    return nullptr;
  }
  const auto mercenary =
      std::make_shared<MercenaryInfo>(MercenaryInfo{BoundedGrowth(rules::GrowthOf(record)), record.instance_id(),
                                                    row->ID, record.formation_info(), record.join_time(), row});
  mercenary->upgrade_need_exp = GetMercenaryExp(tables(), mercenary->level, mercenary->wakeup).end;
  CalcMercenaryProperty(*mercenary);
  CalcMercenaryBP(*mercenary);
  return state_.mercenary_list[record.instance_id()] = mercenary;
}

// The text "12,3|7,1|" gives 3 for id 12 and 1 for id 7, with library_num at 2.
void Troop::InitLibraryInfo(const std::string& text) {
  state_.mercenary_library.clear();
  state_.library_num = 0;
  // Each entry is digits, a comma, digits and a bar, found left to right; whatever lies between entries is passed
  // over, and a run of digits that starts no entry is only passed over too.
  constexpr std::string_view kDigits = "0123456789";
  const std::string_view rest(text);
  const auto run_end = [&](size_t from) { return std::min(rest.find_first_not_of(kDigits, from), rest.size()); };
  for (size_t at = rest.find_first_of(kDigits); at != std::string_view::npos;) {
    const size_t comma = run_end(at);
    const size_t count = comma + 1;
    // The text's size also stands for "no entry here": an entry needs a closing bar inside the
    // text, so the test below rejects it.
    const size_t bar = comma < rest.size() && rest[comma] == ',' ? run_end(count) : rest.size();
    if (bar == rest.size() || bar == count || rest[bar] != '|') {
      // The search goes on from the end of the first run, not past the second, which may start an
      // entry itself. In "5,12,3|" the 5 fails because a comma follows 12, and then "12,3|" is
      // read.
      at = rest.find_first_of(kDigits, comma);
      continue;
    }
    // An id too large for an int is passed over, while a count that does not parse is stored as 0.
    if (const auto id = rules::ParseNumber<int>(rest.substr(at, comma - at))) {
      state_.mercenary_library[*id] = Counted(rules::ParseNumber<int>(rest.substr(count, bar - count)).value_or(0));
      ++state_.library_num;
    }
    at = rest.find_first_of(kDigits, bar + 1);
  }
}

void Troop::SetCampCapacity(int capacity) { state_.camp_capacity = Counted(capacity); }

Mercenary Troop::GetMercenaryInfo(int instance_id) const {
  return state_.mercenary_list.contains(instance_id) ? state_.mercenary_list.at(instance_id) : nullptr;
}

// Unlike GetMercenaryInfo, it logs an unknown id; both return null for it.
Mercenary Troop::Named(int instance_id) const {
  Mercenary mercenary = GetMercenaryInfo(instance_id);
  if (!mercenary) Log("unknown mercenary " + std::to_string(instance_id));
  return mercenary;
}

bool Troop::MercenaryIsInMercenaryList(int template_id) const {
  return std::ranges::any_of(state_.mercenary_list,
                             [&](const auto& entry) { return entry.second->template_id == template_id; });
}

// Just stores the two values; SetLeaderBP is the one that also updates the leader's figure.
void Troop::SetLeaderName(std::string name, int64_t leader_bp) {
  state_.leader_name = std::move(name);
  state_.leader_bp = Counted(leader_bp);
}

void Troop::SetLeaderBP(int64_t leader_bp) {
  state_.leader_bp = Counted(leader_bp);
  // The leader's own figure follows at once, even while he rests: his page would otherwise show his old might.
  destiny_weapon_->UpdateLeaderBP();
}

// Empty means that the library has no entry for the template, which differs from an entry with
// count 0.
std::optional<int> Troop::GetMercenaryLibraryCount(int template_id) const {
  if (!state_.mercenary_library.contains(template_id)) return std::nullopt;
  return state_.mercenary_library.at(template_id);
}

void Troop::AddLibraryCrystal(int template_id) {
  // operator[] starts a missing entry at 0, so the first crystal makes it 1.
  ++state_.mercenary_library[template_id];
  ++state_.library_num;
}

// Takes the oldest id out of the queue, so each one is handed out once; empty when none is left.
std::optional<int> Troop::popNewMercenaryId() {
  if (state_.mercenaryIds.empty()) return std::nullopt;
  const int id = state_.mercenaryIds.front();
  state_.mercenaryIds.pop_front();
  return id;
}

// With a row given, the figure is worked out as if the mercenary had that template; it still
// overwrites his stored battle_point.
void Troop::CalcMercenaryBP(MercenaryInfo& mercenary, const rules::MercenaryRow* row) const {
  mercenary.battle_point = rules::CalcMercenaryBP(tables(), row ? *row : *mercenary.template_info, mercenary,
                                                  {state_.leader_bp, destiny_weapon_->GetWeaponLevel()});
}

// Sets level and upgrade_need_exp from one result, so that the two agree. Call it after a change
// of exp or wakeup.
void Troop::CalcMercenaryLevel(MercenaryInfo& mercenary) const {
  const rules::Level level = rules::CalcMercenaryLevel(tables(), mercenary.exp, mercenary.wakeup);
  mercenary.level = level.level;
  mercenary.upgrade_need_exp = level.upgrade_need_exp;
}

void Troop::CalcMercenaryProperty(MercenaryInfo& mercenary) {
  mercenary.properties = rules::CalcMercenaryProperty(*mercenary.template_info, mercenary);
}

// Recalculates each member before adding, so the sum does not rest on old figures: members of 300
// and 450 give 750. state_.battle_point then belongs to the formation asked for last, current or
// not.
void Troop::CalcTroopBP(int formation_id, bool announce) {
  constexpr int64_t kPlatformGoal = 100'000;
  int64_t sum = 0;
  for (const Mercenary& member : GetFormationMercenaryList(formation_id)) {
    CalcMercenaryBP(*member);
    sum += member->battle_point;
  }
  state_.battle_point = sum;
  achievement_.UpdateStatisticValue(Achievement::Type::max_bp, sum);
  if (sum >= kPlatformGoal) services_.platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_10W);
  // A formation that is not the current one is announced just on request, so that screens do not
  // take its sum for the current troop's.
  if (announce || formation_id == kCurrent || formation_id == state_.cur_formation_id)
    graphic_.DispatchEvent(event::UpdateBattlePoint{sum});
}

rules::Properties Troop::GetTroopProperty(int formation_id) {
  // exchange lowers the flag as it reads it, so the costly part runs once per change. formation_id
  // matters just in that call; until the flag is raised again, the held result is returned.
  if (std::exchange(state_.troop_property_changed, false)) {
    std::vector<rules::TroopMember> members;
    // The destiny weapon's skill goes with the leader; the others pass 0.
    for (const Mercenary& member : GetFormationMercenaryList(formation_id))
      members.push_back(
          {member->template_info, member->properties, member->is_leader ? destiny_weapon_->GetSkillId() : 0});
    state_.holder = rules::SkillManager(tables()).CalcTroopProperty(members);
  }
  return state_.holder.properties;
}

void Troop::PromptResult(const std::string& result) const { PromptFor(result, kRefusals); }

}  // namespace game
