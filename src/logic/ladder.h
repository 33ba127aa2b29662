#pragma once

#include "logic/bounded.h"
#include "logic/mirror.h"
#include "logic/rivals.h"

namespace pb {
class ChallengeLadderRet;
class QueryLadderInfoRet;
class UpdateLadderRivalRet;
}  // namespace pb

namespace game::event {

struct LadderUpdateRival {
  static constexpr EVENT_TYPE kType = EVENT_TYPE::ladder_update_rival;

  // Nothing when the list was only out of date.
  std::optional<bool> is_winner;
};

}  // namespace game::event

namespace game::screen {

struct LadderSubScene {
  static constexpr std::string_view kName = "ladder_sub_scene";
};

struct LadderTopTenMsgbox {
  static constexpr std::string_view kName = "ladder_top_ten_msgbox";
};

}  // namespace game::screen

namespace game {

// The player's place on the ladder, the ten rivals near it, and the ten at its top.
// The user starts it and sets the player's place, and names the computer rivals: they call each other.
class Ladder final : public Mirror {
 public:
  Ladder(Services& services, Later<User> user) : Mirror(services), user_(user) {}

  void Init();
  void SetCurrentRank(int rank) { state_.cur_rank = Counted(rank); }

  // The replies open the ladder and its top ten.
  void Query();
  void TopTenQuery();
  void ChallengeRival(int pos);

  // 0 without a rank.
  int GetCurRank() const { return state_.cur_rank; }
  int GetCurrentRank() const { return GetCurRank(); }
  const RivalList& GetRivalList() const { return state_.rival_list; }
  const RivalInfo* GetSingleRivalInfo(int pos) const { return state_.rival_list.Find(pos); }
  const RivalInfo* GetTopTenPlayerInfo(int pos) const { return state_.top_ten_rival_list.Find(pos); }
  const std::optional<RivalInfo>& GetChallengingRivalInfo() const { return state_.challenging_rival_info; }
  int challenge_num() const { return state_.challenge_num; }
  // The time before which no challenge may start.
  int64_t challenge_cd() const { return state_.challenge_cd; }
  bool is_winner() const { return state_.is_winner; }

 private:
  struct State {
    RivalList rival_list;
    RivalList top_ten_rival_list;
    int cur_rank = 0;
    int challenge_num = 0;
    int64_t challenge_cd = 0;
    std::optional<RivalInfo> challenging_rival_info;
    bool is_winner = false;
  };

  void OnInfo(const pb::QueryLadderInfoRet& reply);
  void OnDuel(const pb::ChallengeLadderRet& reply);
  void OnRivals(const pb::UpdateLadderRivalRet& push);

  State state_;

  Later<User> user_;
};

}  // namespace game
