#pragma once

#include <map>
#include <string>
#include <vector>

#include "logic/mirror.h"
#include "logic/social_events.h"
#include "rules/properties.h"

namespace pb {
class AcceptInvitationRet;
class ChallengeFriendRet;
class InviteFriendRet;
class QueryFriendTroopRet;
class QuerySocialInfoRet;
class RemoveFriendRet;
class SendGiftRet;
}  // namespace pb

namespace game {

struct FriendTroopInfo {
  // Empty for someone who is no longer a friend.
  std::string name;
  std::vector<int> template_id_list;
  int64_t battle_point = 0;
  // With all skills applied.
  rules::Properties properties;
};

struct FriendRivalInfo {
  std::string leader_name;
  std::vector<int> template_id_list;
};

// Friends, invitations and the day's gifts, the troops that the player has looked at, and the last duel.
// The user starts it and clears its day, and a search skips the ids that the user keeps: they call each other.
class Social final : public Mirror {
 public:
  using Players = std::map<std::string, FriendInfo>;
  Social(Services& services, Achievement& achievement, Later<User> user)
      : Mirror(services), achievement_(achievement), user_(user) {}

  void Init();
  void DailyClear();

  const Players& GetFriendList() const { return friend_list_; }
  const FriendInfo* GetFriendInfo(const std::string& user_id) const;
  bool HasFriend(const std::string& user_id) const { return friend_list_.contains(user_id); }
  int GetFriendNum() const { return static_cast<int>(friend_list_.size()); }
  int GetMaxFriendNum() const { return max_friend_num_; }

  const Players& GetInvitationList() const { return invitation_list_; }
  int GetInvitationNum() const { return static_cast<int>(invitation_list_.size()); }
  bool HasNewInvitation() const { return !invitation_list_.empty(); }
  // How many the player may still send today.
  int GetDailyInvitation() const { return daily_max_invitation_; }
  bool ban_invite() const { return ban_invite_; }

  // Every friend is in one of the two.
  const std::vector<std::string>& GetSendGiftList() const { return send_gift_list_; }
  const std::vector<std::string>& GetUnsendGiftList() const { return unsend_gift_list_; }
  // Received today.
  int GetFriendshipPoint() const { return daily_friendship_pt_; }
  int GetMaxFriendPoint() const { return max_daily_friendship_pt_; }
  // Counts a gain.
  void SetFriendshipPoint(int64_t points);

  // Whether the id stands in the list, and where its first entry is, from 1; else (false, 0).
  static std::pair<bool, int> CheckUserId(const std::vector<std::string>& list, const std::string& user_id);

  // As it was when first looked at since the login; null before.
  const FriendTroopInfo* GetFriendTroopInfo(const std::string& user_id) const;
  const std::optional<FriendRivalInfo>& GetRivalInfo() const { return rival_info_; }

  void Invite(const std::string& user_id);
  void Accept(const std::string& user_id);
  void Refuse(const std::string& user_id);
  void Remove(const std::string& user_id);
  void SetBan();
  void SendGift(const std::string& user_id);
  void SearchFriend(const std::string& user_id);
  void ChallengeFriend(const std::string& user_id);
  void QueryTroopInfo(const std::string& user_id);

 private:
  template <class Request>
  void SendAbout(const std::string& user_id);
  bool IsSelf(const std::string& user_id) const;
  void AddFriend(const FriendInfo& player);

  void RegisterMsgHandler();
  void OnSocialInfo(const pb::QuerySocialInfoRet& reply);
  void OnInvited(const pb::InviteFriendRet& reply);
  void OnAccepted(const pb::AcceptInvitationRet& reply);
  void OnNewFriend(const FriendInfo& player);
  void OnRemoved(const pb::RemoveFriendRet& reply);
  void OnGiftSent(const pb::SendGiftRet& reply);
  void OnTroop(const pb::QueryFriendTroopRet& reply);
  void OnDuel(const pb::ChallengeFriendRet& reply);

  Players friend_list_;
  Players invitation_list_;
  std::vector<std::string> send_gift_list_;
  std::vector<std::string> unsend_gift_list_;
  int daily_max_invitation_ = 0;
  int max_friend_num_ = 0;
  int daily_friendship_pt_ = 0;
  int max_daily_friendship_pt_ = 0;
  bool ban_invite_ = false;
  std::map<std::string, FriendTroopInfo> friend_troop_info_;
  std::optional<FriendRivalInfo> rival_info_;

  Achievement& achievement_;
  Later<User> user_;
};

}  // namespace game
