/*
 * Owns the list of the player's mercenaries and offers the rest of the troop code the ways to
 * create, find and count them. Newcomers pass through `Enlist`, which gives them an id and their
 * starting values; `StartTroop` uses it for the leader and `AddMercenary` for the others. It also
 * turns a formation into a troop ready for battle. After requests, a hook measures the formations
 * and feeds the highest battle point to the statistics.
 */
#include "server/troop/roster.h"

#include <fmt/core.h>

#include <algorithm>

#include "rules/config_manager.h"
#include "rules/growth.h"
#include "server/state/player.pb.h"
#include "server/statistics.h"

namespace server {
namespace {

using rules::ACHIEVEMENT_TYPE;

// The id must belong to an owned mercenary, since the search result is used without a check.
// Formation members meet this, because dismissal refuses anyone who still stands in a formation.
const pb::MercenaryInfo& Member(const state::Troop& troop, int instance_id) {
  return *std::ranges::find(troop.mercenaries(), instance_id, &pb::MercenaryInfo::instance_id);
}

// Adds up the members' points. The bonus is passed in, so that a caller with several formations
// can gather it once.
int64_t BattlePoint(const rules::ConfigManager& tables, const state::Troop& troop, const rules::LeaderBonus& bonus,
                    const state::Formation& formation) {
  int64_t sum = 0;
  for (const int id : formation.members()) {
    const pb::MercenaryInfo& member = Member(troop, id);
    sum +=
        CalcMercenaryBP(tables, tables.mercenary_config.At(member.template_id()), rules::GrowthOf(member), bonus);
  }
  return sum;
}

// For a single formation: gathers the tables, the troop and the leader's bonus itself.
int64_t BattlePoint(Context& context, const state::Formation& formation) {
  return BattlePoint(context.tables(), context.Get<state::Troop>(),
                     {context.Get<state::Leader>().leader_bp(), context.Get<state::DestinyWeapons>().level()},
                     formation);
}

// Of every formation, since the client counts whichever the player looks at. After every request, so
// what all formations share is looked up once.
void RaiseMaxBattlePoint(Context& context) {
  const rules::LeaderBonus bonus{context.Get<state::Leader>().leader_bp(),
                                 context.Get<state::DestinyWeapons>().level()};
  const state::Troop& troop = context.Get<state::Troop>();
  const rules::ConfigManager& tables = context.tables();
  double most = 0;
  for (const state::Formation& formation : troop.formations())
    most = std::max(most, static_cast<double>(BattlePoint(tables, troop, bonus, formation)));
  // Before `StartTroop` there are no formations and nothing to record. Afterwards a weaker troop
  // does no harm, because this statistic keeps its larger value.
  if (troop.formations_size() > 0) AddStatistic(context, ACHIEVEMENT_TYPE::max_bp, most);
}

pb::MercenaryInfo& Enlist(Context& context, int template_id) {
  const auto& data = context.data().Get<state::TroopData>("troop");
  auto& troop = context.Edit<state::Troop>();
  // Ids rise and are not given out again: after 7 comes 8, even if 7 has been dismissed.
  troop.set_last_instance_id(troop.last_instance_id() + 1);
  // Inserting leaves an existing entry alone, so crystals already collected survive. A new entry
  // of 0 records that the player has had this template, which the doors use to tell strangers from
  // known ones.
  troop.mutable_library()->insert({template_id, 0});
  pb::MercenaryInfo& mercenary = *troop.add_mercenaries();
  mercenary.set_instance_id(troop.last_instance_id());
  mercenary.set_template_id(template_id);
  mercenary.set_level(1);
  mercenary.set_wakeup(1);
  // Each newcomer gets one random property and a random bonus for it, so two of the same template
  // can differ.
  mercenary.set_ex_prop_type(NumberOf(context.dice().Pick(rules::AllOf<rules::PROPERTY_TYPE>())));
  mercenary.set_ex_prop_val(
      static_cast<int32_t>(context.dice().Between(data.least_force_bonus(), data.most_force_bonus())));
  mercenary.set_join_time(context.now());
  return mercenary;
}

void QueryTroopInfo(Context& context, const pb::QueryTroopInfo& /*request*/, pb::QueryTroopInfoRet& reply) {
  const auto& troop = context.Get<state::Troop>();
  reply.set_formation_capacity(troop.formation_capacity());
  reply.set_camp_capacity(troop.camp_capacity());
  *reply.mutable_mercenary_list() = troop.mercenaries();
  // One text of "id,count|" pieces: template 12 with no crystals and 15 with two may give
  // "12,0|15,2|". Entries of 0 are sent as well.
  for (const auto& [template_id, count] : troop.library())
    *reply.mutable_library() += fmt::format("{},{}|", template_id, count);
  reply.set_cur_formation_id(troop.cur_formation_id());
  reply.set_mercenary_id_generator(troop.last_instance_id());
  *reply.mutable_formation_info1() = troop.formations(0).members();
  *reply.mutable_formation_info2() = troop.formations(1).members();
  *reply.mutable_formation_info3() = troop.formations(2).members();
  *reply.mutable_formation_info4() = troop.formations(3).members();
}

}  // namespace

// Must run before the troop is queried, since `QueryTroopInfo` reads four formations by index.
void StartTroop(Context& context, int leader_template_id) {
  const auto& data = context.data().Get<state::NewPlayerData>("new_player");
  auto& troop = context.Edit<state::Troop>();
  troop.set_formation_capacity(data.formation_capacity());
  troop.set_camp_capacity(data.camp_capacity());
  troop.set_cur_formation_id(1);
  pb::MercenaryInfo& leader = Enlist(context, leader_template_id);
  leader.set_is_leader(true);
  // No formation is ever empty, so whichever is current can fight.
  leader.set_formation_info((1U << rules::MAX_FORMATION_NUM) - 1);
  // Puts the leader in every list, to match the bits set above: with 4 formations the mask is (1
  // << 4) - 1 = 15.
  while (troop.formations_size() < rules::MAX_FORMATION_NUM)
    troop.add_formations()->add_members(leader.instance_id());
}

FightingTroop CurrentTroop(Context& context) {
  const auto& troop = context.Get<state::Troop>();
  FightingTroop fighting;
  // A player whose troop has not been started gets an empty result with 0 battle points.
  if (troop.formations().empty()) return fighting;
  // The current id counts from 1, the list from 0.
  const state::Formation& formation = troop.formations(troop.cur_formation_id() - 1);
  // Null when the worn id has no row in the table; the leader then fights with weapon skill 0.
  const auto* weapon = context.tables().destiny_skill_config.Find(context.Get<state::DestinyWeapons>().worn());
  std::vector<rules::TroopMember> members;
  for (const int id : formation.members()) {
    // Stores a copy, so the returned troop does not follow later changes to the player's state.
    const pb::MercenaryInfo& member = fighting.members.emplace_back(Member(troop, id));
    const rules::MercenaryRow& row = context.tables().mercenary_config.At(member.template_id());
    // The row's address stays good after this loop pass, as it points into the tables. The
    // weapon's skill goes to the leader alone.
    members.push_back({&row, CalcMercenaryProperty(row, rules::GrowthOf(member)),
                       member.is_leader() && weapon ? weapon->skill_id : 0});
  }
  fighting.battle_point = BattlePoint(context, formation);
  fighting.skills = rules::SkillManager(context.tables()).CalcTroopProperty(members);
  return fighting;
}

// The reference leads into the player's own list, so changes through it need no further saving. Do
// not use it after that mercenary has been dismissed.
pb::MercenaryInfo& OwnMercenary(Context& context, int instance_id) {
  auto& all = *context.Edit<state::Troop>().mutable_mercenaries();
  const auto mercenary = std::ranges::find(all, instance_id, &pb::MercenaryInfo::instance_id);
  Require(mercenary != all.end(), "failure");
  return *mercenary;
}

bool HasCampSpace(Context& context) {
  const auto& troop = context.Get<state::Troop>();
  // Asks for at least one free place: with a capacity of 50, 49 mercenaries pass and 50 do not.
  return troop.mercenaries_size() < troop.camp_capacity();
}

void AddMercenary(Context& context, int template_id) {
  const int quality = context.tables().mercenary_config.At(template_id).quality;
  // The statistic is found by a name built from the quality, such as "mercenary_quality3". A
  // quality without such a statistic is simply not counted.
  if (const auto statistic = rules::FromName<ACHIEVEMENT_TYPE>("mercenary_quality" + std::to_string(quality)))
    AddStatistic(context, *statistic, 1);
  pb::NewMercenaryRet push;
  *push.add_mercenary_list() = Enlist(context, template_id);
  context.Push(push);
}

void AddCampCapacity(Context& context, int places) {
  auto& troop = context.Edit<state::Troop>();
  troop.set_camp_capacity(troop.camp_capacity() + places);
}

std::vector<int> Hireable(Context& context, int quality) {
  std::vector<int> ids;
  for (const rules::MercenaryRow* row : context.tables().mercenary_library_config) {
    // Unique templates are left out. The result is empty if no row of this quality remains.
    if (row->quality == quality && row->is_unique == 0) ids.push_back(row->ID);
  }
  return ids;
}

void AddRosterRoutes(Routes& routes) {
  routes.On(QueryTroopInfo);
  // As this runs after requests, handlers that change growth, formations or weapons need not
  // update the highest battle point themselves.
  routes.after_each.emplace_back(RaiseMaxBattlePoint);
}

}  // namespace server
