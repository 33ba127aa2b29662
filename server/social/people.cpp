/*
 * Builds the public description of a user from an id, for human and computer players alike.
 * Computer players are made afresh from the number in their id, while humans are read from their
 * own records.
 */
#include "server/social/people.h"

#include "server/computer_players.h"
#include "server/core/sessions.h"
#include "server/leader.h"
#include "server/state/player.pb.h"
#include "server/state/social.pb.h"

namespace server {

std::optional<pb::FriendInfo> Describe(Context& context, const std::string& user_id) {
  pb::FriendInfo info;
  info.set_user_id(user_id);
  if (const std::optional<int> number = ComputerPlayerNumber(user_id)) {
    const ComputerPlayer player = MakeComputerPlayer(context.tables(), *number);
    info.set_name(player.Name(context.data().tables(InLanguage<std::string>(context, "", "en", "th"))));
    info.set_leader_mercenary(player.template_id_list.front());
    // Number 3 always appears to have been online 180 seconds ago, whenever it is asked.
    info.set_last_online(context.now() - int64_t{*number} * 60);
    return info;
  }
  Context player = context.As(user_id);
  // Without a leader there is no name or icon to give, so callers have to allow for an empty
  // result.
  if (!HasLeader(player)) return std::nullopt;
  info.set_name(LeaderName(player));
  info.set_leader_mercenary(player.Get<state::Leader>().template_id());
  info.set_last_online(player.Get<state::Friends>().last_online());
  return info;
}

bool IsComputerPlayer(const std::string& user_id) { return ComputerPlayerNumber(user_id).has_value(); }

pb::FriendInfo AnyComputerPlayer(Context& context) {
  return Describe(context, ComputerPlayerId(static_cast<int>(context.dice().Between(1, kComputerPlayerCount))))
      .value();
}

}  // namespace server
