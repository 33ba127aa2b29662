#pragma once

#include <vector>

#include "protocol/troop.pb.h"
#include "rules/skill_manager.h"
#include "server/core/routes.h"

namespace server {

// The current formation, as it goes into battle.
struct FightingTroop {
  std::vector<pb::MercenaryInfo> members;
  int64_t battle_point = 0;
  // Its `properties` and `active_skill_list`.
  rules::TroopPropertyHolder skills;
};

void StartTroop(Context& context, int leader_template_id);
FightingTroop CurrentTroop(Context& context);

// Refuses with "failure" unless the player owns it.
pb::MercenaryInfo& OwnMercenary(Context& context, int instance_id);
bool HasCampSpace(Context& context);
// Pushes the newcomer. A gain that the player should see goes through `Grant`.
void AddMercenary(Context& context, int template_id);
// Tells nobody.
void AddCampCapacity(Context& context, int places);
// The templates of a quality that doors, books and the temple may bring.
std::vector<int> Hireable(Context& context, int quality);

void AddRosterRoutes(Routes& routes);

}  // namespace server
