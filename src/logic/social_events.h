#pragma once

#include <optional>
#include <string>

#include "util/client_constants.h"
#include "util/event_type.h"

namespace game {

// A friend, someone who asks to be one, or a search result.
struct FriendInfo {
  std::string user_id;
  std::string name;
  int64_t last_online = 0;
  // A template id.
  int leader_mercenary = 0;
};

namespace event {

struct InvitePlayer {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::invite_player;

  std::string user_id;
};

struct AcceptInvitation {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::accept_invitation;
};

struct RefuseInvitation {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::refuse_invitation;
};

struct NewInvite {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::new_invite;
};

struct NewFriend {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::new_friend;
};

struct RemoveFriend {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::remove_friend;

  bool by_player = false;
};

struct SendFriendGift {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::send_friend_gift;

  std::string user_id;
  int points = 0;
};

struct SearchPlayerResult {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::search_player_result;

  std::string result;
  std::optional<FriendInfo> friend_info;
};

}  // namespace event

namespace screen {

struct SocialMsgbox {
  static constexpr std::string_view kName = "social_msgbox";
  using Mode = client_constants::SOCIAL_MSGBOX_TYPE;

  Mode mode = Mode::search_player_msgbox;
  // Whom to invite; the troop view reads only the user id.
  FriendInfo player;
};

}  // namespace screen
}  // namespace game
