/*
 * Fetches the daily and weekly reward lists when they are first asked for, opens their panels from
 * the stored copies afterwards, and claims the check-in of the current slot. The lists live here,
 * but the marks of the slots already taken live in the user, which `AlreadyCheckin` reads and
 * `OnTaken` updates.
 */
#include "logic/check_in.h"

#include "logic/reward.h"
#include "logic/user.h"
#include "protocol/check_in.pb.h"
#include "util/network.h"

namespace game {
namespace {

CheckIn::DailyList Read(const google::protobuf::RepeatedPtrField<pb::DailyInfo>& entries) {
  CheckIn::DailyList list;
  for (const pb::DailyInfo& entry : entries)
    list.push_back({static_cast<rules::REWARD_TYPE>(entry.reward_type()), entry.reward_id(), entry.reward_num()});
  return list;
}

// What a refused check-in tells the player.
constexpr Refusal kTakeRefusals[] = {
    {"time_is_not", "checkin_time_is_not"},
    {"failure", "checkin_is_complated"},
};

}  // namespace

void CheckIn::Init() {
  daily_list_.clear();
  weekly_list_.clear();
  DailyClear();
  network_.RegisterEvent([this](const pb::QueryCheckInDailyListRet& reply) {
    daily_list_ = Read(reply.daily_list());
    // Has to be set before the call below: `RequestDaily` would otherwise send the query again
    // instead of opening the panel.
    already_request_daily_ = true;
    RequestDaily();
  });
  network_.RegisterEvent([this](const pb::QueryCheckInWeeklyListRet& reply) {
    weekly_list_.clear();
    for (const pb::CheckInDay& day : reply.weekly_list()) weekly_list_.push_back(Read(day.daily_list()));
    already_request_weekly_ = true;
    // An empty list opens no panel when it arrives.
    if (!weekly_list_.empty()) ShowWeekly();
  });
  network_.RegisterEvent([this](const pb::TakeCheckInRewardRet& reply) { OnTaken(reply); });
}

// The slot follows from the server's hour, not the device's clock.
bool CheckIn::AlreadyCheckin() const {
  return user_->GetCheckInMark(rules::CheckInSlot(Time::GetServerTimeInfo(time_.Now()).hour));
}

int CheckIn::GetTheDayCheckInCount() const {
  int count = 0;
  // Each mark adds 0 or 1, so the result runs from 0 to `kCheckInSlots`.
  for (int slot = 0; slot < rules::kCheckInSlots; ++slot) count += user_->GetCheckInMark(slot);
  return count;
}

void CheckIn::RequestDaily() {
  if (!already_request_daily_) return network_.Send(pb::QueryCheckInDailyList{});
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::CheckInDailyPanel{}});
}

void CheckIn::RequestWeekly() {
  already_request_weekly_ ? ShowWeekly() : network_.Send(pb::QueryCheckInWeeklyList{});
}

// The daily panel is hidden first, so the weekly one takes its place.
void CheckIn::ShowWeekly() {
  graphic_.DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::CheckInDailyPanel>()});
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::CheckInWeeklyPanel{}});
}

void CheckIn::Take() { AlreadyCheckin() ? Prompt("checkin_is_complated") : network_.Send(pb::TakeCheckInReward{}); }

void CheckIn::OnTaken(const pb::TakeCheckInRewardRet& reply) {
  // A known refusal leaves after its prompt; any other word but success leaves without one.
  if (PromptFor(reply.result(), kTakeRefusals) || reply.result() != "success") return;
  // Marks the slot that the server names, which may differ from the current one if the hour
  // changed on the way. A slot out of range is not stored, but the events still follow.
  if (reply.mark() >= 0 && reply.mark() < rules::kCheckInSlots) user_->SetCheckInMark(reply.mark());
  graphic_.DispatchEvent(event::TakeCheckInReward{});
  graphic_.DispatchEvent(event::RemindCheckIn{false});
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
}

}  // namespace game
