/*
 * Turns a user id into a fighter and runs the fights that the requesting player starts. DuelistOf
 * builds what others see and what they fight from one source, and Attack puts the requester's own
 * fighter on the left of Fight, then books the outcome in their statistics.
 */
#include "server/battle/duelist.h"

#include "server/computer_players.h"
#include "server/leader.h"
#include "server/statistics.h"
#include "server/troop/roster.h"

namespace server {

Duelist DuelistOf(Context& context, const std::string& user_id) {
  Duelist duelist;
  if (const auto number = ComputerPlayerNumber(user_id)) {
    const ComputerPlayer player = MakeComputerPlayer(context.tables(), *number);
    duelist.fighter = player.fighter;
    duelist.info.set_leader_name(player.DotName());
    for (const int id : player.template_id_list) duelist.info.add_template_id_list(id);
  } else {
    // Reads below go through the context of this user, so the troop and leader name are theirs,
    // not the requester's.
    Context person = context.As(user_id);
    const FightingTroop troop = CurrentTroop(person);
    duelist.fighter = {{troop.battle_point, troop.skills.properties}, troop.skills.active_skill_list};
    duelist.info.set_user_id(user_id);
    duelist.info.set_leader_name(LeaderName(person));
    for (const pb::MercenaryInfo& member : troop.members) duelist.info.add_template_id_list(member.template_id());
  }
  duelist.info.set_battle_point(duelist.fighter.side.battle_point);
  return duelist;
}

Battle Attack(Context& context, const Fighter& enemy) {
  Battle battle = Fight(context.tables(), context.dice(), DuelistOf(context, context.user_id()).fighter, enemy);
  // Adds turns, not battles: a battle of 12 turns raises battle_round by 12.
  AddStatistic(context, rules::ACHIEVEMENT_TYPE::battle_round, static_cast<double>(battle.turns.size()));
  if (!battle.left_wins) AddStatistic(context, rules::ACHIEVEMENT_TYPE::battle_fail, 1);
  return battle;
}

}  // namespace server
