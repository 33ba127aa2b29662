/*
 * Changes who stands in the player's formations, in what order, and which formation is current.
 * Membership is stored twice: in the formation's ordered member list and as a bit in the
 * mercenary's `formation_info`. A handler that changes who belongs must update both, while one
 * that merely reorders touches the list alone. The handlers reach the list through `MembersOf`,
 * which checks the mark and the formation id first.
 */
#include "server/troop/formations.h"

#include <algorithm>

#include "server/marks.h"
#include "server/state/player.pb.h"
#include "server/troop/roster.h"

namespace server {
namespace {

using Members = google::protobuf::RepeatedField<int>;

// Returns the stored list itself, so edits through the reference change the player's state.
// Formation ids count from 1, and formation 1 is element 0.
Members& MembersOf(Context& context, int formation_id) {
  Require(HasMark(context, rules::PERMANENT_MARK::mercenary), "failure");
  Require(formation_id >= 1 && formation_id <= rules::MAX_FORMATION_NUM, "failure");
  return *context.Edit<state::Troop>().mutable_formations(formation_id - 1)->mutable_members();
}

// From 1; 0 for one who is no member.
int SlotOf(const Members& members, int instance_id) {
  const auto member = std::ranges::find(members, instance_id);
  return member == members.end() ? 0 : static_cast<int>(member - members.begin()) + 1;
}

// Toggles the bit, so call it once for each real change of membership. For formation 3 the bit is
// 1 << 2 = 4: a mask of 1 becomes 5, and a second call brings it back to 1.
void FlipMembership(Context& context, int instance_id, int formation_id) {
  pb::MercenaryInfo& mercenary = OwnMercenary(context, instance_id);
  mercenary.set_formation_info(mercenary.formation_info() ^ 1U << (formation_id - 1));
}

void InsertFormation(Context& context, const pb::InsertFormation& request, pb::InsertFormationRet& reply) {
  Members& members = MembersOf(context, request.formation_id());
  Require(members.size() < context.Get<state::Troop>().formation_capacity(), "exploring_list_is_full");
  Require(SlotOf(members, request.instance_id()) == 0, "already_in_exploring_list");
  // Goes before the addition because it refuses an id that the player does not own.
  FlipMembership(context, request.instance_id(), request.formation_id());
  members.Add(request.instance_id());
  reply.set_formation_id(request.formation_id());
  reply.set_instance_id(request.instance_id());
}

void AdjustMercenaryPosition(Context& context, const pb::AdjustMercenaryPosition& request,
                             pb::AdjustMercenaryPositionRet& reply) {
  Members& members = MembersOf(context, request.formation_id());
  // The new list must hold exactly the present members in some order, so no membership bit needs
  // changing.
  Require(std::ranges::is_permutation(members, request.mercenary_id_list()), "failure");
  *reply.mutable_mercenary_id_list() = members = request.mercenary_id_list();
  reply.set_formation_id(request.formation_id());
}

// Swaps two members, or puts an outsider in a member's place. In {7, 8, 9}, exchanging 7 with 9
// gives {9, 8, 7}; exchanging 7 with an outsider 5 gives {5, 8, 9}, and both of their bits flip.
// The reply keeps the positions from before the change, with 0 marking the outsider.
void ExchangeFormationPos(Context& context, const pb::ExchangeFormationPos& request,
                          pb::ExchangeFormationPosRet& reply) {
  Members& members = MembersOf(context, request.formation_id());
  Require(request.src_id() != request.dest_id(), "cant_select_self");
  reply.set_src_pos(SlotOf(members, request.src_id()));
  reply.set_dest_pos(SlotOf(members, request.dest_id()));
  Require(reply.src_pos() != 0, "is_not_in_exploring_list");
  members[reply.src_pos() - 1] = request.dest_id();
  if (reply.dest_pos() != 0) {
    members[reply.dest_pos() - 1] = request.src_id();
  } else {
    FlipMembership(context, request.src_id(), request.formation_id());
    FlipMembership(context, request.dest_id(), request.formation_id());
  }
  reply.set_formation_id(request.formation_id());
  reply.set_src_id(request.src_id());
  reply.set_dest_id(request.dest_id());
}

void RestMercenary(Context& context, const pb::RestMercenary& request, pb::RestMercenaryRet& reply) {
  Members& members = MembersOf(context, request.formation_id());
  reply.set_position(SlotOf(members, request.instance_id()));
  Require(reply.position() != 0, "is_not_in_exploring_list");
  // The last member cannot leave, which keeps every formation fit to be made current.
  Require(members.size() > 1, "must_have_a_mercenary_in_exploring_list");
  members.erase(members.begin() + reply.position() - 1);
  FlipMembership(context, request.instance_id(), request.formation_id());
  reply.set_formation_id(request.formation_id());
  reply.set_instance_id(request.instance_id());
}

void ChangeFormation(Context& context, const pb::ChangeFormation& request, pb::ChangeFormationRet& reply) {
  // `MembersOf` is called for its checks too: they keep a formation id out of range from becoming
  // current.
  Require(!MembersOf(context, request.formation_id()).empty(), "failure");
  context.Edit<state::Troop>().set_cur_formation_id(request.formation_id());
  reply.set_formation_id(request.formation_id());
}

}  // namespace

void AddFormationRoutes(Routes& routes) {
  routes.On(InsertFormation);
  routes.On(AdjustMercenaryPosition);
  routes.On(ExchangeFormationPos);
  routes.On(RestMercenary);
  routes.On(ChangeFormation);
}

}  // namespace server
