/*
 * Keeps the formations in step with the server: a method checks a wish against the records and
 * sends a request, and the records change when the matching reply arrives. Membership is held
 * twice, as an ordered list for each formation and as a bit in each mercenary's formation_info, so
 * a handler that changes one changes the other before it calls MembersChanged. Replies are checked
 * against the records again, since these may have moved on while the request was under way.
 */
#include <algorithm>

#include "logic/bounded.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/troop.pb.h"
#include "util/network.h"

namespace game {

using Moved = event::UpdateExploringMerceanryPosition;

void Troop::RegisterFormationEvents() {
  network_.RegisterEvent([this](const pb::InsertFormationRet& reply) { OnInserted(reply); });
  network_.RegisterEvent([this](const pb::AdjustMercenaryPositionRet& reply) { OnAdjusted(reply); });
  network_.RegisterEvent([this](const pb::ExchangeFormationPosRet& reply) { OnExchanged(reply); });
  network_.RegisterEvent([this](const pb::RestMercenaryRet& reply) { OnRested(reply); });
  network_.RegisterEvent([this](const pb::ChangeFormationRet& reply) { OnFormationChanged(reply); });
}

const Formation& Troop::GetFormationMercenaryList(int formation_id) const {
  const int id = formation_id == kCurrent ? state_.cur_formation_id : formation_id;
  // An id out of range, or kCurrent while no formation is current, picks the list at 0, which
  // stays empty, so callers get a size of 0 and need no test.
  return state_.formations[IsFormationId(id) ? id : 0];
}

bool Troop::MercenaryIsInFormation(const MercenaryInfo& mercenary, int formation_id) {
  // The range test comes first because kCurrent would ask for bit -1. A formation_info of 5 has
  // bits 0 and 2 set, so it means formations 1 and 3.
  return IsFormationId(formation_id) && User::GetBitNum(mercenary.formation_info, formation_id - 1);
}

bool Troop::IsMember(int instance_id, int formation_id) const {
  const Mercenary mercenary = GetMercenaryInfo(instance_id);
  return mercenary && MercenaryIsInFormation(*mercenary, formation_id);
}

bool Troop::IsPermutation(int formation_id, const std::vector<int>& instance_ids) const {
  // The id is tested before it indexes the array. The projection compares the members' instance
  // ids in any order, so {7, 3, 5} passes for members 3, 5 and 7, while a missing, extra or
  // repeated id fails.
  return IsFormationId(formation_id) && std::ranges::is_permutation(state_.formations[formation_id], instance_ids,
                                                                    {}, &MercenaryInfo::instance_id);
}

bool Troop::StandsAt(int instance_id, int formation_id, int position) const {
  // Slots count from 1 and the vector from 0. The range tests must stand before the lookup,
  // because the position comes from a reply and 0 or one past the end would read outside the list.
  if (IsFormationId(formation_id) && position >= 1 && position <= GetExploringMercenaryNum(formation_id) &&
      state_.formations[formation_id][position - 1]->instance_id == instance_id)
    return true;
  Log(Format("mercenary %d is not in slot %d of formation %d", {instance_id, position, formation_id}));
  return false;
}

// Touches the bit alone; the caller changes the list and has checked formation_id. Formation 3
// sets bit 2, so a formation_info of 1 becomes 5.
void Troop::SetMercenaryInFormation(int instance_id, int formation_id) {
  if (const Mercenary member = Named(instance_id))
    member->formation_info = User::SetBitNum(member->formation_info, formation_id - 1, true);
}

void Troop::SetMercenaryOutFormation(int instance_id, int formation_id) {
  if (const Mercenary member = Named(instance_id))
    member->formation_info = User::SetBitNum(member->formation_info, formation_id - 1, false);
}

// Called once the list is final. The flag has to be raised first: without it the properties of the
// former members would be kept.
void Troop::MembersChanged(int formation_id) {
  SetPropertyFlag();
  CalcTroopBP(formation_id, true);
}

void Troop::SetClientFormationId(int formation_id) {
  state_.client_formation_id = formation_id;
  graphic_.DispatchEvent(event::UpdateMazeMercenary{});
}

void Troop::SetFormationCapacity(int capacity) {
  state_.formation_capacity = Bounded(capacity, 0, rules::MAX_FORMATION_CAPACITY);
  CheckFormationReminder();
}

void Troop::CheckFormationReminder() const {
  // A free slot counts only if someone is there to fill it. With a capacity of 5 and 3 standing,
  // owning 3 gives 3 < 3 and false, owning 4 gives 3 < 4 and true. The event goes out either way.
  const bool can_grow = GetExploringMercenaryNum() < std::min(state_.formation_capacity, GetCurMercenaryNum());
  graphic_.DispatchEvent(event::RemindWorldSubScene{event::RemindWorldSubScene::kMercenaryTab, can_grow});
}

void Troop::InsertMercenaryToFormation(int formation_id, int instance_id, int position) {
  if (GetExploringMercenaryNum(formation_id) >= state_.formation_capacity)
    return PromptResult("exploring_list_is_full");
  if (IsMember(instance_id, formation_id)) return PromptResult("already_in_exploring_list");
  pb::InsertFormation request;
  request.set_formation_id(formation_id);
  request.set_instance_id(instance_id);
  request.set_position(position);
  network_.Send(request);
}

void Troop::OnInserted(const pb::InsertFormationRet& reply) {
  const int formation = reply.formation_id();
  const int id = reply.instance_id();
  // The limit here is the fixed maximum, not the player's own capacity, which was tested before
  // sending. The membership test keeps a repeated reply from listing a mercenary twice.
  if (reply.result() != "success" || !Named(id) || !IsFormationId(formation) || IsMember(id, formation) ||
      GetExploringMercenaryNum(formation) >= rules::MAX_FORMATION_CAPACITY)
    return;
  SetMercenaryInFormation(id, formation);
  state_.formations[formation].push_back(Named(id));
  MembersChanged(formation);
  // push_back put it at the end, so the new size is also its slot: a third member reports 3.
  graphic_.DispatchEvent(
      Moved{MERCENARY_TO_FORMATION::add, GetExploringMercenaryNum(formation), id, {}, formation});
  graphic_.DispatchEvent(event::UpdateMazeMercenary{});
  graphic_.DispatchEvent(event::UpdateFormationPreviewSubPanel{id, formation});
  CheckFormationReminder();
}

void Troop::AdjustMercenaryPosition(int formation_id, const std::vector<int>& instance_ids) {
  if (!IsPermutation(formation_id, instance_ids)) return;
  pb::AdjustMercenaryPosition request;
  request.set_formation_id(formation_id);
  for (const int id : instance_ids) request.add_mercenary_id_list(id);
  network_.Send(request);
}

void Troop::OnAdjusted(const pb::AdjustMercenaryPositionRet& reply) {
  Log("adjust_mercenary_position_ret " + reply.result());
  const std::vector<int> ids(reply.mercenary_id_list().begin(), reply.mercenary_id_list().end());
  if (reply.result() != "success" || !IsPermutation(reply.formation_id(), ids)) return;
  // The permutation test makes this fit: ids has exactly as many entries as the list, so nothing
  // is written past the end. The members stay the same, so no bits or troop figures need to
  // change.
  std::ranges::transform(ids, state_.formations[reply.formation_id()].begin(), [&](int id) { return Named(id); });
  graphic_.DispatchEvent(Moved{MERCENARY_TO_FORMATION::moving, {}, {}, {}, reply.formation_id()});
  graphic_.DispatchEvent(event::UpdateMazeMercenary{});
}

void Troop::ReplaceDownMercenaryFromFormation(int formation_id, int leaving_id, int incoming_id) {
  if (leaving_id == incoming_id) return PromptResult("cant_select_self");
  if (!IsMember(leaving_id, formation_id) || !GetMercenaryInfo(incoming_id) || IsMember(incoming_id, formation_id))
    return Log(Format("mercenary %d cannot replace %d", {incoming_id, leaving_id}));
  pb::ExchangeFormationPos request;
  request.set_formation_id(formation_id);
  request.set_src_id(leaving_id);
  request.set_dest_id(incoming_id);
  network_.Send(request);
}

void Troop::OnExchanged(const pb::ExchangeFormationPosRet& reply) {
  const int formation = reply.formation_id();
  const int leaving = reply.src_id();
  const int incoming = reply.dest_id();
  if (reply.result() != "success" || !StandsAt(leaving, formation, reply.src_pos()) || !Named(incoming)) return;
  Formation& members = state_.formations[formation];
  // A dest_pos of 0 means that the incoming mercenary had no slot here, so it takes the slot over
  // and the bits follow. Otherwise both are members and trade places, say slots 2 and 4, which
  // leaves bits and troop figures alone.
  if (reply.dest_pos() != 0) {
    if (!StandsAt(incoming, formation, reply.dest_pos())) return;
    std::swap(members[reply.src_pos() - 1], members[reply.dest_pos() - 1]);
  } else {
    members[reply.src_pos() - 1] = Named(incoming);
    SetMercenaryOutFormation(leaving, formation);
    SetMercenaryInFormation(incoming, formation);
    MembersChanged(formation);
  }
  graphic_.DispatchEvent(Moved{MERCENARY_TO_FORMATION::replace, reply.src_pos(), leaving, incoming, formation});
  graphic_.DispatchEvent(event::UpdateMazeMercenary{});
}

void Troop::RestMercenary(int formation_id, int instance_id) {
  if (!IsMember(instance_id, formation_id)) return;
  pb::RestMercenary request;
  request.set_formation_id(formation_id);
  request.set_instance_id(instance_id);
  network_.Send(request);
}

void Troop::OnRested(const pb::RestMercenaryRet& reply) {
  if (reply.result() != "success") return PromptResult(reply.result());
  const int formation = reply.formation_id();
  const int id = reply.instance_id();
  if (!StandsAt(id, formation, reply.position())) return;
  SetMercenaryOutFormation(id, formation);
  std::erase(state_.formations[formation], Named(id));
  MembersChanged(formation);
  // The list is already shorter, so the old position may lie past its end: resting slot 3 of 3
  // reports 2, slot 1 of 3 reports 1, and the only member reports 0.
  graphic_.DispatchEvent(Moved{MERCENARY_TO_FORMATION::rest,
                               std::min(reply.position(), GetExploringMercenaryNum(formation)),
                               id,
                               {},
                               formation});
  graphic_.DispatchEvent(event::UpdateMazeMercenary{});
  CheckFormationReminder();
}

void Troop::ChangeFormation(int formation_id) {
  if (!IsFormationId(formation_id) || formation_id == state_.cur_formation_id) return;
  pb::ChangeFormation request;
  request.set_formation_id(formation_id);
  network_.Send(request);
}

void Troop::OnFormationChanged(const pb::ChangeFormationRet& reply) {
  Log(Format("change_formation_ret %s %d", {reply.result(), reply.formation_id()}));
  if (reply.result() != "success") return Prompt("unknown_error");
  if (!IsFormationId(reply.formation_id())) return;
  // Both ids change before the calls below, because the reminder and the troop's figures are for
  // whichever formation is current. The editor moves along to the same one.
  state_.client_formation_id = state_.cur_formation_id = reply.formation_id();
  MembersChanged(kCurrent);
  CheckFormationReminder();
  graphic_.DispatchEvent(event::UpdateMazeMercenary{});
}

}  // namespace game
