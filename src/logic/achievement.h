#pragma once

#include <functional>
#include <map>
#include <vector>

#include "logic/mirror.h"
#include "rules/constants.h"

namespace pb {
class CompleteAchievementRet;
class QueryAchievementListRet;
}  // namespace pb

namespace game {

namespace event {

struct RemindAchievement {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::remind_achievement;
};

struct UpdateAchievementProgress {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_achievement_progress;

  rules::ACHIEVEMENT_TYPE type;
};

struct CompleteAchievement {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::complete_achievement;

  rules::ACHIEVEMENT_TYPE type;
};

}  // namespace event

// Each achievement's claimed step and statistic. Between replies, the other mirrors feed the statistics.
// Its maze steps ask the adventure, and its item rewards the bag for room, while they (and the purse and troop
// behind the bag) feed its statistics: so these call each other.
class Achievement final : public Mirror {
 public:
  using Type = rules::ACHIEVEMENT_TYPE;
  Achievement(Services& services, Later<Adventure> adventure, Later<Bag> bag)
      : Mirror(services), adventure_(adventure), bag_(bag) {}

  void Init();

  // In the order in which they became claimable.
  const std::vector<Type>& GetCompleteList() const { return can_complete_list_; }
  const std::vector<Type>& GetUnCompleteList() const { return uncomplete_list_; }
  int GetCurStep(Type type) const { return step_list_.contains(type) ? step_list_.at(type) : 0; }
  double GetStatisticValue(Type type) const {
    return statistic_list_.contains(type) ? statistic_list_.at(type) : 0;
  }

  void UpdateStatisticValue(Type type, double value);
  void CheckAchievementStatus(Type type);
  // Whether the type moved to the other list.
  bool UpdateCompleteList(Type type, bool claimable);
  void Complete(Type type);
  // Told of each statistic counted here, after the screens.
  void SetStatisticListener(std::function<void(Type)> listener) { statistic_listener_ = std::move(listener); }

 private:
  void OnList(const pb::QueryAchievementListRet& reply);
  void OnCompleted(const pb::CompleteAchievementRet& reply);
  // A step from the server, between none and the last of the type's steps.
  int StepWithin(Type type, int step) const;

  std::map<Type, int> step_list_;
  std::map<Type, double> statistic_list_;
  std::vector<Type> can_complete_list_;
  std::vector<Type> uncomplete_list_;
  std::function<void(Type)> statistic_listener_;

  Later<Adventure> adventure_;
  Later<Bag> bag_;
};

}  // namespace game
