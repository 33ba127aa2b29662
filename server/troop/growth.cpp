/*
 * Handles the requests that make a mercenary stronger and the transfer of growth between two of
 * them, and tells the client when that transfer is free. A handler checks a permanent mark, loads
 * a `Trainee`, checks the rules for its step, spends the price, changes the working values and
 * calls `Save`. Until `Save`, the stored record keeps its old growth. The free window and its list
 * of templates are computed by the same helpers for the charge and for the client's setting, so
 * that the two agree.
 */
#include "server/troop/growth.h"

#include <fmt/chrono.h>
#include <fmt/ranges.h>

#include <ctime>

#include "rules/config_manager.h"
#include "rules/growth.h"
#include "server/calendar.h"
#include "server/marks.h"
#include "server/state/player.pb.h"
#include "server/statistics.h"
#include "server/troop/roster.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::PERMANENT_MARK;
using rules::RESOURCE_TYPE;
using rules::REWARD_SOURCE;

// One owned mercenary while a request changes its growth.
struct Trainee : rules::Growth {
  Trainee(Context& owner, int instance_id)
      : context(owner),
        record(OwnMercenary(owner, instance_id)),
        row(owner.tables().mercenary_config.At(record.template_id())) {
    // Fills the inherited growth fields with a working copy of the record's values.
    Growth::operator=(rules::GrowthOf(record));
  }

  // The level is computed again from experience and wakeup, so a handler changes those two and
  // never sets a level. The inherited `level` still holds the value from loading and is out of
  // date once either has changed.
  void Save() const {
    record.set_level(rules::CalcMercenaryLevel(context.tables(), exp, wakeup).level);
    record.set_exp(exp);
    record.set_wakeup(wakeup);
    record.set_weapon_lv(weapon_lv);
    record.set_force_lv(force_lv);
    record.set_is_open_artifact(is_open_artifact);
  }

  Context& context;
  // Refers to the player's stored mercenary, not to a copy, so `Save` writes straight into the
  // state.
  pb::MercenaryInfo& record;
  const rules::MercenaryRow& row;
};

// Both ends belong to the window: `end` is the last second before the following day begins.
struct Window {
  int64_t start;
  int64_t end;
};

const state::TroopData& Data(Context& context) { return context.data().Get<state::TroopData>("troop"); }

// The running one, or the next.
Window FreeWindow(Context& context) {
  const int64_t today = DayOf(context.now());
  // Days are cut into periods of equal length, and the first days of each period are free. With a
  // period of 7 and 2 free days, day 99 is 1 day into its period, so the window began on day 98;
  // day 100 is 2 days in, so the next window begins on day 105.
  const int64_t into_period = today % Data(context).free_period_days();
  const int64_t first_day =
      today - into_period + (into_period < Data(context).free_days() ? 0 : Data(context).free_period_days());
  return {StartOfDay(first_day), StartOfDay(first_day + Data(context).free_days()) - 1};
}

bool IsListedAsFree(const state::TroopData& data, const rules::MercenaryRow& row) {
  return row.library_mark && row.quality <= data.free_max_quality();
}

void AllocMercenaryExp(Context& context, const pb::AllocMercenaryExp& request, pb::AllocMercenaryExpRet& reply) {
  Require(HasMark(context, PERMANENT_MARK::alloc_exp), "failure");
  Trainee trainee(context, request.mercenary_id());
  // The target is a level to reach, not a number of levels: from level 10, a target of 15 asks for
  // the experience of 5 levels.
  Require(request.target_level() > trainee.level && request.target_level() <= rules::MAX_LEVEL, "failure");
  const int64_t needed = ExpToGainLevels(context.tables(), trainee, request.target_level() - trainee.level);
  // The player's pool loses exactly what the mercenary gains.
  Spend(context, REWARD_SOURCE::alloc_exp, {{RESOURCE_TYPE::exp, needed}});
  trainee.exp += needed;
  trainee.Save();
  reply.set_mercenary_id(request.mercenary_id());
  reply.set_exp(trainee.exp);
}

void UpgradeMercenaryWakeup(Context& context, const pb::UpgradeMercenaryWakeup& request,
                            pb::UpgradeMercenaryWakeupRet& reply) {
  Require(HasMark(context, PERMANENT_MARK::wakeup), "failure");
  Trainee trainee(context, request.mercenary_id());
  Require(trainee.wakeup < trainee.row.max_wakeup, "wakeup_reach_max");
  Require(trainee.level >= rules::CAN_WAKEUP_LEVEL, "failure");
  // The price is that of the present wakeup, so it is looked up before the increment.
  Spend(context, REWARD_SOURCE::wakeup, WakeupInfoOf(context.tables(), trainee.wakeup).price);
  ++trainee.wakeup;
  // Wakeup enters the level calculation, so saving may change the stored level as well.
  trainee.Save();
  AddStatistic(context, rules::ACHIEVEMENT_TYPE::wakeup, 1);
  SetMark(context, rules::PERMANENT_MARK::first_wakeup);
  reply.set_mercenary_id(request.mercenary_id());
}

void UpgradeMercenaryForce(Context& context, const pb::UpgradeMercenaryForce& request,
                           pb::UpgradeMercenaryForceRet& reply) {
  Require(HasMark(context, PERMANENT_MARK::wakeup), "failure");
  Trainee trainee(context, request.mercenary_id());
  // Force opens after wakeup has reached the maximum of the mercenary's own row, and for rows that
  // allow it.
  Require(trainee.row.can_upgrade_force && trainee.wakeup >= trainee.row.max_wakeup, "failure");
  Require(trainee.force_lv < rules::MAX_FORCE_LEVEL, "force_lv_reach_max");
  Spend(context, REWARD_SOURCE::upgrade_force_lv,
        {rules::FORCE_LV_COST_RESOURCE_NUM.begin(), rules::FORCE_LV_COST_RESOURCE_NUM.end()});
  reply.set_force_lv(++trainee.force_lv);
  trainee.Save();
  reply.set_mercenary_id(request.mercenary_id());
}

void ForgeMercenaryWeapon(Context& context, const pb::ForgeMercenaryWeapon& request,
                          pb::ForgeMercenaryWeaponRet& reply) {
  Require(HasMark(context, PERMANENT_MARK::forge), "failure");
  Trainee trainee(context, request.mercenary_id());
  Require(trainee.row.can_forge_weapon, "cant_forge_weapon");
  Require(trainee.weapon_lv < rules::MAX_WEAPON_LV, "weapon_lv_reach_max");
  // An artifact that could be opened but is still closed blocks forging; `OpenMercenaryArtifact`
  // takes it out of this state.
  Require(ArtifactStatus(trainee.row, trainee) != rules::MERCENARY_AETIFACT_STATUS::not_open_artifact,
          "cant_forge_weapon");
  // No price means that this extra chance is not on sale. A negative chance is refused separately,
  // whatever the lookup returns for it.
  const std::optional<int> diamonds = ExtraChancePrice(context.tables(), request.extra_chance());
  Require(diamonds && request.extra_chance() >= 0, "failure");
  const rules::WeaponForgeRow& forge = WeaponForgeOf(context.tables(), trainee.weapon_lv);
  // A copy, so that adding the diamonds for the extra chance leaves the shared table row as it
  // was.
  rules::Price price = forge.price;
  price.push_back({RESOURCE_TYPE::blood_diamond, *diamonds});
  Spend(context, REWARD_SOURCE::forge, price);

  reply.set_mercenary_id(request.mercenary_id());
  // The price is already spent, so a failed forging costs as much as a successful one and leaves
  // the weapon level alone. A row chance of 30 with 20 extra is rolled as 50.
  if (!context.dice().Chance(forge.success_chance + request.extra_chance()))
    return reply.set_result("forge_failure");
  ++trainee.weapon_lv;
  trainee.Save();
  // `forge` is still the row of the level before the raise, so the points are those of the step
  // just made.
  AddStatistic(context, rules::ACHIEVEMENT_TYPE::forge_pt, forge.forge_point);
  SetMark(context, rules::PERMANENT_MARK::first_forge);
}

void OpenMercenaryArtifact(Context& context, const pb::OpenMercenaryArtifact& request,
                           pb::OpenMercenaryArtifactRet& reply) {
  Require(HasMark(context, PERMANENT_MARK::forge), "failure");
  Trainee trainee(context, request.mercenary_id());
  // The one status from which opening is possible, so an artifact cannot be paid for twice.
  Require(ArtifactStatus(trainee.row, trainee) == rules::MERCENARY_AETIFACT_STATUS::not_open_artifact, "failure");
  Spend(context, REWARD_SOURCE::open_artifact,
        {rules::OPEN_ARTIFACT_CONSUME_RESOURCE.begin(), rules::OPEN_ARTIFACT_CONSUME_RESOURCE.end()});
  trainee.is_open_artifact = true;
  trainee.Save();
  reply.set_mercenary_id(request.mercenary_id());
}

void TransmigrateMercenary(Context& context, const pb::TransmigrateMercenary& request,
                           pb::TransmigrateMercenaryRet& reply) {
  Require(HasMark(context, PERMANENT_MARK::mercenary), "failure");
  Trainee material(context, request.src_mercenary_id());
  Trainee acceptor(context, request.dest_mercenary_id());
  // Two trainees over one record would overwrite each other's result when saved.
  Require(request.src_mercenary_id() != request.dest_mercenary_id(), "cant_select_self");
  // The leader grows by a road of its own, and is never offered for either side.
  Require(!material.record.is_leader() && !acceptor.record.is_leader(), "failure");
  Require(material.wakeup >= rules::kLeastWakeupToTransmigrate, "failure");
  // The window returned is the running one or the next, so having passed its start is enough to be
  // inside it, and its end needs no check. Whether the transfer is free depends on the material;
  // its price otherwise depends on the acceptor's quality.
  if (context.now() < FreeWindow(context).start || !IsListedAsFree(Data(context), material.row))
    Spend(context, REWARD_SOURCE::transmigration,
          {{RESOURCE_TYPE::blood_diamond, rules::TRANSMIGRATION_COST(acceptor.row.quality)}});
  Transmigrate(material, acceptor, acceptor.row);
  // Both working copies go back, since the transfer is given both sides to change.
  material.Save();
  acceptor.Save();
  reply.set_src_mercenary_id(request.src_mercenary_id());
  reply.set_dest_mercenary_id(request.dest_mercenary_id());
}

}  // namespace

std::string FreeTransmigrationSetting(Context& context) {
  // Every configuration query sends the whole list, which comes of the tables alone.
  const std::string& ids = context.data().Derived<std::string>("free transmigration ids", [&] {
    fmt::memory_buffer text;
    const state::TroopData& data = Data(context);
    for (const rules::MercenaryRow& row : context.tables().mercenary_config) {
      if (!IsListedAsFree(data, row)) continue;
      // The comma goes before every id but the first, so 3 and 8 give "3,8", and an empty list
      // gives an empty text.
      if (text.size() > 0) text.push_back(',');
      text.append(fmt::format_int(row.ID));
    }
    return fmt::to_string(text);
  });
  // The client reads the dates as its local time, which on one machine is also ours.
  const Window window = FreeWindow(context);
  return fmt::format("{}|{:%F %T}|{:%F %T}", ids, fmt::localtime(window.start), fmt::localtime(window.end));
}

void AddGrowthRoutes(Routes& routes) {
  routes.On(AllocMercenaryExp);
  routes.On(UpgradeMercenaryWakeup);
  routes.On(UpgradeMercenaryForce);
  routes.On(ForgeMercenaryWeapon);
  routes.On(OpenMercenaryArtifact);
  routes.On(TransmigrateMercenary);
}

}  // namespace server
