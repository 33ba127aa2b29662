/*
 * Keeps the leader's owned weapons, their shared level and the one worn in step with the server.
 * Forging and choosing a weapon only send requests; the level and the worn weapon change in the
 * reply handlers that `Init` registers, which then refresh the troop's figures and tell the
 * screen.
 */
#include "logic/destiny_weapon.h"

#include <algorithm>

#include "logic/achievement.h"
#include "logic/bounded.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "protocol/destiny_weapon.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

// What a refused forge tells the player, beside the lack of its price.
constexpr Refusal kForgeRefusals[] = {
    {"failure", "destiny_lack_weapon"},
};

}  // namespace

void DestinyWeapon::Init() {
  cur_weapon_id_ = weapon_lv_ = weapon_num_ = 0;
  weapon_ids_.clear();
  network_.RegisterEvent([this](const pb::QueryDestinyWeaponRet& reply) {
    cur_weapon_id_ = reply.cur_weapon_id();
    weapon_lv_ = Bounded(reply.weapon_level(), 0, rules::MAX_DESTINY_WEAPON_LV);
    // A reply without the list leaves the owned ones as they are; a list joins the end of ours, which the
    // query after `Init` finds empty, and its length is the count.
    if (reply.weapon_ids().empty()) return;
    weapon_num_ = 0;
    for (const int id : reply.weapon_ids()) AddNewWeapon(id);
  });
  network_.RegisterEvent([this](const pb::ForgeDestinyWeaponRet& reply) { OnForged(reply); });
  network_.RegisterEvent([this](const pb::ChooseDestinyWeaponRet& reply) {
    cur_weapon_id_ = reply.cur_weapon_id();
    troop_.SetPropertyFlag();
    graphic_.DispatchEvent(event::UpdateLeaderWeapon{cur_weapon_id_});
  });
}

int DestinyWeapon::GetSkillId() const {
  const auto* row = tables().destiny_skill_config.Find(cur_weapon_id_);
  return row ? row->skill_id : 0;
}

// Owned ids {7, 9} give 2 for weapon 9 and nothing for weapon 4.
std::optional<int> DestinyWeapon::IsWeaponActived(int weapon_id) const {
  const auto id = std::ranges::find(weapon_ids_, weapon_id);
  if (id == weapon_ids_.end()) return std::nullopt;
  return static_cast<int>(id - weapon_ids_.begin()) + 1;
}

// An id without a skill row is logged and left out, so neither the list nor the count grows.
void DestinyWeapon::AddNewWeapon(int weapon_id) {
  if (!tables().destiny_skill_config.Find(weapon_id))
    return Log("unknown destiny weapon " + std::to_string(weapon_id));
  weapon_ids_.push_back(weapon_id);
  ++weapon_num_;
}

// The leader's own points come first; the troop's follow only when the leader stands in the
// current formation.
void DestinyWeapon::UpdateLeaderBP() {
  if (!troop_.GetLeader()) return;
  troop_.CalcMercenaryBP(*troop_.GetLeader());
  if (Troop::MercenaryIsInFormation(*troop_.GetLeader(), troop_.GetCurFormationId())) troop_.CalcTroopBP();
}

bool DestinyWeapon::CheckForgeResource() const {
  return resource_.CheckPrice(DestinyForgeOf(tables(), weapon_lv_).price);
}

// The level may not pass the number of owned weapons: with three of them, level 2 may go to 3, but
// level 3 is refused. At the highest level nothing happens. The price is left to the server, whose
// refusal `OnForged` shows.
void DestinyWeapon::ForgeWeapon() {
  if (weapon_lv_ >= rules::MAX_DESTINY_WEAPON_LV) return;
  if (weapon_lv_ >= GetWeaponNum()) return Prompt("destiny_lack_weapon");
  network_.Send(pb::ForgeDestinyWeapon{});
}

// The new level is not taken from the reply: each success adds one to ours. That comes before
// `UpdateLeaderBP`, since the troop reads the level from here.
void DestinyWeapon::OnForged(const pb::ForgeDestinyWeaponRet& reply) {
  if (PromptFor(reply.result(), kForgeRefusals)) return;
  if (reply.result() == "not_enough_resource") return resource_.ShowLackResourcePrompt();
  if (reply.result() != "success") return;
  weapon_lv_ = Bounded(weapon_lv_ + 1, 0, rules::MAX_DESTINY_WEAPON_LV);
  UpdateLeaderBP();
  achievement_.UpdateStatisticValue(Achievement::Type::destiny, 1);
  graphic_.DispatchEvent(event::UpgradeLeaderWeaponLv{cur_weapon_id_});
}

// The worn id stays as it is until the reply names the new one.
void DestinyWeapon::Equip(int weapon_id) {
  if (!IsWeaponActived(weapon_id) || IsWeaponEquipped(weapon_id)) return;
  pb::ChooseDestinyWeapon request;
  request.set_weapon_id(weapon_id);
  network_.Send(request);
}

}  // namespace game
