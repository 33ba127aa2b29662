#include "server/shops/check_in.h"

#include <bit>

#include "server/calendar.h"
#include "server/marks.h"
#include "server/rewards.h"
#include "server/state/shops.pb.h"

namespace server {
namespace {

constexpr int kDaysShown = 7;

const pb::CheckInDay& DayAhead(Context& context, int days) {
  const auto& calendar = context.data().Get<state::CheckInData>("check_in").days();
  return calendar[static_cast<int>((DayOf(context.now()) + days) % calendar.size())];
}

void QueryDailyList(Context& context, const pb::QueryCheckInDailyList& /*request*/, pb::QueryCheckInDailyListRet& reply) {
  *reply.mutable_daily_list() = DayAhead(context, 0).daily_list();
}

void QueryWeeklyList(Context& context, const pb::QueryCheckInWeeklyList& /*request*/, pb::QueryCheckInWeeklyListRet& reply) {
  for (int days = 0; days < kDaysShown; ++days) *reply.add_weekly_list() = DayAhead(context, days);
}

// The rewards go by the count of check-ins, so a missed slot costs the last and best of them.
void TakeCheckInReward(Context& context, const pb::TakeCheckInReward& /*request*/, pb::TakeCheckInRewardRet& reply) {
  const int slot = rules::CheckInSlot(static_cast<int>((context.now() - StartOfDay(DayOf(context.now()))) / 3600));
  const uint32_t marks = CheckInMarks(context);
  Require((marks >> slot & 1) == 0, "failure");
  SetCheckInMark(context, slot);
  const pb::DailyInfo& gift = DayAhead(context, 0).daily_list(std::popcount(marks));
  Grant(context, rules::REWARD_SOURCE::check_in, {MakeReward(static_cast<rules::REWARD_TYPE>(gift.reward_type()), gift.reward_id(), gift.reward_num())});
  reply.set_mark(slot);
}

}  // namespace

void AddCheckInRoutes(Routes& routes) {
  routes.On(QueryDailyList);
  routes.On(QueryWeeklyList);
  routes.On(TakeCheckInReward);
}

}  // namespace server
