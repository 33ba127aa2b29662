#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "logic/bounded.h"
#include "logic/mirror.h"
#include "rules/constants.h"

namespace pb {
class CreateLeaderRet;
class QueryUserBaseInfoRet;
}  // namespace pb

namespace game {

namespace event {

struct UserFinishCreateLeader {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::user_finish_create_leader;

  std::string result;
};

}  // namespace event

// What belongs to the player and to no one feature: ids, marks and the day. It also starts the other mirrors,
// fills them after login (user_login.cpp) and drives those that run on time.
// In turn the features read and set what it keeps, so it and many of them call each other.
class User final : public Mirror {
 public:
  // Every mirror but the login, which is made after it.
  struct Features {
    Achievement& achievement;
    Adventure& adventure;
    Arena& arena;
    Bag& bag;
    Bbs& bbs;
    Carnival& carnival;
    CheckIn& check_in;
    DestinyWeapon& destiny_weapon;
    GameConfig& game_config;
    Ladder& ladder;
    Mail& mail;
    Merchant& merchant;
    Mining& mining;
    Notice& notice;
    Payment& payment;
    Quest& quest;
    Resource& resource;
    Reward& reward;
    Social& social;
    Store& store;
    Temple& temple;
    Troop& troop;
    Vip& vip;
  };

  User(Services& services, Features features) : Mirror(services), features_(features) {}

  void Init();
  // Every frame of the world scene.
  void Update(double elapsed_time);
  // Whether it cleared: it does from shortly before midnight until the first call after.
  bool DailyClear();

  // Queues the queries that fill the mirrors. Each poll sends the next, once the last is answered.
  void Query();
  void PollQueryMsg();
  bool IsQuerying() const;

  void CreateLeader(const std::string& name, int template_id);
  bool IsJustCreateLeader() const { return just_create_leader_; }
  void SetJustCreateLeader(bool flag) { just_create_leader_ = flag; }

  void SetUserId(std::string user_id) { user_id_ = std::move(user_id); }
  const std::string& GetUserId() const { return user_id_; }
  const std::string& GetUserIdMark() const { return user_id_mark_; }
  int64_t GetRecruitCost();
  void SetRecruitCost(int64_t cost) { recruit_cost_ = Counted(cost); }
  int GetTenMercenaryDoorTimes() const { return ten_mercenary_door_times_; }
  void SetTenMercenaryDoorTimes(int times) {
    ten_mercenary_door_times_ = Bounded(times, 0, rules::kTenDoorCycle - 1);
  }

  // A bit beyond the set is never set.
  static uint32_t SetBitNum(uint32_t target, int bit, bool flag);
  static int GetBitNum(uint32_t target, int bit);
  bool GetDailyTag(rules::DAILY_TAG tag) const { return GetBitNum(base_info_.daily_num, BitOf(tag)); }
  void SetDailyTag(rules::DAILY_TAG tag, bool flag = true);
  bool GetPermanentMark(rules::PERMANENT_MARK mark) const {
    return GetBitNum(base_info_.permanent_mark, BitOf(mark));
  }
  void SetPermanentMark(rules::PERMANENT_MARK mark, bool flag = true);
  bool GetCheckInMark(int slot) const { return GetBitNum(base_info_.check_in_mark, slot); }
  void SetCheckInMark(int slot, bool flag = true);

  // Prompts the maze that unlocks it, unless told not to.
  bool IsFeatureUnlock(rules::PERMANENT_MARK mark, bool not_show_promt = false) const;
  std::string GetDotName(std::string_view text) const;
  // The code points and a closing 0. Only the lead bytes are read for lengths; nothing for a lead of 248 or
  // more, or for a character that the text's end cuts short.
  static std::optional<std::vector<char32_t>> Utf8to32(std::string_view text);
  // Describes the player to the account SDK, on channels that want it.
  void UpdateUserInfo(bool is_create = false) const;

 private:
  struct BaseInfo {
    uint32_t permanent_mark = 0;
    uint32_t daily_num = 0;
    uint32_t check_in_mark = 0;
  };
  struct QueuedQuery {
    std::string name;
    std::function<void()> send;
  };

  template <class Request>
  void CacheQueryMsg(Request request);
  void OnBaseInfo(const pb::QueryUserBaseInfoRet& reply);
  void OnLeaderCreated(const pb::CreateLeaderRet& reply);
  void OnFinishAllQuery();

  std::string user_id_;
  std::string leader_name_;
  std::string user_id_mark_;
  int ten_mercenary_door_times_ = 0;
  int64_t recruit_cost_ = 0;
  bool just_create_leader_ = false;
  double daily_clear_time_ = 0;
  BaseInfo base_info_;
  std::deque<QueuedQuery> query_queue_;
  std::string waiting_msg_name_;

  Features features_;
};

}  // namespace game
