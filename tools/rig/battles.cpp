/*
 * Prepares troops and battles for a rig player. FillFormation changes the server's state and has
 * the client ask for it, FightBetween only computes a battle and returns it, and ReceiveFriendDuel
 * hands the client a forged result. A battle from FightBetween can go straight into the second
 * ReceiveFriendDuel, which turns it into the form the reply carries.
 */
#include "rig/battles.h"

#include "protocol/social.pb.h"
#include "protocol/troop.pb.h"
#include "rig/world.h"
#include "rules/config_manager.h"
#include "server/core/context.h"
#include "server/state/player.pb.h"
#include "server/troop/roster.h"

namespace rig {

// Only adds: a formation that already has `count` members or more is left as it is. Hireable must
// offer at least one template, since the index is taken modulo their number.
void FillFormation(Player& player, int count) {
  player.SetUp([count](server::Context& context) {
    auto& troop = context.Edit<state::Troop>();
    troop.set_formation_capacity(std::max(troop.formation_capacity(), count));
    // Capacities are raised and never lowered. With 6 mercenaries and a count of 5 the camp has
    // room for at least 11, enough even if every place needs a new hire.
    troop.set_camp_capacity(std::max(troop.camp_capacity(), troop.mercenaries_size() + count));
    const std::vector<int> hires = server::Hireable(context, 3);
    // Formation ids start at 1, and a current id of 0 falls back to the first. Id 3 is index 2 in
    // the list and bit 1U << 2, or 4, in formation_info.
    const int formation = std::max(troop.cur_formation_id(), 1);
    auto& members = *troop.mutable_formations(formation - 1)->mutable_members();
    for (int i = 0; members.size() < count; ++i) {
      server::AddMercenary(context, hires.at(static_cast<size_t>(i) % hires.size()));
      // Relies on AddMercenary putting the new hire at the end of the list. Membership is then
      // recorded twice, in the hire's bits and in the formation's members, and the two must agree.
      pb::MercenaryInfo& hire = *troop.mutable_mercenaries()->rbegin();
      hire.set_formation_info(hire.formation_info() | 1U << (formation - 1));
      members.Add(hire.instance_id());
    }
  });
  player.Send(pb::QueryTroopInfo{});
}

server::Battle FightBetween(Player& player, uint64_t seed, int64_t left_bp, int64_t right_bp,
                            std::vector<int> skills) {
  const rules::ConfigManager& tables = player.services().config_manager();
  // An empty list means every active skill in the tables. Both sides fight with the same skills
  // and differ in battle points and fixed properties.
  if (skills.empty()) {
    for (const rules::ActiveSkillRow& skill : tables.active_skill_config) skills.push_back(skill.ID);
  }
  server::Dice dice(seed);
  const server::Fighter left{{left_bp, {12, 10, 5, 20}}, skills};
  const server::Fighter right{{right_bp, {10, 15, 8, 10}}, skills};
  return server::Fight(tables, dice, left, right);
}

void ReceiveFriendDuel(Player& player, int rival_size, const std::string& battle_property,
                       const std::vector<int>& battle_record, bool is_winner) {
  pb::ChallengeFriendRet reply;
  reply.set_result("success");
  reply.set_user_id("31415");
  reply.set_leader_name("Maren");
  const rules::ConfigManager& tables = player.services().config_manager();
  // Takes rows of quality 4 or lower in table order and starts again at the top when the table
  // runs out, so a large rival repeats figures. At least one such row must exist, or the loop
  // would not end for a size above 0.
  for (auto row = tables.mercenary_config.begin(); reply.template_id_list_size() < rival_size; ++row) {
    if (row == tables.mercenary_config.end()) row = tables.mercenary_config.begin();
    if (row->quality <= 4) reply.add_template_id_list(row->ID);
  }
  reply.set_battle_property(battle_property);
  for (const int number : battle_record) reply.add_battle_record(number);
  reply.set_is_winner(is_winner);
  player.wire().Forge(reply);
  player.world().Settle();
}

void ReceiveFriendDuel(Player& player, int rival_size, const server::Battle& battle) {
  ReceiveFriendDuel(player, rival_size, rules::WriteBattleProperty(battle.property),
                    rules::WriteBattleRecord(battle.turns), battle.left_wins);
}

}  // namespace rig
