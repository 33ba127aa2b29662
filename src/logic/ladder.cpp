/*
 * Mirrors the ladder from the server's replies and pushes, and sends the player's queries and
 * challenges. Each handler stores what it received before it dispatches an event, so a screen that
 * opens on the event reads the new state through the getters.
 */
#include "logic/ladder.h"

#include "logic/battle_room_event.h"
#include "protocol/duels.pb.h"
#include "util/network.h"

namespace game {
namespace {

// What a refused challenge tells the player.
constexpr Refusal kDuelRefusals[] = {
    {"give_reward", "ladder_is_giving_reward"},
};

}  // namespace

void Ladder::Init() {
  state_ = {};
  network_.RegisterEvent([this](const pb::QueryLadderInfoRet& reply) { OnInfo(reply); });
  network_.RegisterEvent([this](const pb::ChallengeLadderRet& reply) { OnDuel(reply); });
  network_.RegisterEvent([this](const pb::UpdateLadderRivalRet& push) { OnRivals(push); });
  network_.RegisterEvent([this](const pb::LadderTopTenRet& reply) {
    state_.top_ten_rival_list.Store(services_, *user_, reply.rival());
    graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::LadderTopTenMsgbox{}});
  });
}

void Ladder::Query() { network_.Send(pb::QueryLadderInfo{}); }

void Ladder::TopTenQuery() { network_.Send(pb::LadderTopTen{}); }

// A reply without rivals changes nothing and does not open the ladder.
void Ladder::OnInfo(const pb::QueryLadderInfoRet& reply) {
  if (reply.rival().empty()) return;
  state_.rival_list.Store(services_, *user_, reply.rival());
  state_.challenge_num = Counted(reply.challenge_num());
  state_.challenge_cd = reply.challenge_cd();
  SetCurrentRank(reply.cur_rank());
  graphic_.DispatchEvent(event::ShowWorldSubScene{screen::LadderSubScene{}});
}

// The wait is checked before the remaining count, and the count before the rival. The request
// names the rival by rank, not by place in the list, so a rival without a rank cannot be
// challenged.
void Ladder::ChallengeRival(int pos) {
  if (time_.Now() < static_cast<double>(challenge_cd())) return Prompt("ladder_chanllenge_time_limit");
  if (challenge_num() <= 0) return Prompt("ladder_not_enough_count");
  const RivalInfo* rival = GetSingleRivalInfo(pos);
  if (rival == nullptr || !rival->rank) return Prompt("ladder_rival_out_of_date");
  pb::ChallengeLadder request;
  request.set_rank(*rival->rank);
  network_.Send(request);
}

// Only a success that carries a battle record is taken; any other reply leaves the count and the
// wait as they were.
void Ladder::OnDuel(const pb::ChallengeLadderRet& reply) {
  if (PromptFor(reply.result(), kDuelRefusals) || reply.result() != "success" || reply.battle_record().empty())
    return;
  state_.is_winner = reply.is_winner();
  state_.challenging_rival_info = ReadRival(services_, *user_, reply.rival_info());
  state_.challenge_num = Counted(reply.challenge_num());
  state_.challenge_cd = reply.challenge_cd();
  // The callback holds its own copy of the result, so a later duel's reply cannot change what it
  // reports.
  graphic_.DispatchEvent(event::ShowBattleRoom::Of(
      rules::BATTLE_TYPE::vs_ladder_player, 1, reply, is_winner(),
      [this, won = is_winner()] { graphic_.DispatchEvent(event::LadderUpdateRival{won}); }));
}

// The list and the rank are taken whatever the result says. Only "out_of_date" prompts and sends
// the event from here, without a winner; after a duel the event comes from the callback in
// `OnDuel`.
void Ladder::OnRivals(const pb::UpdateLadderRivalRet& push) {
  state_.rival_list.Store(services_, *user_, push.rival());
  SetCurrentRank(push.cur_rank());
  if (push.result() != "out_of_date") return;
  Prompt("ladder_rival_out_of_date");
  graphic_.DispatchEvent(event::LadderUpdateRival{});
}

}  // namespace game
