/*
 * Raises single mercenaries through experience, wakeup, force, weapon and artifact, and passes
 * growth from one to another. A public method looks the mercenary up, tests its state and the
 * resources, and sends a request if nothing stands in the way; the mercenary itself does not
 * change until the reply. The handler then writes to the shared record, has the figures worked out
 * again and tells the screens. Experience requests alone are held back while an earlier one is
 * waiting.
 */
#include <algorithm>
#include <array>

#include "logic/achievement.h"
#include "logic/bounded.h"
#include "logic/game_config.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/troop.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

using Status = rules::MERCENARY_AETIFACT_STATUS;

// For requests that name one mercenary by mercenary_id. A transmigration names two, under other
// fields, and fills its request itself.
template <class Request>
Request About(int instance_id) {
  Request request;
  request.set_mercenary_id(instance_id);
  return request;
}

// What a refused transmigration tells the player before the troop's own words.
constexpr Refusal kTransmigrateRefusals[] = {
    {"failure", "mercenary_trans_not_enough_wakeup"},
};

}  // namespace

void Troop::RegisterGrowthEvents() {
  network_.RegisterEvent([this](const pb::AllocMercenaryExpRet& reply) { OnExp(reply); });
  network_.RegisterEvent([this](const pb::UpgradeMercenaryWakeupRet& reply) { OnWakeup(reply); });
  network_.RegisterEvent([this](const pb::UpgradeMercenaryForceRet& reply) { OnForce(reply); });
  network_.RegisterEvent([this](const pb::ForgeMercenaryWeaponRet& reply) { OnForged(reply); });
  network_.RegisterEvent([this](const pb::OpenMercenaryArtifactRet& reply) { OnArtifact(reply); });
  network_.RegisterEvent([this](const pb::TransmigrateMercenaryRet& reply) { OnTransmigrated(reply); });
}

// Null covers both a refusal and a mercenary that is not owned, so a handler needs a single test.
// A shortage shows the general resource prompt and then the prompt for the result as well.
Mercenary Troop::Grown(const std::string& result, int instance_id) const {
  if (result == "success") return Named(instance_id);
  if (result == "not_enough_resource") resource_.ShowLackResourcePrompt();
  PromptResult(result);
  return nullptr;
}

// Call it after the record has changed, and with no null among the pointers, since each is
// dereferenced untested. The troop is refreshed once at the end, and only if one of them stands in
// the current formation, so two fighters cost one refresh.
void Troop::Recompute(std::initializer_list<Mercenary> mercenaries) {
  bool is_fighting = false;
  for (const Mercenary& mercenary : mercenaries) {
    CalcMercenaryLevel(*mercenary);
    CalcMercenaryBP(*mercenary);
    CalcMercenaryProperty(*mercenary);
    is_fighting |= MercenaryIsInFormation(*mercenary, state_.cur_formation_id);
  }
  if (is_fighting) MembersChanged(kCurrent);
}

bool Troop::isUpgrading() const {
  constexpr double kPatience = 3;
  // A request sent at 100 blocks others until 103. OnExp sets the time back to 0, which ends the
  // wait early, so the limit matters when no reply comes.
  return time_.Now() - state_.lastSendAllocExp < kPatience;
}

bool Troop::AllocMercenaryExp(int instance_id, int level_delta) {
  const Mercenary mercenary = GetMercenaryInfo(instance_id);
  if (!mercenary || mercenary->level + level_delta <= 1) return false;
  // The shortage test runs first, so its prompt can appear even while an earlier request is
  // waiting; the wait itself is silent.
  if (!resource_.CheckResourceNum(Resource::Type::exp, ExpToGainLevels(tables(), *mercenary, level_delta), true) ||
      isUpgrading())
    return false;
  state_.lastSendAllocExp = time_.Now();
  auto request = About<pb::AllocMercenaryExp>(instance_id);
  // Caps the target: two levels below MAX_LEVEL, a delta of 10 still asks for MAX_LEVEL.
  request.set_target_level(std::min(mercenary->level + level_delta, rules::MAX_LEVEL));
  network_.Send(request);
  return true;
}

void Troop::OnExp(const pb::AllocMercenaryExpRet& reply) {
  // Cleared whatever the result, or a refusal would block the next request for the rest of the
  // wait.
  state_.lastSendAllocExp = 0;
  if (reply.result() == "not_enough_resource") return resource_.ShowLackResourcePrompt(Resource::Type::exp);
  const Mercenary mercenary = reply.result() == "success" ? Named(reply.mercenary_id()) : nullptr;
  if (!mercenary) return;
  // Kept before CalcMercenaryLevel overwrites it, to report the gain: 10 rising to 13 gives 3.
  const int old_level = mercenary->level;
  mercenary->exp = Counted(reply.exp());
  CalcMercenaryLevel(*mercenary);
  CalcMercenaryBP(*mercenary);
  CalcTroopBP();
  if (mercenary->is_leader) user_->UpdateUserInfo(false);
  graphic_.DispatchEvent(event::UpdateMercenaryLevel{reply.mercenary_id(), mercenary->level - old_level});
}

void Troop::UpgradeMercenaryWakeup(int instance_id) {
  const Mercenary mercenary = GetMercenaryInfo(instance_id);
  if (!mercenary) return;
  if (mercenary->wakeup >= mercenary->template_info->max_wakeup) return PromptResult("wakeup_reach_max");
  if (mercenary->level < rules::CAN_WAKEUP_LEVEL) return Prompt("mercenary_level_too_low_for_wakeup");
  if (resource_.CheckPrice(WakeupInfoOf(tables(), mercenary->wakeup).price, true))
    network_.Send(About<pb::UpgradeMercenaryWakeup>(instance_id));
}

void Troop::OnWakeup(const pb::UpgradeMercenaryWakeupRet& reply) {
  const Mercenary mercenary = Grown(reply.result(), reply.mercenary_id());
  if (!mercenary) return;
  // The step is counted here, not read from the reply, so each success must be handled exactly
  // once: 3 becomes 4. OnForce differs, storing the force_lv that the reply brings.
  mercenary->wakeup = Bounded(mercenary->wakeup + 1, 1, rules::kMaxWakeup);
  Recompute({mercenary});
  achievement_.UpdateStatisticValue(Achievement::Type::wakeup, 1);
  user_->SetPermanentMark(rules::PERMANENT_MARK::first_wakeup);
  if (mercenary->is_leader) user_->UpdateUserInfo(false);
  graphic_.DispatchEvent(event::UpdateMercenaryWakeup{reply.mercenary_id()});
}

void Troop::UpgradeMercenaryForcelv(int instance_id) {
  const Mercenary mercenary = GetMercenaryInfo(instance_id);
  if (!mercenary) return;
  if (!mercenary->template_info->can_upgrade_force) return Prompt("mercenary_upgrade_force_prompt1");
  // Force opens only when wakeup has reached the template's own maximum: with a max_wakeup of 5, a
  // mercenary at 4 is turned away.
  if (mercenary->wakeup < mercenary->template_info->max_wakeup)
    return Prompt("mercenary_wakeup_not_enough_for_force");
  if (mercenary->force_lv >= rules::MAX_FORCE_LEVEL) return PromptResult("force_lv_reach_max");
  if (resource_.CheckPrice(rules::FORCE_LV_COST_RESOURCE_NUM, true))
    network_.Send(About<pb::UpgradeMercenaryForce>(instance_id));
}

void Troop::OnForce(const pb::UpgradeMercenaryForceRet& reply) {
  const Mercenary mercenary = Grown(reply.result(), reply.mercenary_id());
  if (!mercenary) return;
  mercenary->force_lv = Bounded(reply.force_lv(), 0, rules::MAX_FORCE_LEVEL);
  Recompute({mercenary});
  graphic_.DispatchEvent(event::BreakWakeup{reply.mercenary_id()});
  graphic_.DispatchEvent(event::UpdateMercenaryInfo{reply.mercenary_id()});
  graphic_.DispatchEvent(event::UpdateWakeupPanelState{});
  services_.platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_LIMIT);
}

bool Troop::CheckForgeWeaponResource(int weapon_lv, bool prompt) const {
  // Tin, which the table lists after silver, is asked for right after copper.
  using enum rules::RESOURCE_TYPE;
  static constexpr std::array kOrder = {copper,     tin,  iron,       silver,  gold,  diamond,
                                        titan_iron, ruby, purple_gem, emerald, topaz, inferno_brimstone,
                                        time_sand};
  const rules::Price& price = WeaponForgeOf(tables(), weapon_lv).price;
  // Stops at the first shortage, so kOrder decides which one the player hears of. A resource
  // absent from the price passes. One absent from kOrder is not looked at, so a new kind in the
  // forging prices must be added there too.
  return std::ranges::all_of(kOrder, [&](rules::RESOURCE_TYPE type) {
    const auto cost = std::ranges::find(price, type, &rules::Cost::type);
    return cost == price.end() || resource_.CheckResourceNum(type, cost->amount, prompt, true);
  });
}

void Troop::ForgeWeapon(int instance_id, int extra_chance) {
  const Mercenary mercenary = GetMercenaryInfo(instance_id);
  if (!mercenary) return;
  if (!mercenary->template_info->can_forge_weapon) return PromptResult("cant_forge_weapon");
  if (mercenary->weapon_lv >= rules::MAX_WEAPON_LV) return PromptResult("weapon_lv_reach_max");
  if (GetArtifactStatus(instance_id) == Status::not_open_artifact) return Prompt("not_open_artifact_cant_forge");
  if (!CheckForgeWeaponResource(mercenary->weapon_lv, true)) return;
  // An extra_chance without a price ends the attempt with no prompt. The blood diamonds are tested
  // apart from the forging price above.
  const auto diamonds = ExtraChancePrice(tables(), extra_chance);
  if (!diamonds || !resource_.CheckResourceNum(Resource::Type::blood_diamond, *diamonds, true)) return;
  auto request = About<pb::ForgeMercenaryWeapon>(instance_id);
  request.set_extra_chance(extra_chance);
  network_.Send(request);
}

void Troop::OnForged(const pb::ForgeMercenaryWeaponRet& reply) {
  const std::string& result = reply.result();
  if (result != "success" && result != "forge_failure") {
    // Called for its prompts alone: the result is not success here, so it returns null.
    Grown(result, reply.mercenary_id());
    return;
  }
  // The screens hear either outcome, even of a mercenary that the roster lacks.
  if (const Mercenary mercenary = result == "success" ? Named(reply.mercenary_id()) : nullptr) {
    // Read before the level goes up, so the points are those of the step just made: forging from 4
    // to 5 takes the row for 4, the same one that priced it.
    const int points = WeaponForgeOf(tables(), mercenary->weapon_lv).forge_point;
    mercenary->weapon_lv = Bounded(mercenary->weapon_lv + 1, 0, rules::MAX_WEAPON_LV);
    user_->SetPermanentMark(rules::PERMANENT_MARK::first_forge);
    Recompute({mercenary});
    achievement_.UpdateStatisticValue(Achievement::Type::forge_pt, points);
  }
  graphic_.DispatchEvent(event::UpdateMercenaryWeaponLv{reply.mercenary_id(), result});
}

bool Troop::CheckOpenArtifactResource(bool prompt) const {
  // The gold, which the price names last, is tested first.
  auto price = rules::OPEN_ARTIFACT_CONSUME_RESOURCE;
  // Brings the last entry to the front and keeps the others in order, {a, b, gold} becoming {gold,
  // a, b}. It works on a copy, so the rules' own order stands.
  std::rotate(price.begin(), price.end() - 1, price.end());
  return resource_.CheckPrice(price, prompt, true);
}

// An id that is not owned reads as having no artifact, so OpenArtifact answers it with that
// prompt.
Status Troop::GetArtifactStatus(int instance_id) const {
  const Mercenary mercenary = GetMercenaryInfo(instance_id);
  return mercenary ? ArtifactStatus(*mercenary->template_info, *mercenary) : Status::not_have_artifact;
}

void Troop::OpenArtifact(int instance_id) {
  switch (GetArtifactStatus(instance_id)) {
    case Status::not_have_artifact: return Prompt("mercenary_not_has_artifact");
    case Status::weapon_lv_not_enough: return Prompt("mercenary_open_artifact_weapon_lv_not_enough");
    case Status::already_open_artifact: return Prompt("mercenary_already_open_artifact");
    case Status::not_open_artifact:
      if (CheckOpenArtifactResource(true)) network_.Send(About<pb::OpenMercenaryArtifact>(instance_id));
  }
}

void Troop::OnArtifact(const pb::OpenMercenaryArtifactRet& reply) {
  const Mercenary mercenary = Grown(reply.result(), reply.mercenary_id());
  if (!mercenary) return;
  mercenary->is_open_artifact = true;
  Recompute({mercenary});
  graphic_.DispatchEvent(event::OpenArtifact{reply.mercenary_id()});
  services_.platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_MAKE);
}

// The acceptor's quality sets the price; the material matters only through its template, which the
// configuration may list as free. An unknown id also gives 0, which looks the same as free, so
// TransmigrateMercenary tests ownership itself first.
int Troop::GetTransmigrationPrice(int material_id, int acceptor_id) const {
  const Mercenary material = GetMercenaryInfo(material_id);
  const Mercenary acceptor = GetMercenaryInfo(acceptor_id);
  if (!material || !acceptor ||
      std::ranges::count(game_config_.getTransmigrationConf().tplIds, material->template_id) > 0)
    return 0;
  return rules::TRANSMIGRATION_COST(acceptor->template_info->quality);
}

void Troop::TransmigrateMercenary(int material_id, int acceptor_id) {
  const Mercenary material = GetMercenaryInfo(material_id);
  if (!material || !GetMercenaryInfo(acceptor_id)) return;
  if (!resource_.CheckResourceNum(Resource::Type::blood_diamond, GetTransmigrationPrice(material_id, acceptor_id),
                                  true))
    return;
  if (material->wakeup < rules::kLeastWakeupToTransmigrate) return Prompt("mercenary_trans_not_enough_wakeup");
  pb::TransmigrateMercenary request;
  request.set_src_mercenary_id(material_id);
  request.set_dest_mercenary_id(acceptor_id);
  network_.Send(request);
}

void Troop::OnTransmigrated(const pb::TransmigrateMercenaryRet& reply) {
  if (reply.result() == "not_enough_resource")
    return resource_.ShowLackResourcePrompt(Resource::Type::blood_diamond);
  // The table is asked before the general words below, so that failure gets its own text and not a
  // second prompt.
  if (PromptFor(reply.result(), kTransmigrateRefusals)) return;
  if (reply.result() != "success") return PromptResult(reply.result());
  const Mercenary material = Named(reply.src_mercenary_id());
  const Mercenary acceptor = Named(reply.dest_mercenary_id());
  // Both are looked up before either is touched, so a missing one cannot leave a half-made
  // transfer.
  if (!material || !acceptor) return;
  Transmigrate(*material, *acceptor, *acceptor->template_info);
  Recompute({acceptor, material});
  graphic_.DispatchEvent(event::TransmigrateMercenary{});
  services_.platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_TRANS);
}

}  // namespace game
