/*
 * Puts destiny weapons or temple offers straight into the server's state. Both setters first grant
 * the features that open these screens, then replace what was there before, and last send queries
 * so that the client catches up with the change.
 */
#include "rig/destiny.h"

#include "protocol/destiny_weapon.pb.h"
#include "protocol/user.pb.h"
#include "rig/world.h"
#include "rules/config_manager.h"
#include "server/calendar.h"
#include "server/core/context.h"
#include "server/rewards.h"
#include "server/state/player.pb.h"

namespace rig {
namespace {

// Goes through the server's own Grant, with one feature reward for each mark, and runs inside the
// caller's SetUp so that marks and data are set together.
void OpenFeatures(server::Context& context) {
  server::Rewards marks;
  for (const auto mark :
       {rules::PERMANENT_MARK::mercenary, rules::PERMANENT_MARK::forge, rules::PERMANENT_MARK::destiny_weapon,
        rules::PERMANENT_MARK::temple, rules::PERMANENT_MARK::recruit})
    marks.push_back(server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(mark)));
  server::Grant(context, rules::REWARD_SOURCE::game_master, marks);
}

}  // namespace

void SetDestinyWeapons(Player& player, const DestinyWeapons& weapons) {
  player.SetUp([&](server::Context& context) {
    OpenFeatures(context);
    auto& state = context.Edit<::state::DestinyWeapons>();
    // Clearing first makes a second call replace the weapons instead of adding to them. Nothing
    // here checks that `worn` is among `owned`; that is up to the caller.
    state.clear_owned();
    for (const int id : weapons.owned) state.add_owned(id);
    state.set_level(weapons.level);
    state.set_worn(weapons.worn);
  });
  player.Send(pb::QueryUserBaseInfo{});
  player.Send(pb::QueryDestinyWeapon{});
}

void SetTempleOffers(Player& player, const std::vector<int>& template_ids) {
  player.SetUp([&](server::Context& context) {
    OpenFeatures(context);
    auto& temple = context.Edit<::state::Temple>();
    temple.Clear();
    // The offers carry the current day of the server's calendar, which makes them today's.
    temple.set_day(server::DayOf(context.now()));
    for (const int id : template_ids) {
      // Price and quality come from the template's row, so each id must be in the mercenary table.
      const rules::MercenaryRow& mercenary = context.tables().mercenary_config.At(id);
      pb::TempleOffer& offer = *temple.add_offers();
      offer.set_template_id(id);
      offer.set_new_price(mercenary.temple_price);
      offer.set_quality(mercenary.quality);
    }
  });
  // This asks only for the user's base info, not for the offers.
  player.Send(pb::QueryUserBaseInfo{});
}

}  // namespace rig
