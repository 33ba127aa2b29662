/*
 * Hires, recalls and fires mercenaries for the player. The request methods check the local state
 * first and send a message only when the checks pass. The handlers that RegisterRecruitingEvents
 * ties to the network then bring the library, the mercenary list and the ten-door count up to date
 * and tell the interface. A hire comes back in two messages: OnRecruited settles the price and the
 * counters, while the mercenaries themselves arrive through OnNewMercenaries.
 */
#include <set>

#include "logic/achievement.h"
#include "logic/bounded.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/troop.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

// What a refused recall from the library tells the player.
constexpr Refusal kRecallRefusals[] = {
    {"not_enough_resource", "mercenary_library_recruit_not_enough"},
};

}  // namespace

void Troop::RegisterRecruitingEvents() {
  // The callbacks hold this, so the Troop must outlive their use by the network.
  network_.RegisterEvent([this](const pb::RecruitMercenaryRet& reply) { OnRecruited(reply); });
  network_.RegisterEvent([this](const pb::LibraryRecruitRet& reply) { OnRecalled(reply); });
  network_.RegisterEvent([this](const pb::FireMercenaryRet& reply) { OnFired(reply); });
  network_.RegisterEvent([this](const pb::NewMercenaryRet& reply) { OnNewMercenaries(reply); });
}

void Troop::ShowCampFullPrompt() const { Prompt("troop_not_enough_mercenary_space", {state_.camp_capacity}); }

// Asks for one free place whatever the door: with a capacity of 30, 29 mercenaries pass and 30
// bring the prompt. The server can still refuse a hire for lack of space, which OnRecruited
// handles.
bool Troop::CheckMercenaryNum() const {
  if (GetCurMercenaryNum() < state_.camp_capacity) return true;
  ShowCampFullPrompt();
  return false;
}

// The table gives the currency of every door, but the amount for two of them is kept by the
// player's state. GetRecruitCost may clear the day first, so the price can fall back to the first
// one between two calls.
rules::Cost Troop::GetDoorCost(Door door) const {
  rules::Cost cost = RECRUIT_COST(door);
  if (door == Door::recruiting_door) cost.amount = user_->GetRecruitCost();
  if (door == Door::magic_door) cost.amount = state_.magic_door_cost;
  return cost;
}

void Troop::RecruitMercenary(Door door) {
  if (!CheckMercenaryNum()) return;
  const rules::Cost cost = GetDoorCost(door);
  // Set before the resource check, so it names the last door tried, even when nothing is sent.
  state_.cur_recruit_type = door;
  if (!resource_.CheckResourceNum(cost.type, cost.amount, true)) return;
  pb::RecruitMercenary request;
  request.set_door_type(std::string(NameOf(door)));
  network_.Send(request);
}

void Troop::OnRecruited(const pb::RecruitMercenaryRet& reply) {
  if (reply.result() == "not_enough_gold_coin") return resource_.ShowLackResourcePrompt(Resource::Type::gold_coin);
  if (reply.result() == "not_enough_blood_diamond")
    return resource_.ShowLackResourcePrompt(Resource::Type::blood_diamond);
  if (reply.result() == "not_enough_mercenary_space") return ShowCampFullPrompt();
  if (reply.result() != "success") return;
  const auto door = rules::FromName<Door>(reply.door_type());
  if (!door) return Log("unknown door " + reply.door_type());
  User& user = *user_;
  // The reply carries the new price for the recruiting door; zero or less leaves the stored one
  // alone.
  if (reply.recruit_cost() > 0) user.SetRecruitCost(reply.recruit_cost());
  achievement_.UpdateStatisticValue(Achievement::Type::recruit, RecruitsOf(*door));
  if (door == Door::ten_mercenary_door) {
    // The count wraps: from kTenDoorCycle - 1 the next hire takes it to 0.
    user.SetTenMercenaryDoorTimes((user.GetTenMercenaryDoorTimes() + 1) % rules::kTenDoorCycle);
    graphic_.DispatchEvent(event::UpdateTenRecruitDesc{});
  }
  graphic_.DispatchEvent(event::RecruitMercenary{*door});
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
}

void Troop::LibraryRecruit(int template_id) {
  const auto* row = tables().mercenary_config.Find(template_id);
  if (!row || GetMercenaryLibraryCount(template_id).value_or(0) <= 0)
    return Prompt("mercenary_library_recruit_not_enough");
  // The chips are checked before the camp, so a player short of both never reaches the camp
  // prompt.
  if (!resource_.CheckResourceNum(Resource::Type::soul_chip, RecallPrice(*row), true) || !CheckMercenaryNum())
    return;
  pb::LibraryRecruit request;
  request.set_template_id(template_id);
  network_.Send(request);
}

void Troop::OnRecalled(const pb::LibraryRecruitRet& reply) {
  if (PromptFor(reply.result(), kRecallRefusals) || reply.result() != "success") return;
  const auto* row = tables().mercenary_config.Find(reply.template_id());
  if (row == nullptr) return Log("unknown mercenary template " + std::to_string(reply.template_id()));
  // The reply's count replaces the stored one; nothing is subtracted here, so a repeated reply
  // does no harm.
  state_.mercenary_library[row->ID] = Counted(reply.soul_count());
  graphic_.DispatchEvent(event::LibraryRecruitSuccess{row->ID});
  Prompt("mercenary_library_recruit_success", {row->name});
}

// All or nothing: the first mercenary that may not go ends the call before anything is sent. An
// empty list, too long a list or a repeated id, such as {7, 7}, is dropped without a prompt.
void Troop::FireMercenary(const std::vector<int>& instance_ids) {
  const size_t count = instance_ids.size();
  if (count == 0 || count > rules::MAX_FIRE_NUM_ONCE ||
      std::set(instance_ids.begin(), instance_ids.end()).size() != count)
    return;
  pb::FireMercenary request;
  for (const int id : instance_ids) {
    const Mercenary mercenary = GetMercenaryInfo(id);
    // An unknown id gets the same prompt as a mercenary placed in a formation.
    if (!mercenary || mercenary->formation_info != 0) return PromptResult("cant_fire_a_exploring_mercenary");
    if (!mercenary->template_info->can_fire) return PromptResult("cant_fire");
    request.add_mercenary_id_list(id);
  }
  network_.Send(request);
}

void Troop::OnFired(const pb::FireMercenaryRet& reply) {
  // The listed mercenaries are removed whatever the result says. The sum is only for the prompt:
  // two worth 5 and 8 chips show 13.
  if (!reply.mercenary_id_list().empty()) {
    int64_t chips = 0;
    for (const int id : reply.mercenary_id_list()) {
      // The worth is looked up before the erase, while the id can still be found.
      if (const Mercenary mercenary = Named(id)) chips += mercenary->template_info->soul_chip;
      state_.mercenary_list.erase(id);
    }
    graphic_.DispatchEvent(event::FireMercenary{reply.mercenary_id_list(0)});
    Prompt("fire_mercenary_prompt", {chips});
  }
  if (reply.result() == "success") services_.platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_FIRE);
  PromptResult(reply.result());
  CheckFormationReminder();
}

void Troop::OnNewMercenaries(const pb::NewMercenaryRet& push) {
  std::deque<int> ids;
  for (const pb::MercenaryInfo& record : push.mercenary_list()) {
    const Mercenary mercenary = InitMercenaryInfo(record);
    if (!mercenary) continue;
    // emplace adds a template only if the library lacks it and leaves an existing count as it is.
    // If one push brings two of an unknown template, only the first is new.
    mercenary->is_new = state_.mercenary_library.emplace(mercenary->template_id, 0).second;
    if (mercenary->is_new) graphic_.DispatchEvent(event::LibraryNewMercenary{mercenary->template_info});
    ids.push_back(mercenary->instance_id);
    Log("new mercenary " + std::to_string(mercenary->instance_id));
  }
  setNewMercenaryIds(std::move(ids));
}

}  // namespace game
