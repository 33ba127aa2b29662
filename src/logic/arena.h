#pragma once

#include "logic/bounded.h"
#include "logic/mirror.h"
#include "logic/rivals.h"
#include "rules/constants.h"

namespace pb {
class ChallengeArenaRivalRet;
class QueryArenaRivalRet;
class QueryMedalExchangeConfigRet;
}  // namespace pb

namespace game::event {

struct ArenaChallengeResult {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::arena_challenge_result;

  // "success" for a win.
  std::string result;
};

struct ArenaRefreshRival {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::arena_refresh_rival;
};

}  // namespace game::event

namespace game::screen {

struct ArenaSubScene {
  static constexpr std::string_view kName = "arena_sub_scene";
};

struct ExchangeRewardMsgbox {
  static constexpr std::string_view kName = "exchange_reward_msgbox";
};

}  // namespace game::screen

namespace game {

// One offer of the medal shop.
struct MedalPrizeInfo {
  int ID = 0;
  rules::REWARD_TYPE reward_type = rules::REWARD_TYPE::resource;
  int64_t param1 = 0;
  int64_t param2 = 0;
  // The medals, and then what else it takes.
  rules::Price price;
  // As the row gives them.
  int64_t need_count1 = 0;
  int need_resource2 = 0;
  int64_t need_count2 = 0;
};

// The arena: a round of nine rivals that the server renews on a timer, the wins against them, and the shop in
// which their medals are spent.
// The user starts it and sets when its rivals renew, and names the computer rivals: they call each other.
class Arena final : public Mirror {
 public:
  Arena(Services& services, Achievement& achievement, Resource& resource, Later<User> user)
      : Mirror(services), achievement_(achievement), resource_(resource), user_(user) {}

  void Init();
  void SetRefreshTime(int64_t refresh_time) { state_.refresh_time = refresh_time; }
  void AddChallengeNum(int add_num) { state_.challenge_num = Counted(state_.challenge_num + Counted(add_num)); }

  // These open the arena and the shop, after asking the server if they must.
  void Query();
  void QueryExchangeConfig();

  void ChallengeRival(int rival_pos);
  void RefreshRival();
  void MedalPrize(int exchange_prize_id);

  const RivalList& GetRivalList() const { return state_.rival_list; }
  const RivalInfo* GetSingleRivalInfo(int rival_pos) const { return state_.rival_list.Find(rival_pos); }
  const std::map<int, MedalPrizeInfo>& medal_exchange_config() const { return state_.medal_exchange_config; }
  int challenge_num() const { return state_.challenge_num; }
  int win_num() const { return state_.win_num; }
  int64_t refresh_time() const { return state_.refresh_time; }
  int prize_status() const { return state_.prize_status; }
  int challenge_rival_pos() const { return state_.challenge_rival_pos; }

 private:
  struct State {
    RivalList rival_list;
    std::map<int, MedalPrizeInfo> medal_exchange_config;
    int challenge_num = 0;
    int win_num = 0;
    int64_t refresh_time = 0;
    int prize_status = 0;
    int challenge_rival_pos = 0;
    bool is_first_query = false;
    bool has_query_exchange_config = false;
  };

  void OnRivals(const pb::QueryArenaRivalRet& reply);
  void OnDuel(const pb::ChallengeArenaRivalRet& reply);
  void CountWin(const pb::ChallengeArenaRivalRet& reply);
  void OnExchangeConfig(const pb::QueryMedalExchangeConfigRet& reply);

  State state_;

  Achievement& achievement_;
  Resource& resource_;
  Later<User> user_;
};

}  // namespace game
