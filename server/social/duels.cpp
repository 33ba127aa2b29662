/*
 * Shows a friend's troop and plays out a fight against it. Both handlers refuse a user who is not
 * a friend, then have LineupOf turn either kind of player, computer or human, into the same
 * Lineup. Neither edits stored state here; the results go into the reply.
 */
#include "server/social/duels.h"

#include "rules/config_manager.h"
#include "server/computer_players.h"
#include "server/social/friends.h"
#include "server/social/people.h"
#include "server/troop/roster.h"

namespace server {
namespace {

struct Lineup {
  Fighter fighter;
  std::vector<int> template_ids;
};

// Taken by value, so that callers can pass the result of As directly.
Lineup LineupOf(Context player) {
  if (const std::optional<int> number = ComputerPlayerNumber(player.user_id())) {
    const ComputerPlayer computer = MakeComputerPlayer(player.tables(), *number);
    return {computer.fighter, computer.template_id_list};
  }
  const FightingTroop troop = CurrentTroop(player);
  // The template ids start empty and are filled from the members, in troop order.
  Lineup lineup{{{troop.battle_point, troop.skills.properties}, troop.skills.active_skill_list}};
  for (const pb::MercenaryInfo& member : troop.members) lineup.template_ids.push_back(member.template_id());
  return lineup;
}

// The client adds the members' skills, so they are taken out of the properties that it is sent.
void QueryFriendTroop(Context& context, const pb::QueryFriendTroop& request, pb::QueryFriendTroopRet& reply) {
  Require(IsFriend(context, request.user_id()), "failure");
  const Lineup lineup = LineupOf(context.As(request.user_id()));
  std::vector<rules::TroopMember> members;
  for (const int id : lineup.template_ids) {
    members.push_back({&context.tables().mercenary_config.At(id)});
    reply.add_template_id_list(id);
  }
  // Skills are worked out from the template ids alone. With a total speed of 120, of which 20
  // comes from skills, the client is sent 100 and adds the 20 itself.
  const rules::Properties skills = rules::SkillManager(context.tables()).CalcTroopProperty(members).properties;
  const rules::Properties& total = lineup.fighter.side.properties;
  reply.set_user_id(request.user_id());
  reply.set_battle_point(lineup.fighter.side.battle_point);
  reply.set_speed(total.speed - skills.speed);
  reply.set_defense(total.defense - skills.defense);
  reply.set_dodge(total.dodge - skills.dodge);
  reply.set_authority(total.authority - skills.authority);
}

void ChallengeFriend(Context& context, const pb::ChallengeFriend& request, pb::ChallengeFriendRet& reply) {
  Require(IsFriend(context, request.user_id()), "failure");
  const Lineup rival = LineupOf(context.As(request.user_id()));
  // The asking player is passed as the left side, which is why left_wins below means that player's
  // victory.
  const Battle battle = Fight(context.tables(), context.dice(), LineupOf(context).fighter, rival.fighter);
  battle.WriteTo(reply);
  reply.set_is_winner(battle.left_wins);
  reply.set_user_id(request.user_id());
  reply.set_leader_name(Describe(context, request.user_id()).value().name());
  reply.mutable_template_id_list()->Add(rival.template_ids.begin(), rival.template_ids.end());
}

}  // namespace

void AddDuelRoutes(Routes& routes) {
  routes.On(QueryFriendTroop);
  routes.On(ChallengeFriend);
}

}  // namespace server
