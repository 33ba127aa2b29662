#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "logic/mirror.h"
#include "rules/constants.h"

namespace pb {
class RewardInfoList;
}

namespace game {

namespace screen {

struct RewardPanel {
  static constexpr std::string_view kName = "reward_panel";
};

}  // namespace screen

struct RewardInfo {
  rules::REWARD_TYPE reward_type = rules::REWARD_TYPE::resource;
  int param1 = 0;
  int64_t param2 = 0;
  int64_t param3 = 0;
  // The instance that a `mercenary` entry brought.
  std::optional<int> mercenary_id;
  // Whether the entry carried its first parameter: a special gain without one shows no value.
  bool has_param1 = true;

  bool operator==(const RewardInfo&) const = default;
};

// An entry of a reward list's text form: the kind as it is written, and each field only where a number stands.
struct RewardText {
  std::optional<int64_t> id;
  std::optional<int64_t> param1;
  std::optional<int64_t> param2;
  std::optional<int64_t> param3;

  bool operator==(const RewardText&) const = default;
};

struct RewardList {
  rules::REWARD_SOURCE source;
  std::vector<RewardInfo> entries;
};

// Applies what the player gains to the other mirrors, and keeps the latest list for the screens.
// The user starts it, and a feature that a reward opens is a mark that the user keeps: they call each other.
class Reward final : public Mirror {
 public:
  Reward(Services& services, DestinyWeapon& destiny_weapon, Resource& resource, Troop& troop, Later<User> user)
      : Mirror(services), destiny_weapon_(destiny_weapon), resource_(resource), troop_(troop), user_(user) {}

  void Init();

  const std::optional<RewardList>& GetRewardInfoList() const { return current_; }
  // Grows with every list that becomes the current one, so that a screen can tell a list that came
  // with its own request from an older one.
  int64_t list_number() const { return list_number_; }
  // Makes it the current list, without applying it.
  void AddRewardInfo(rules::REWARD_SOURCE source, std::vector<RewardInfo> list) {
    current_ = {source, std::move(list)};
    ++list_number_;
  }
  void PushRewardInfoList(rules::REWARD_SOURCE source, std::vector<RewardInfo> list) {
    queue_.push_back({source, std::move(list)});
  }
  std::optional<RewardList> PopRewardInfoList();

  // Reads "kind,param1,param2,param3;...". Unknown kinds are left out, and a missing parameter is 0.
  static std::vector<RewardText> string2list(std::string_view text);

 private:
  void OnRewards(const pb::RewardInfoList& push);
  // Whether the entry stays in the list.
  bool Apply(RewardInfo& reward);

  std::optional<RewardList> current_;
  int64_t list_number_ = 0;
  std::deque<RewardList> queue_;

  DestinyWeapon& destiny_weapon_;
  Resource& resource_;
  Troop& troop_;
  Later<User> user_;
};

}  // namespace game
