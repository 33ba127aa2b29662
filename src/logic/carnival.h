#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logic/mirror.h"
#include "protocol/carnival.pb.h"
#include "rules/constants.h"

namespace game {
namespace event {

struct RemindCarnival {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::remind_carnival;

  int position = 0;
  bool mark = false;
};

struct UpdateSubCarnivalRewardStatus {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::update_sub_carnival_reward_status;
};

}  // namespace event

// The campaigns that the server runs, the player's progress on each, and their event tokens. Tab
// positions and steps count from 1.
// The user starts it and clears its day, and keeps the first payment's gift among its marks: they call each other.
// It listens to the achievements, so that a campaign's marks follow each statistic that they count.
class Carnival final : public Mirror {
 public:
  struct ValueAndStatus {
    int64_t value = 0;
    // How many claims are still open.
    int status = 0;

    bool operator==(const ValueAndStatus&) const = default;
  };
  // Asks `GetSpecialCarnival` for the open recruit window.
  static constexpr struct MagicDoor {
  } magic_door{};

  Carnival(Services& services, Achievement& achievement, Bag& bag, Ladder& ladder, Troop& troop, Later<User> user);

  void Init();
  // A new day changes nothing here: the server counts the campaigns' days itself.
  void DailyClear() {}

  int GetCarnivalNum() const { return static_cast<int>(listed_.size()); }
  const std::vector<pb::CarnivalConfig>& GetConfigList() const { return listed_; }
  // Whether each tab has something to claim, in the order of `GetConfigList`.
  const std::vector<bool>& GetRewardList() const { return marks_; }
  bool GetNewReward(int position) const {
    return position >= 1 && position <= GetCarnivalNum() && marks_[position - 1];
  }
  bool GetEntireRewardMark() const { return entire_mark_; }
  // For a collection, `step` picks the collected thing: the value is how many of it are held, and the
  // status how many whole sets.
  ValueAndStatus GetCurValueAndRewardStatus(const pb::CarnivalConfig& campaign, int step) const;

  int64_t GetTokenNum(int token_id) const;
  int64_t GetTokenNum(std::string_view token_id) const;
  bool GetFriendShipDouble() const { return friendship_double_; }
  // The first window that is open now, whose price becomes the door's cost; or null.
  const pb::MagicRecruit* GetSpecialCarnival(MagicDoor);
  // The hidden campaign of that kind while it runs, or null.
  const pb::CarnivalConfig* GetSpecialCarnival(rules::CARNIVAL_TYPE kind) const;

  void TakeReward(const pb::CarnivalConfig& campaign, int step);
  void TakeRewardByCdkey(const std::string& text);

 private:
  // In `listed_`, from 0.
  std::optional<size_t> IndexOf(const std::string& key) const;
  bool HasClaim(const pb::CarnivalConfig& campaign) const;
  void RecomputeMark(const std::string& key, bool notify);
  // The server tells a statistic's campaigns of a change before the reply that changes the statistic here (the
  // reply comes last in its batch), so the mark that the push set would read the old figure until the next word
  // on the campaign; so each statistic that the achievement mirror counts is followed here.
  void OnStatisticChanged(rules::ACHIEVEMENT_TYPE type);

  void OnConfig(const pb::QueryCarnivalConfigRet& reply);
  void OnUpdate(const pb::CarnivalUpdate& update);
  void OnRewardTaken(const pb::TakeCarnivalRewardRet& reply);
  void OnCdkey(const pb::TakeRewardByCdkeyRet& reply);

  std::vector<pb::CarnivalConfig> listed_;
  std::vector<bool> marks_;
  bool entire_mark_ = false;
  std::map<std::string, pb::CarnivalInfo> progress_;
  // By kind.
  std::map<int, pb::CarnivalConfig> hidden_;
  std::vector<pb::MagicRecruit> windows_;
  bool friendship_double_ = false;
  std::map<int, int64_t> token_list_;

  Achievement& achievement_;
  Bag& bag_;
  Ladder& ladder_;
  Troop& troop_;
  Later<User> user_;
};

}  // namespace game
