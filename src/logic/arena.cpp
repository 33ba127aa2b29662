/*
 * Keeps the arena's rivals, wins and medal shop in step with the server. The player's calls check
 * what is already known and send a request; the handlers registered in Init store the replies and
 * open the screens. A won duel is counted before its replay is shown, while the result and any
 * prize wait for the replay to end. Rivals and offers stay in state_, so opening either screen
 * again can do without a query.
 */
#include "logic/arena.h"

#include <algorithm>

#include "logic/achievement.h"
#include "logic/battle_room_event.h"
#include "logic/resource.h"
#include "logic/reward.h"
#include "protocol/duels.pb.h"
#include "util/network.h"

namespace game {
namespace {

// What a refused refresh of the rivals tells the player.
constexpr Refusal kRefreshRefusals[] = {
    {"failure", "ladder_refresh_failure"},
};

// What a refused challenge tells the player.
constexpr Refusal kDuelRefusals[] = {
    {"not_enough_count", "ladder_not_enough_count"},
    {"rival_info_missing", "ladder_rival_out_of_date"},
    {"already_challenge_rival", "ladder_rival_already_chanllenge"},
};

}  // namespace

using rules::ACHIEVEMENT_TYPE;
using rules::RESOURCE_TYPE;

void Arena::Init() {
  state_ = {};
  network_.RegisterEvent([this](const pb::QueryArenaRivalRet& reply) { OnRivals(reply); });
  network_.RegisterEvent([this](const pb::ChallengeArenaRivalRet& reply) { OnDuel(reply); });
  network_.RegisterEvent([this](const pb::QueryMedalExchangeConfigRet& reply) { OnExchangeConfig(reply); });
  network_.RegisterEvent([this](const pb::RefreshArenaRivalRet& reply) {
    if (reply.result() == "success") graphic_.DispatchEvent(event::ArenaRefreshRival{});
    PromptFor(reply.result(), kRefreshRefusals);
    // This word is not among kRefreshRefusals, so it gets its own prompt about the missing
    // resource.
    if (reply.result() == "not_enough_blood_diamond")
      resource_.ShowLackResourcePrompt(RESOURCE_TYPE::blood_diamond);
  });
  network_.RegisterEvent([this](const pb::MedalExchangeRet& reply) {
    if (reply.result() == "success") graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
  });
}

void Arena::Query() {
  // is_first_query turns true when the first rivals arrive, despite its name. Until then, and
  // again once refresh_time has passed, the scene has to wait for OnRivals to open it; otherwise
  // it opens at once with the rivals held.
  if (!state_.is_first_query || time_.Now() > static_cast<double>(refresh_time()))
    return network_.Send(pb::QueryArenaRival{});
  graphic_.DispatchEvent(event::ShowWorldSubScene{screen::ArenaSubScene{}});
}

void Arena::OnRivals(const pb::QueryArenaRivalRet& reply) {
  state_.is_first_query = true;
  state_.rival_list.Store(services_, *user_, reply.rival());
  state_.challenge_num = Counted(reply.challenge_num());
  state_.win_num = Bounded(reply.win_num(), 0, rules::kArenaRivals);
  state_.refresh_time = reply.refresh_time();
  state_.prize_status = reply.prize_status();
  graphic_.DispatchEvent(event::ShowWorldSubScene{screen::ArenaSubScene{}});
}

void Arena::ChallengeRival(int rival_pos) {
  if (challenge_num() <= 0) return Prompt("ladder_not_enough_count");
  const RivalInfo* rival = GetSingleRivalInfo(rival_pos);
  // Positions above kArenaRivals are refused even if the list holds one.
  if (rival == nullptr || rival_pos > rules::kArenaRivals) return Prompt("ladder_rival_out_of_date");
  if (rival->state) return Prompt("ladder_rival_already_chanllenge");
  pb::ChallengeArenaRival request;
  request.set_rival_pos(rival_pos);
  network_.Send(request);
}

void Arena::OnDuel(const pb::ChallengeArenaRivalRet& reply) {
  if (PromptFor(reply.result(), kDuelRefusals)) return;
  state_.challenge_rival_pos = reply.rival_pos();
  // The server's count replaces ours after a defeat as well as a win; nothing is subtracted here.
  state_.challenge_num = Counted(reply.challenge_num());
  const bool won = reply.result() == "success";
  // Must come before has_prize is worked out, since that looks for the new number of wins among
  // the prize steps.
  if (won) CountWin(reply);

  const event::ArenaChallengeResult result{reply.result()};
  // Without a record there is no replay to wait for, so the result goes out now.
  if (reply.battle_record().empty()) return graphic_.DispatchEvent(result);
  const bool has_prize = won && std::ranges::count(rules::kArenaPrizeWins, win_num()) > 0;
  graphic_.DispatchEvent(event::ShowBattleRoom::Of(
      rules::BATTLE_TYPE::vs_arena_player, reply.rival_pos(), reply, won, [this, result, has_prize] {
        graphic_.DispatchEvent(result);
        if (has_prize) graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
      }));
}

void Arena::CountWin(const pb::ChallengeArenaRivalRet& reply) {
  state_.rival_list.MarkBeaten(reply.rival_pos());
  // When the reply brings no count, the win is added here: 3 becomes 4. Either way the number
  // stays between 0 and kArenaRivals.
  state_.win_num = Bounded(reply.has_win_num() ? reply.win_num() : win_num() + 1, 0, rules::kArenaRivals);
  // These are exact matches, so the milestones are counted as the total lands on 1 or 4, while
  // arena_win below grows with every win.
  if (win_num() == 1) achievement_.UpdateStatisticValue(ACHIEVEMENT_TYPE::arena_win1, 1);
  if (win_num() == 4) {
    achievement_.UpdateStatisticValue(ACHIEVEMENT_TYPE::arena_win4, 1);
    services_.platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_4WINS);
  }
  achievement_.UpdateStatisticValue(ACHIEVEMENT_TYPE::arena_win, 1);
}

void Arena::RefreshRival() {
  // This only checks that the diamonds are there; they are not deducted here.
  if (resource_.CheckResourceNum(RESOURCE_TYPE::blood_diamond, rules::ARENA_REFRESH_COST_BLOOD_DIAMOND, true))
    network_.Send(pb::RefreshArenaRival{});
}

void Arena::QueryExchangeConfig() {
  if (!state_.has_query_exchange_config) return network_.Send(pb::QueryMedalExchangeConfig{});
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::ExchangeRewardMsgbox{}});
}

void Arena::OnExchangeConfig(const pb::QueryMedalExchangeConfigRet& reply) {
  // Must be set before the call at the end, which would otherwise send the query again after every
  // reply instead of opening the shop.
  state_.has_query_exchange_config = true;
  state_.medal_exchange_config.clear();
  for (const pb::MedalExchangeConfig& entry : reply.config_list()) {
    const auto type =
        rules::FromNumber<rules::REWARD_TYPE>(entry.reward_info().empty() ? 0 : entry.reward_info(0).reward_type());
    // An unknown reward type drops this offer alone; the ones after it are still read.
    if (!type) {
      Log("unknown medal prize " + std::to_string(entry.id()));
      continue;
    }
    MedalPrizeInfo prize{.ID = entry.id(),
                         .reward_type = *type,
                         .param1 = entry.reward_info(0).param1(),
                         .param2 = entry.reward_info(0).param2(),
                         .need_count1 = entry.need_count1(),
                         .need_resource2 = entry.need_resource2(),
                         .need_count2 = entry.need_count2()};
    if (const auto first = rules::FromNumber<RESOURCE_TYPE>(entry.need_resource1()))
      prize.price.push_back({*first, entry.need_count1()});
    // A number that names no resource adds no entry, so an offer without a second cost leaves
    // CheckPrice just the first to test.
    if (const auto second = rules::FromNumber<RESOURCE_TYPE>(entry.need_resource2()))
      prize.price.push_back({*second, entry.need_count2()});
    state_.medal_exchange_config[entry.id()] = std::move(prize);
  }
  QueryExchangeConfig();
}

void Arena::MedalPrize(int exchange_prize_id) {
  // Until the offers have come the map is empty, and a request ends here without a prompt.
  if (!medal_exchange_config().contains(exchange_prize_id)) return;
  if (!resource_.CheckPrice(medal_exchange_config().at(exchange_prize_id).price, true)) return;
  pb::MedalExchange request;
  request.set_prize_id(exchange_prize_id);
  network_.Send(request);
}

}  // namespace game
