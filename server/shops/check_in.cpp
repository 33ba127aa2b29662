/*
 * Shows the calendar of check-in gifts and hands out today's, one for each slot of the day. The
 * calendar is a list that repeats for ever, read through DayAhead. The slot comes from the current
 * hour and only decides whether a gift may be taken, while the number of marks already set decides
 * which one.
 */
#include "server/shops/check_in.h"

#include "server/calendar.h"
#include "server/marks.h"
#include "server/rewards.h"
#include "server/state/shops.pb.h"

namespace server {
namespace {

constexpr int kDaysShown = 7;

const pb::CheckInDay& DayAhead(Context& context, int days) {
  const auto& calendar = context.data().Get<state::CheckInData>("check_in").days();
  // The day's number wraps around the list: with 28 entries, day 20000 shows entry 8 and six days
  // later entry 14.
  return calendar[static_cast<int>((DayOf(context.now()) + days) % calendar.size())];
}

void QueryDailyList(Context& context, const pb::QueryCheckInDailyList& /*request*/,
                    pb::QueryCheckInDailyListRet& reply) {
  *reply.mutable_daily_list() = DayAhead(context, 0).daily_list();
}

void QueryWeeklyList(Context& context, const pb::QueryCheckInWeeklyList& /*request*/,
                     pb::QueryCheckInWeeklyListRet& reply) {
  // Starts with 0, so today is the first of the days shown.
  for (int days = 0; days < kDaysShown; ++days) *reply.add_weekly_list() = DayAhead(context, days);
}

// The rewards go by the count of check-ins, so a missed slot costs the last and best of them.
void TakeCheckInReward(Context& context, const pb::TakeCheckInReward& /*request*/,
                       pb::TakeCheckInRewardRet& reply) {
  const int slot = rules::CheckInSlot(HourOf(context.now()));
  Require(!HasCheckInMark(context, slot), "failure");
  int taken = 0;
  // Must run before the mark below is set. With two marks the third gift, at index 2, is due;
  // counting the new mark as well would skip one.
  for (int earlier = 0; earlier < rules::kCheckInSlots; ++earlier) taken += HasCheckInMark(context, earlier);
  SetCheckInMark(context, slot);
  const pb::DailyInfo& gift = DayAhead(context, 0).daily_list(taken);
  Grant(context, rules::REWARD_SOURCE::check_in,
        {MakeReward(static_cast<rules::REWARD_TYPE>(gift.reward_type()), gift.reward_id(), gift.reward_num())});
  reply.set_mark(slot);
}

}  // namespace

void AddCheckInRoutes(Routes& routes) {
  routes.On(QueryDailyList);
  routes.On(QueryWeeklyList);
  routes.On(TakeCheckInReward);
}

}  // namespace server
