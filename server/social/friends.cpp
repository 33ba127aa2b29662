/*
 * Keeps each player's friends, invitations and daily counters in a Friends record and handles the
 * requests that change them. Inviting and accepting share Stranger, which checks both sides, and
 * Befriend, which writes one side; pushes tell the other player of a change. Inviting a computer
 * player writes only the human's record, so such a friendship stands on one side. StartDay renews
 * the daily part before each request, and NoteOnline records activity after it.
 */
#include "server/social/friends.h"

#include "protocol/social.pb.h"
#include "rules/constants.h"
#include "rules/strict_utf8.h"
#include "server/calendar.h"
#include "server/social/gifts.h"
#include "server/social/people.h"
#include "server/state/social.pb.h"

namespace server {
namespace {

using state::Friends;
using Ids = google::protobuf::RepeatedPtrField<std::string>;

constexpr int kMostFriends = 30;
constexpr int kMostInvitations = 50;
constexpr int64_t kOnlineGrainSeconds = 60;

bool Erase(Ids& ids, const std::string& id) {
  const auto found = std::ranges::find(ids, id);
  if (found == ids.end()) return false;
  ids.erase(found);
  return true;
}

bool IsFull(Context& player) { return player.Get<Friends>().friends_size() >= kMostFriends; }

// Tells `receiver` about that player, in a push with the fields of a FriendInfo.
template <class Push>
void Introduce(Context& receiver, const std::string& user_id) {
  Push push;
  // The bytes of a FriendInfo are read back as a Push, so this works only while the push type has
  // the same field numbers and types. The value exists because Stranger has described both
  // players.
  push.ParseFromString(Describe(receiver, user_id).value().SerializeAsString());
  receiver.Push(push);
}

// Writes one side only; a friendship between two humans takes a call for each. Dropping the
// invitation also clears one that crossed the other way.
void Befriend(Context& player, const std::string& user_id) {
  player.Edit<Friends>().add_friends(user_id);
  Erase(*player.Edit<Friends>().mutable_invitations(), user_id);
}

// The other of two players who could become friends.
Context Stranger(Context& context, const std::string& user_id, const char* if_friends) {
  // Describe is empty for a human without a leader, so both sides need one.
  Require(user_id != context.user_id() && Describe(context, context.user_id()) && Describe(context, user_id),
          "not_find");
  Require(!IsFriend(context, user_id), if_friends);
  Require(!IsFull(context), "full_friends");
  Context other = context.As(user_id);
  Require(!IsFull(other), "dest_full_friends");
  return other;
}

pb::QuerySocialInfoRet SocialInfo(Context& context) {
  const auto& own = context.Get<Friends>();
  pb::QuerySocialInfoRet info;
  for (const std::string& id : own.friends()) *info.add_friends() = Describe(context, id).value();
  for (const std::string& id : own.invitations()) *info.add_invitations() = Describe(context, id).value();
  *info.mutable_daily_friend_gift() = own.today().gifted();
  info.set_ban(own.ban());
  info.set_max_friend_num(kMostFriends);
  info.set_daily_friendship_pt(FriendshipPointsToday(context));
  // What is left of today, not the full allowance: a limit of 10 with 3 sent gives 7.
  info.set_daily_max_invitation(rules::MAX_INVITATION - own.today().invitations_sent());
  return info;
}

void QuerySocialInfo(Context& context, const pb::QuerySocialInfo& /*request*/, pb::QuerySocialInfoRet& reply) {
  reply = SocialInfo(context);
}

void SearchFriend(Context& context, const pb::SearchFriend& request, pb::SearchFriendRet& reply) {
  // Checked first, since Describe copies the id into a message.
  Require(rules::DecodeStrictUtf8(request.user_id()).has_value(), "not_find");
  std::optional<pb::FriendInfo> found = Describe(context, request.user_id());
  Require(found && found->user_id() != context.user_id(), "not_find");
  *reply.mutable_friend_info() = *found;
}

void InviteFriend(Context& context, const pb::InviteFriend& request, pb::InviteFriendRet& reply) {
  Context other = Stranger(context, request.user_id(), "failure");
  Friends::Today& today = *context.Edit<Friends>().mutable_today();
  Require(today.invitations_sent() < rules::MAX_INVITATION, "failure");
  const auto& theirs = other.Get<Friends>();
  Require(!theirs.ban(), "ban");
  Require(std::ranges::count(theirs.invitations(), context.user_id()) == 0, "already_invite");
  // A full list of invitations gets the same answer as a full list of friends.
  Require(theirs.invitations_size() < kMostInvitations, "dest_full_friends");

  // Counted after the checks, so a refused invitation costs nothing of the day's limit.
  today.set_invitations_sent(today.invitations_sent() + 1);
  reply.set_user_id(other.user_id());
  if (IsComputerPlayer(other.user_id())) {
    // Theirs is not kept, so they have room for everyone.
    Befriend(context, other.user_id());
    Introduce<pb::NewFriendRet>(context, other.user_id());
  } else {
    other.Edit<Friends>().add_invitations(context.user_id());
    Introduce<pb::NewInviteRet>(other, context.user_id());
  }
}

void AcceptInvitation(Context& context, const pb::AcceptInvitation& request, pb::AcceptInvitationRet& reply) {
  // Room is checked again on both sides, as either may have filled up since the invitation.
  Context other = Stranger(context, request.user_id(), "has_been_your_friend");
  Require(std::ranges::count(context.Get<Friends>().invitations(), other.user_id()) > 0, "not_find");
  Befriend(context, other.user_id());
  Befriend(other, context.user_id());
  Introduce<pb::NewFriendRet>(other, context.user_id());
  reply.set_user_id(other.user_id());
}

void RefuseInvitation(Context& context, const pb::RefuseInvitation& request, pb::RefuseInvitationRet& reply) {
  Require(Erase(*context.Edit<Friends>().mutable_invitations(), request.user_id()), "failure");
  reply.set_user_id(request.user_id());
}

// Each side also forgets the day's gift to the other: the client counts a friend made again as not
// yet gifted, and the day's cap on points still holds.
void RemoveFriend(Context& context, const pb::RemoveFriend& request, pb::RemoveFriendRet& reply) {
  Require(Erase(*context.Edit<Friends>().mutable_friends(), request.user_id()), "failure");
  // gifts_from stays as it is, so a computer player befriended again the same day sends no second
  // gift.
  Erase(*context.Edit<Friends>().mutable_today()->mutable_gifted(), request.user_id());
  reply.set_user_id(request.user_id());
  Context other = context.As(request.user_id());
  // A computer player's list is not kept, so removing one ends here.
  if (!IsFriend(other, context.user_id())) return;
  Erase(*other.Edit<Friends>().mutable_friends(), context.user_id());
  Erase(*other.Edit<Friends>().mutable_today()->mutable_gifted(), context.user_id());
  pb::RemoveFriendRet push;
  push.set_result("be_removed");
  push.set_user_id(context.user_id());
  other.Push(push);
}

void SetBanInvite(Context& context, const pb::SetBanInvite& /*request*/, pb::SetBanInviteRet& reply) {
  // The request is not read; each call flips the flag, and the reply tells the client the new
  // value.
  reply.set_ban(!context.Get<Friends>().ban());
  context.Edit<Friends>().set_ban(reply.ban());
}

void NoteOnline(Context& context) {
  // Last noted at 1000, a request at 1059 writes nothing and one at 1060 does, which spares an
  // edit for the requests in between.
  if (context.now() >= context.Get<Friends>().last_online() + kOnlineGrainSeconds)
    context.Edit<Friends>().set_last_online(context.now());
}

// The client clears its own day; the next login's query brings the day's points anew.
void StartDay(Context& context) {
  if (context.Get<Friends>().today().day() == DayOf(context.now())) return;
  // Clearing drops gifted, gifts_from, the points and the invitations sent together, so another
  // daily counter added to Today resets without more code.
  context.Edit<Friends>().clear_today();
  context.Edit<Friends>().mutable_today()->set_day(DayOf(context.now()));
}

}  // namespace

bool IsFriend(Context& context, const std::string& user_id) {
  return std::ranges::count(context.Get<Friends>().friends(), user_id) > 0;
}

void AddFriendRoutes(Routes& routes) {
  routes.On(QuerySocialInfo);
  routes.On(SearchFriend);
  routes.On(InviteFriend);
  routes.On(AcceptInvitation);
  routes.On(RefuseInvitation);
  routes.On(RemoveFriend);
  routes.On(SetBanInvite);
  routes.after_each.emplace_back(NoteOnline);
  routes.before_each.emplace_back(StartDay);
}

}  // namespace server
