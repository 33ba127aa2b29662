/*
 * Answers three requests about the player's destiny weapons, all working on one state record that
 * holds the owned ids, the worn id and a level. The level belongs to the collection rather than to
 * a single weapon, so forging raises it whichever one is worn. Choosing changes the worn id and
 * leaves the level alone.
 */
#include "server/troop/destiny_weapons.h"

#include <algorithm>

#include "protocol/destiny_weapon.pb.h"
#include "rules/config_manager.h"
#include "rules/growth.h"
#include "server/marks.h"
#include "server/state/player.pb.h"
#include "server/statistics.h"
#include "server/wallet.h"

namespace server {
namespace {

void QueryDestinyWeapon(Context& context, const pb::QueryDestinyWeapon& /*request*/,
                        pb::QueryDestinyWeaponRet& reply) {
  const auto& weapons = context.Get<state::DestinyWeapons>();
  reply.set_cur_weapon_id(weapons.worn());
  reply.set_weapon_level(weapons.level());
  *reply.mutable_weapon_ids() = weapons.owned();
}

void ForgeDestinyWeapon(Context& context, const pb::ForgeDestinyWeapon& /*request*/,
                        pb::ForgeDestinyWeaponRet& /*reply*/) {
  Require(HasMark(context, rules::PERMANENT_MARK::forge), "failure");
  auto& weapons = context.Edit<state::DestinyWeapons>();
  // The level may not pass the number of weapons owned: with 3 owned, level 2 can rise to 3, but
  // level 3 is refused until a fourth weapon arrives, if the maximum allows it.
  Require(weapons.level() < std::min(rules::MAX_DESTINY_WEAPON_LV, weapons.owned_size()), "failure");
  // Priced by the level being left, so the payment comes before the raise.
  Spend(context, rules::REWARD_SOURCE::forge_destiny_weapon,
        DestinyForgeOf(context.tables(), weapons.level()).price);
  weapons.set_level(weapons.level() + 1);
  AddStatistic(context, rules::ACHIEVEMENT_TYPE::destiny, 1);
}

// The reply has no failure word: it names whichever weapon is worn afterwards.
void ChooseDestinyWeapon(Context& context, const pb::ChooseDestinyWeapon& request,
                         pb::ChooseDestinyWeaponRet& reply) {
  const auto& weapons = context.Get<state::DestinyWeapons>();
  if (std::ranges::count(weapons.owned(), request.weapon_id()) > 0)
    context.Edit<state::DestinyWeapons>().set_worn(request.weapon_id());
  reply.set_cur_weapon_id(weapons.worn());
}

}  // namespace

void AddDestinyWeaponRoutes(Routes& routes) {
  routes.On(QueryDestinyWeapon);
  routes.On(ForgeDestinyWeapon);
  routes.On(ChooseDestinyWeapon);
}

}  // namespace server
