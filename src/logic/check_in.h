#pragma once

#include <vector>

#include "logic/mirror.h"
#include "rules/constants.h"

namespace pb {
class TakeCheckInRewardRet;
}

namespace game {
namespace event {

struct TakeCheckInReward {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::take_check_in_reward;
};

struct RemindCheckIn {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::remind_check_in;

  bool remind = false;
};

}  // namespace event

namespace screen {

struct CheckInDailyPanel {
  static constexpr std::string_view kName = "check_in_daily_panel";
};

struct CheckInWeeklyPanel {
  static constexpr std::string_view kName = "check_in_weekly_panel";
};

}  // namespace screen

struct DailyInfo {
  rules::REWARD_TYPE reward_type = rules::REWARD_TYPE::resource;
  int reward_id = 0;
  int64_t reward_num = 0;
};

// The three check-ins of a day. Each list is fetched once a day, by the first request for its panel.
// The user starts it and clears its day, and keeps which check-ins are taken among its marks: they call each other.
class CheckIn final : public Mirror {
 public:
  using DailyList = std::vector<DailyInfo>;
  CheckIn(Services& services, Later<User> user) : Mirror(services), user_(user) {}

  void Init();
  void DailyClear() { already_request_daily_ = already_request_weekly_ = false; }

  // The rewards of the day's first, second and third check-in, whichever slots those fall in.
  const DailyList& GetDailyList() const { return daily_list_; }
  // Today first.
  const std::vector<DailyList>& GetWeeklyList() const { return weekly_list_; }
  bool AlreadyCheckin() const;
  int GetTheDayCheckInCount() const;

  void RequestDaily();
  void RequestWeekly();
  void Take();

 private:
  void ShowWeekly();
  void OnTaken(const pb::TakeCheckInRewardRet& reply);

  DailyList daily_list_;
  std::vector<DailyList> weekly_list_;
  bool already_request_daily_ = false;
  bool already_request_weekly_ = false;

  Later<User> user_;
};

}  // namespace game
