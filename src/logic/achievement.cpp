#include "logic/achievement.h"

#include <algorithm>

#include "logic/adventure.h"
#include "logic/bag.h"
#include "logic/bounded.h"
#include "logic/carnival.h"
#include "protocol/achievement.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

// What a refused claim tells the player.
constexpr Refusal kCompleteRefusals[] = {
    {"not_enough", "cant_take_reward_because_cant_meet_condition"},
    {"failure", "take_reward_failure"},
    {"bag_full", "bag_full"},
};

}  // namespace

void Achievement::Init() {
  step_list_.clear();
  statistic_list_.clear();
  can_complete_list_.clear();
  uncomplete_list_.clear();
  network_.RegisterEvent([this](const pb::QueryAchievementListRet& reply) { OnList(reply); });
  network_.RegisterEvent([this](const pb::CompleteAchievementRet& reply) { OnCompleted(reply); });
}

void Achievement::UpdateStatisticValue(Type type, double value) {
  statistic_list_[type] = FeedStatistic(type, GetStatisticValue(type), value);
  CheckAchievementStatus(type);
  graphic_.DispatchEvent(event::UpdateAchievementProgress{type});
  if (statistic_listener_) statistic_listener_(type);
}

void Achievement::CheckAchievementStatus(Type type) {
  if (!step_list_.contains(type) || !tables().achievement_config.contains(type)) return;
  const auto* next = tables().FindAchievement(type, GetCurStep(type) + 1);
  const bool claimable =
      next != nullptr && (type == Type::maze ? adventure_->IsMazeClear(static_cast<int>(next->need_value))
                                             : next->need_value <= GetStatisticValue(type));
  if (UpdateCompleteList(type, claimable)) graphic_.DispatchEvent(event::RemindAchievement{});
}

bool Achievement::UpdateCompleteList(Type type, bool claimable) {
  if (claimable == (std::ranges::count(can_complete_list_, type) > 0)) return false;
  std::erase(claimable ? uncomplete_list_ : can_complete_list_, type);
  (claimable ? can_complete_list_ : uncomplete_list_).push_back(type);
  return true;
}

void Achievement::Complete(Type type) {
  const auto* next = tables().FindAchievement(type, GetCurStep(type) + 1);
  if (next && next->reward_type == rules::REWARD_TYPE::item && bag_->GetSpaceCount() < next->param2)
    return Prompt("bag_full");
  if (std::ranges::count(can_complete_list_, type) == 0)
    return Prompt("cant_take_reward_because_cant_meet_condition");
  pb::CompleteAchievement request;
  request.set_type(NumberOf(type));
  network_.Send(request);
}

void Achievement::OnList(const pb::QueryAchievementListRet& reply) {
  can_complete_list_.clear();
  uncomplete_list_.clear();
  for (const Type type : rules::AllOf<Type>()) {
    const int index = NumberOf(type) - 1;
    if (index < reply.step_list_size()) step_list_[type] = StepWithin(type, reply.step_list(index));
    if (index < reply.statistic_list_size()) statistic_list_[type] = Counted(reply.statistic_list(index));
    if (step_list_.contains(type) && tables().achievement_config.contains(type)) uncomplete_list_.push_back(type);
  }
  for (const auto& [type, step] : step_list_) CheckAchievementStatus(type);
}

int Achievement::StepWithin(Type type, int step) const {
  const auto steps = tables().achievement_config.find(type);
  const int last = steps == tables().achievement_config.end() ? 0 : static_cast<int>(steps->second.size());
  return Bounded(step, 0, last);
}

void Achievement::OnCompleted(const pb::CompleteAchievementRet& reply) {
  if (PromptFor(reply.result(), kCompleteRefusals) || reply.result() != "success") return;
  const auto type = rules::FromNumber<Type>(reply.type());
  if (!type) return Log("unknown achievement " + std::to_string(reply.type()));
  step_list_[*type] = StepWithin(*type, reply.step());
  statistic_list_[*type] = Counted(reply.statistic_val());
  CheckAchievementStatus(*type);
  graphic_.DispatchEvent(event::CompleteAchievement{*type});
  Prompt("take_reward_success");
}

}  // namespace game
