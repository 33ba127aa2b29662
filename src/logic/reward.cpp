/*
 * Applies the server's rewards entry by entry to the wallet, the troop, the weapons and the user's
 * marks, then makes the entries that were kept the current list. The queue is separate: its lists
 * wait, unapplied by this code, until they are popped, oldest first.
 */
#include "logic/reward.h"

#include "logic/bounded.h"
#include "logic/destiny_weapon.h"
#include "logic/resource.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/reward.pb.h"
#include "rules/list_text.h"
#include "util/network.h"

namespace game {

using rules::REWARD_TYPE;

void Reward::Init() {
  // list_number_ is left as it is, so it goes on growing across a second Init.
  current_.reset();
  queue_.clear();
  network_.RegisterEvent([this](const pb::RewardInfoList& reply) { OnRewards(reply); });
}

std::optional<RewardList> Reward::PopRewardInfoList() {
  if (queue_.empty()) return std::nullopt;
  RewardList oldest = std::move(queue_.front());
  queue_.pop_front();
  return oldest;
}

// False only for a resource or mark number without a match, and then nothing was changed. A
// mercenary entry gets its id written into it, so the caller must copy it into the list after this
// call.
bool Reward::Apply(RewardInfo& reward) {
  switch (reward.reward_type) {
    case REWARD_TYPE::resource: {
      const auto type = rules::FromNumber<rules::RESOURCE_TYPE>(reward.param1);
      if (type) resource_.UpdateResource(*type, reward.param2);
      return type.has_value();
    }
    case REWARD_TYPE::feature: {
      const auto mark = rules::FromNumber<rules::PERMANENT_MARK>(reward.param1);
      if (mark) user_->SetPermanentMark(*mark);
      return mark.has_value();
    }
    case REWARD_TYPE::destiny_weapon: destiny_weapon_.AddNewWeapon(reward.param1); break;
    case REWARD_TYPE::leader_bp: troop_.SetLeaderBP(troop_.leader_bp() + Counted(reward.param1)); break;
    case REWARD_TYPE::camp_capacity:
      troop_.SetCampCapacity(troop_.GetCampCapacity() + Counted(reward.param1));
      break;
    case REWARD_TYPE::mercenary: reward.mercenary_id = troop_.popNewMercenaryId(); break;
    case REWARD_TYPE::library: troop_.AddLibraryCrystal(reward.param1); break;
    case REWARD_TYPE::formation_capacity:
      // Unlike the camp's, this is a new total and not a gain: 5 while the capacity is 6 changes
      // nothing.
      if (reward.param1 > troop_.GetFormationCapacity()) troop_.SetFormationCapacity(reward.param1);
      break;
    default: break;
  }
  return true;
}

void Reward::OnRewards(const pb::RewardInfoList& push) {
  std::vector<RewardInfo> list;
  bool has_resource = false;
  // Of the capacities that raise nothing, the last one leaves the list.
  std::optional<size_t> no_raise;
  for (const pb::RewardEntry& entry : push.reward_info_list()) {
    RewardInfo reward{static_cast<REWARD_TYPE>(entry.id()), entry.param1(), entry.param2()};
    reward.has_param1 = entry.has_param1();
    // Asked before Apply, which may raise the capacity to param1 and so make the test true for
    // every such entry.
    const bool raises_nothing =
        reward.reward_type == REWARD_TYPE::formation_capacity && reward.param1 <= troop_.GetFormationCapacity();
    // A kind, resource or mark that the client does not know would mean nothing to any screen that shows it.
    if (NameOf(reward.reward_type).empty() || !Apply(reward)) {
      Log("dropped the reward " + entry.ShortDebugString());
      continue;
    }
    // The index that this entry takes when it is pushed below.
    if (raises_nothing) no_raise = list.size();
    has_resource |= reward.reward_type == REWARD_TYPE::resource;
    list.push_back(reward);
  }
  if (no_raise) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*no_raise));
  AddRewardInfo(static_cast<rules::REWARD_SOURCE>(push.source()), std::move(list));
  if (!has_resource) return;
  // UpdateResource raises no event, so one is sent here for the whole list, before the flags it
  // set are cleared.
  graphic_.DispatchEvent(event::UpdateResourceList{});
  resource_.ClearDirtyFlags();
}

std::vector<RewardText> Reward::string2list(std::string_view text) {
  std::vector<RewardText> list;
  for (const std::string_view part : rules::Split(text, ';')) {
    if (part.empty()) continue;
    std::vector<std::string_view> fields = rules::Split(part, ',');
    // Cuts extra fields and adds empty ones, so the four reads below stay in range.
    fields.resize(4);
    const auto number = [&](int field) { return rules::ParseNumber<int64_t>(fields[field]); };
    list.push_back({number(0), number(1), number(2), number(3)});
  }
  return list;
}

}  // namespace game
