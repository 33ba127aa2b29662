/*
 * Keeps the player's own record and runs the other features from it. Init resets the record,
 * starts every feature and registers the replies; OnBaseInfo later fills the record from the
 * server and passes parts of it to the troop, arena and ladder. Update moves the timed features on
 * and, when the day turns, has the daily ones clear as well. Daily tags, check-in marks and the
 * recruit price share one clearing time, which DailyClear compares with the clock.
 */
#include "logic/user.h"

#include "logic/achievement.h"
#include "logic/adventure.h"
#include "logic/arena.h"
#include "logic/bag.h"
#include "logic/bbs.h"
#include "logic/bounded.h"
#include "logic/carnival.h"
#include "logic/check_in.h"
#include "logic/destiny_weapon.h"
#include "logic/game_config.h"
#include "logic/ladder.h"
#include "logic/mail.h"
#include "logic/merchant.h"
#include "logic/mining.h"
#include "logic/notice.h"
#include "logic/payment.h"
#include "logic/quest.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "logic/social.h"
#include "logic/store.h"
#include "logic/temple.h"
#include "logic/troop.h"
#include "logic/vip.h"
#include "protocol/user.pb.h"
#include "rules/config_manager.h"
#include "rules/table_texts.h"
#include "util/network.h"

namespace game {
namespace {

// Numbers the days by the zone offset, so that the number changes at midnight of that zone and not
// of UTC. The cast drops the fraction of a second.
int64_t DayOf(double instant) { return (static_cast<int64_t>(instant) + Time::kZoneOffset) / Time::kSecondsPerDay; }
int64_t FirstRecruitCost() { return RECRUIT_COST(rules::RECRUIT_TYPE_NAME::recruiting_door).amount; }

}  // namespace

// user_id_ is left as it is, since it is set from outside. The recruit cost and the clearing time
// are left too, and come with the base record.
void User::Init() {
  base_info_ = {};
  waiting_msg_name_.clear();
  just_create_leader_ = false;
  leader_name_.clear();
  user_id_mark_.clear();
  ten_mercenary_door_times_ = 0;

  // Each feature takes its place in this list when it joins.
  features_.troop.Init();
  features_.adventure.Init();
  features_.mining.Init();
  features_.resource.Init();
  features_.reward.Init();
  features_.destiny_weapon.Init();
  features_.bag.Init();
  features_.merchant.Init();
  features_.temple.Init();
  features_.arena.Init();
  features_.store.Init();
  features_.ladder.Init();
  features_.payment.Init();
  features_.mail.Init();
  features_.check_in.Init();
  features_.notice.Init();
  services_.http_client.Init();
  features_.social.Init();
  features_.bbs.Init();
  features_.achievement.Init();
  features_.carnival.Init();
  features_.vip.Init();
  features_.game_config.Init();
  features_.quest.Init();

  network_.RegisterEvent([this](const pb::QueryUserBaseInfoRet& reply) { OnBaseInfo(reply); });
  network_.RegisterEvent([this](const pb::CreateLeaderRet& reply) { OnLeaderCreated(reply); });
  network_.RegisterEvent([this](const pb::FinishAllQueryRet&) { OnFinishAllQuery(); });
}

void User::Update(double elapsed_time) {
  features_.adventure.Update(elapsed_time);
  features_.mining.Update(elapsed_time);
  features_.payment.Update(elapsed_time);
  features_.quest.Update(elapsed_time);
  // The features below clear in the same frames as the player's record, so their DailyClear has to
  // bear being called in many frames running before midnight.
  if (!DailyClear()) return;
  features_.check_in.DailyClear();
  features_.temple.DailyClear();
  features_.social.DailyClear();
  features_.carnival.DailyClear();
}

bool User::DailyClear() {
  if (DayOf(daily_clear_time_) == DayOf(time_.Now() + rules::GUARD_TIME)) return false;
  // Stores the time without the guard. Shortly before midnight that is still the old day, so the
  // next call clears again; after midnight it is the new day, and the clearing stops.
  daily_clear_time_ = time_.Now();
  base_info_.daily_num = base_info_.check_in_mark = 0;
  recruit_cost_ = FirstRecruitCost();
  return true;
}

void User::OnBaseInfo(const pb::QueryUserBaseInfoRet& reply) {
  base_info_ = {reply.permanent_mark(), reply.daily_num(), reply.check_in_mark()};
  // A reply without a price means the first price of the day, as after a clear.
  SetRecruitCost(reply.has_recruit_cost() ? reply.recruit_cost() : FirstRecruitCost());
  leader_name_ = reply.leader_name();
  user_id_mark_ = reply.user_id_mark();
  SetTenMercenaryDoorTimes(reply.ten_mercenary_door());
  features_.troop.SetLeaderName(leader_name_, reply.leader_bp());
  features_.arena.SetRefreshTime(reply.arena_refresh_time());
  features_.ladder.SetCurrentRank(reply.cur_rank());
  daily_clear_time_ = time_.Now();
  // The time was set just above, so this clears only when the record arrives within the guard time
  // before midnight. The daily values just read are then dropped as the old day's.
  DailyClear();
}

// Clears first, so that a caller after the turn of the day doesn't get yesterday's price.
int64_t User::GetRecruitCost() {
  DailyClear();
  return recruit_cost_;
}

// Returns the changed word and leaves the caller's alone: 4 with bit 1 set gives 6, and 6 with bit
// 2 cleared gives 2. A bit outside 0 to 31 has an empty mask, so the word comes back unchanged;
// shifting by such a number would be undefined.
uint32_t User::SetBitNum(uint32_t target, int bit, bool flag) {
  const uint32_t mask = bit >= 0 && bit < 32 ? 1U << bit : 0;
  return flag ? target | mask : target & ~mask;
}

// Builds the mask through SetBitNum, so a bit outside the range reads as 0.
int User::GetBitNum(uint32_t target, int bit) { return (target & SetBitNum(0, bit, true)) != 0; }

// Changes the local word only and sends nothing; the next base record replaces it.
void User::SetDailyTag(rules::DAILY_TAG tag, bool flag) {
  base_info_.daily_num = SetBitNum(base_info_.daily_num, BitOf(tag), flag);
}

void User::SetPermanentMark(rules::PERMANENT_MARK mark, bool flag) {
  base_info_.permanent_mark = SetBitNum(base_info_.permanent_mark, BitOf(mark), flag);
}

void User::SetCheckInMark(int slot, bool flag) {
  base_info_.check_in_mark = SetBitNum(base_info_.check_in_mark, slot, flag);
}

bool User::IsFeatureUnlock(rules::PERMANENT_MARK mark, bool not_show_promt) const {
  if (GetPermanentMark(mark)) return true;
  // A mark that no maze opens gives false without a prompt.
  if (const auto maze = OPEN_PERMANENT_MARK_MAZE(mark); maze && !not_show_promt)
    Prompt("feature_unlock", {tables().adventure_maze_config.At(*maze).name});
  return false;
}

std::string User::GetDotName(std::string_view text) const { return rules::GetDotName(tables(), text); }

void User::UpdateUserInfo(bool is_create) const {
  if (!services_.platform_manager.GetChannelInfo().update_user_info) return;
  const Mercenary& leader = features_.troop.GetLeader();
  const Configuration& settings = services_.configuration;
  services_.platform_manager.SetUserInfo(
      Format("roleId=%s&roleName=%s&roleLevel=%s&zoneId=%s&zoneName=%s&isCreate=%s&balance=%d",
             {user_id_, leader_name_, leader ? leader->wakeup : 1, settings.GetServerId(), settings.GetServerName(),
              std::string(is_create ? "true" : "false"),
              features_.resource.GetResourceNum(rules::RESOURCE_TYPE::blood_diamond)}));
}

}  // namespace game
