/*
 * Turns the server's entry for an opponent into the client's record, or into nothing when no
 * template of its troop is known.
 */
#include "logic/rivals.h"

#include "logic/user.h"
#include "protocol/duels.pb.h"
#include "rules/config_manager.h"

namespace game {

std::optional<RivalInfo> ReadRival(Services& services, const User& user, const pb::RivalInfo& info) {
  RivalInfo rival{.user_id = info.user_id() == "0" ? "" : info.user_id(),
                  .battle_point = info.battle_point(),
                  .state = info.state()};
  // The id "0" became empty above, and such a rival's name goes through GetDotName.
  rival.leader_name = rival.user_id.empty() ? user.GetDotName(info.leader_name()) : info.leader_name();
  if (info.has_rank()) rival.rank = info.rank();
  for (const int id : info.template_id_list()) {
    if (services.config_manager().mercenary_config.Find(id) == nullptr) {
      services.logger.nslog("unknown mercenary " + std::to_string(id) + " in a rival's troop");
    } else {
      rival.template_id_list.push_back(id);
    }
  }
  if (rival.template_id_list.empty()) return std::nullopt;
  // The first known one: of 7, 8 and 9 with 7 unknown, it is 8.
  rival.template_id = rival.template_id_list.front();
  return rival;
}

}  // namespace game
