/*
 * Keeps the client's copy of the player's friends, invitations, gifts of the day and viewed troops
 * in step with the server. A player's action passes local checks and sends a request, but changes
 * no list itself; the handlers registered in Init do that when the reply or push arrives, then
 * tell the screens through events. Init has to run before a reply can be handled, and OnSocialInfo
 * then replaces the whole snapshot. The friend map and the two gift lists must change together,
 * since a friend's id has to stand in one of those lists.
 */
#include "logic/social.h"

#include <algorithm>

#include "logic/achievement.h"
#include "logic/battle_room_event.h"
#include "logic/bounded.h"
#include "logic/user.h"
#include "protocol/social.pb.h"
#include "rules/config_manager.h"
#include "rules/list_text.h"
#include "rules/skill_manager.h"
#include "util/network.h"

namespace game {
namespace {

template <class Message>
FriendInfo Read(const Message& player) {
  return {player.user_id(), player.name(), player.last_online(), player.leader_mercenary()};
}

// Any of them may be negative.
int Property(int value) { return Bounded(value, -kMostCounted<int>, kMostCounted<int>); }

// Each listed mercenary adds just its table row, since the first member already carries the
// reply's totals for the whole troop.
rules::Properties WithSkills(const rules::ConfigManager& tables, const pb::QueryFriendTroopRet& troop) {
  // The first stands for the whole troop's own properties, and brings the leader's skill.
  std::vector<rules::TroopMember> members = {
      {nullptr,
       {Property(troop.speed()), Property(troop.defense()), Property(troop.dodge()), Property(troop.authority())},
       troop.leader_skill_id()}};
  for (const int template_id : troop.template_id_list())
    members.push_back({tables.mercenary_config.Find(template_id)});
  return rules::SkillManager(tables).CalcTroopProperty(members).properties;
}

// What a refused invitation tells the player.
constexpr Refusal kInviteRefusals[] = {
    {"not_find", "not_find_friend"},         {"ban", "dest_friend_ban_invite"},
    {"full_friends", "friend_list_is_full"}, {"dest_full_friends", "dest_friend_list_is_full"},
    {"already_invite", "already_invite"},
};

// What a refused acceptance tells the player.
constexpr Refusal kAcceptRefusals[] = {
    {"not_find", "not_find_friend"},
    {"full_friends", "friend_list_is_full"},
    {"dest_full_friends", "dest_friend_list_is_full"},
    {"has_been_your_friend", "has_been_your_friend"},
};

// What a refused troop view or duel tells the player.
constexpr Refusal kViewRefusals[] = {
    {"failure", "social_cant_view_troop"},
};

// A troop or duel reply that names nobody is refused as a failure is.
template <class Reply>
std::string_view ViewResult(const Reply& reply) {
  // The view points into the reply's own string, so it must not outlive the reply.
  return reply.has_user_id() ? std::string_view(reply.result()) : "failure";
}

// What a refused gift tells the player.
constexpr Refusal kGiftRefusals[] = {
    {"full_friendship", "full_friendship"},
    {"failure", "send_gift_failure"},
};

}  // namespace

void Social::Init() {
  OnSocialInfo({});
  // OnSocialInfo has just set this cap to the rule's value, so the zero has to come after it. With
  // a cap of 0, SetFriendshipPoint leaves the points at 0 until the real snapshot arrives.
  max_daily_friendship_pt_ = 0;
  friend_troop_info_.clear();
  RegisterMsgHandler();
}

void Social::RegisterMsgHandler() {
  network_.RegisterEvent([this](const pb::QuerySocialInfoRet& reply) { OnSocialInfo(reply); });
  network_.RegisterEvent([this](const pb::InviteFriendRet& reply) { OnInvited(reply); });
  network_.RegisterEvent([this](const pb::AcceptInvitationRet& reply) { OnAccepted(reply); });
  network_.RegisterEvent([this](const pb::RefuseInvitationRet& reply) {
    // The result is tested before the erase, so a failed refusal keeps the invitation, and the
    // event goes out just when an entry was really dropped.
    if (reply.result() == "success" && invitation_list_.erase(reply.user_id()) > 0)
      graphic_.DispatchEvent(event::RefuseInvitation{});
  });
  network_.RegisterEvent([this](const pb::NewFriendRet& push) { OnNewFriend(Read(push)); });
  network_.RegisterEvent([this](const pb::NewInviteRet& push) {
    // emplace leaves an existing entry alone, so a repeated push neither changes the record nor
    // announces it twice.
    if (invitation_list_.emplace(push.user_id(), Read(push)).second) graphic_.DispatchEvent(event::NewInvite{});
  });
  network_.RegisterEvent([this](const pb::RemoveFriendRet& reply) { OnRemoved(reply); });
  network_.RegisterEvent([this](const pb::SetBanInviteRet& reply) { ban_invite_ = reply.ban(); });
  network_.RegisterEvent([this](const pb::SendGiftRet& reply) { OnGiftSent(reply); });
  network_.RegisterEvent([this](const pb::SearchFriendRet& reply) {
    event::SearchPlayerResult found{reply.result()};
    if (reply.result() == "success") found.friend_info = Read(reply.friend_info());
    graphic_.DispatchEvent(found);
  });
  network_.RegisterEvent([this](const pb::QueryFriendTroopRet& reply) { OnTroop(reply); });
  network_.RegisterEvent([this](const pb::ChallengeFriendRet& reply) { OnDuel(reply); });
}

void Social::DailyClear() {
  daily_max_invitation_ = rules::MAX_INVITATION;
  send_gift_list_.clear();
  unsend_gift_list_.clear();
  // Rebuilt from the friend map, so all friends can get a gift again, in the map's order of ids.
  for (const auto& [user_id, player] : friend_list_) unsend_gift_list_.push_back(user_id);
}

// The pointer leads into the map and stays good until that friend is removed or the list is
// reloaded.
const FriendInfo* Social::GetFriendInfo(const std::string& user_id) const {
  return HasFriend(user_id) ? &friend_list_.at(user_id) : nullptr;
}

// Adds to the day's total despite its name, and ignores zero or less. At 90 of 100, a gain of 20
// gives min(110, 100) = 100. The cap is applied in 64 bits, before the cast to int.
void Social::SetFriendshipPoint(int64_t points) {
  if (points > 0)
    daily_friendship_pt_ =
        static_cast<int>(std::min<int64_t>(daily_friendship_pt_ + points, max_daily_friendship_pt_));
}

// With the list "a", "b", the id "b" gives (true, 2).
std::pair<bool, int> Social::CheckUserId(const std::vector<std::string>& list, const std::string& user_id) {
  const auto entry = std::ranges::find(list, user_id);
  if (entry == list.end()) return {false, 0};
  return {true, static_cast<int>(entry - list.begin()) + 1};
}

const FriendTroopInfo* Social::GetFriendTroopInfo(const std::string& user_id) const {
  return friend_troop_info_.contains(user_id) ? &friend_troop_info_.at(user_id) : nullptr;
}

template <class Request>
void Social::SendAbout(const std::string& user_id) {
  Request request;
  request.set_user_id(user_id);
  network_.Send(request);
}

bool Social::IsSelf(const std::string& user_id) const { return user_id == user_->GetUserId(); }

// The first check that fails picks the prompt. The day's allowance is just read here; OnInvited
// lowers it once the server agrees.
void Social::Invite(const std::string& user_id) {
  if (IsSelf(user_id)) return Prompt("cant_invite_yourself");
  if (HasFriend(user_id)) return Prompt("this_friend_is_in_your_list");
  if (daily_max_invitation_ <= 0) return Prompt("reach_max_search_num");
  if (GetFriendNum() == max_friend_num_) return Prompt("friend_list_is_full");
  SendAbout<pb::InviteFriend>(user_id);
}

// Does not check that an invitation exists; OnAccepted drops a success for a player who has none.
void Social::Accept(const std::string& user_id) {
  if (IsSelf(user_id)) return;
  if (HasFriend(user_id)) return Prompt("has_been_your_friend");
  if (GetFriendNum() == max_friend_num_) return Prompt("friend_list_is_full");
  SendAbout<pb::AcceptInvitation>(user_id);
}

void Social::Refuse(const std::string& user_id) {
  if (invitation_list_.contains(user_id)) SendAbout<pb::RefuseInvitation>(user_id);
}

void Social::Remove(const std::string& user_id) {
  if (HasFriend(user_id)) SendAbout<pb::RemoveFriend>(user_id);
}

// The request carries no value, and ban_invite_ keeps its old one until the reply brings the new
// state.
void Social::SetBan() { network_.Send(pb::SetBanInvite{}); }

void Social::SendGift(const std::string& user_id) {
  if (!HasFriend(user_id)) return;
  if (CheckUserId(send_gift_list_, user_id).first) return Prompt("already_send_gift");
  SendAbout<pb::SendGift>(user_id);
}

void Social::SearchFriend(const std::string& user_id) {
  if (IsSelf(user_id) || user_id == user_->GetUserIdMark()) return;
  if (!HasFriend(user_id) && !invitation_list_.contains(user_id)) SendAbout<pb::SearchFriend>(user_id);
}

void Social::ChallengeFriend(const std::string& user_id) {
  if (!IsSelf(user_id)) SendAbout<pb::ChallengeFriend>(user_id);
}

// For a troop already held nothing is sent and no panel opens, so the caller has to show it from
// GetFriendTroopInfo.
void Social::QueryTroopInfo(const std::string& user_id) {
  if (!friend_troop_info_.contains(user_id)) SendAbout<pb::QueryFriendTroop>(user_id);
}

// Callers must rule out an existing friend first: the map would just overwrite him, but his id
// would stand twice among the unsent.
void Social::AddFriend(const FriendInfo& player) {
  friend_list_[player.user_id] = player;
  unsend_gift_list_.push_back(player.user_id);
}

void Social::OnSocialInfo(const pb::QuerySocialInfoRet& reply) {
  friend_list_.clear();
  invitation_list_.clear();
  send_gift_list_.clear();
  unsend_gift_list_.clear();
  for (const pb::FriendInfo& player : reply.friends()) {
    // A friend sent twice counts once, which keeps his id from entering the gift lists twice.
    if (!friend_list_.emplace(player.user_id(), Read(player)).second) continue;
    const bool gifted = std::ranges::count(reply.daily_friend_gift(), player.user_id()) > 0;
    (gifted ? send_gift_list_ : unsend_gift_list_).push_back(player.user_id());
  }
  for (const pb::FriendInfo& player : reply.invitations()) invitation_list_[player.user_id()] = Read(player);
  ban_invite_ = reply.ban();
  max_friend_num_ = Counted(reply.max_friend_num());
  max_daily_friendship_pt_ = rules::MAX_DAILY_FRIENDSHIP_PT;
  daily_friendship_pt_ = Counted(reply.daily_friendship_pt());
  daily_max_invitation_ = Counted(reply.daily_max_invitation());
}

void Social::OnInvited(const pb::InviteFriendRet& reply) {
  PromptFor(reply.result(), kInviteRefusals);
  if (reply.result() != "success") return;
  daily_max_invitation_ = Counted(daily_max_invitation_ - 1);
  Prompt("invite_friend");
  graphic_.DispatchEvent(event::InvitePlayer{reply.user_id()});
}

void Social::OnAccepted(const pb::AcceptInvitationRet& reply) {
  PromptFor(reply.result(), kAcceptRefusals);
  // A NewFriendRet push for the same player may have been handled first; then he is a friend
  // already and nothing is left to do.
  if (reply.result() != "success" || HasFriend(reply.user_id())) return;
  // extract takes the entry out of the map but keeps the record alive in the node, so it can still
  // be copied and its name shown below.
  const auto invitation = invitation_list_.extract(reply.user_id());
  if (!invitation) return;
  AddFriend(invitation.mapped());
  Prompt("accept_friend", {invitation.mapped().name});
  graphic_.DispatchEvent(event::AcceptInvitation{});
}

void Social::OnNewFriend(const FriendInfo& player) {
  if (HasFriend(player.user_id)) return;
  AddFriend(player);
  graphic_.DispatchEvent(event::NewFriend{});
  // The friendship settles a waiting invitation. Screens get the same event as for a refusal,
  // since in both cases an entry leaves the list.
  if (invitation_list_.erase(player.user_id) > 0) graphic_.DispatchEvent(event::RefuseInvitation{});
}

void Social::OnRemoved(const pb::RemoveFriendRet& reply) {
  const bool by_player = reply.result() == "success";
  // The erase stands last in the condition, so it runs just for the two results that mean a
  // removal, and an unknown id ends here without an event.
  if ((!by_player && reply.result() != "be_removed") || friend_list_.erase(reply.user_id()) == 0) return;
  std::erase(unsend_gift_list_, reply.user_id());
  std::erase(send_gift_list_, reply.user_id());
  if (by_player) Prompt("delete_friend");
  graphic_.DispatchEvent(event::RemoveFriend{by_player});
}

void Social::OnGiftSent(const pb::SendGiftRet& reply) {
  PromptFor(reply.result(), kGiftRefusals);
  if (reply.result() != "success") return;
  // Looked up first because erasing the end iterator would be undefined, and the id may be gone if
  // the friend was removed while the gift was on its way.
  if (const auto unsent = std::ranges::find(unsend_gift_list_, reply.user_id()); unsent != unsend_gift_list_.end())
    unsend_gift_list_.erase(unsent);
  send_gift_list_.push_back(reply.user_id());
  achievement_.UpdateStatisticValue(rules::ACHIEVEMENT_TYPE::send_gift, 1);
  Prompt("already_send_gift");
  graphic_.DispatchEvent(event::SendFriendGift{reply.user_id(), rules::SEND_GITF_PT});
  services_.platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_POINT);
}

void Social::OnTroop(const pb::QueryFriendTroopRet& reply) {
  if (PromptFor(ViewResult(reply), kViewRefusals)) return;
  const FriendInfo* player = GetFriendInfo(reply.user_id());
  // Stored before the event, because the panel is given just the user id and has to look the troop
  // up.
  friend_troop_info_[reply.user_id()] = {player ? player->name : "",
                                         {reply.template_id_list().begin(), reply.template_id_list().end()},
                                         Counted(reply.battle_point()),
                                         WithSkills(tables(), reply)};
  graphic_.DispatchEvent(event::ShowWorldSubPanel{
      screen::SocialMsgbox{screen::SocialMsgbox::Mode::friend_troop_msgbox, {.user_id = reply.user_id()}}});
}

void Social::OnDuel(const pb::ChallengeFriendRet& reply) {
  if (PromptFor(ViewResult(reply), kViewRefusals)) return;
  rival_info_ = {reply.leader_name(), {reply.template_id_list().begin(), reply.template_id_list().end()}};
  // An id that does not parse as a number becomes 0, and the battle room still opens.
  const int64_t friend_id = rules::ParseNumber<int64_t>(reply.user_id()).value_or(0);
  graphic_.DispatchEvent(
      event::ShowBattleRoom::Of(rules::BATTLE_TYPE::vs_friend, friend_id, reply, reply.is_winner()));
}

}  // namespace game
