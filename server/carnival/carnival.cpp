/*
 * Answers which campaigns to show, how far the player has come on each, and claims for their
 * rewards. Progress is worked out anew from statistics, tokens, items and marks, while
 * state::Carnival keeps the claims, the season's baselines and the progress last told to the
 * client. A claim is tested with the same ValueOf that progress reports. TurnSeason has to run
 * before a request, since claims and baselines belong to a season, and TellCarnivalProgress after
 * it, to push what the request changed.
 */
#include "server/carnival/carnival.h"

#include <fmt/core.h>

#include "server/bag.h"
#include "server/carnival/season.h"
#include "server/carnival/tokens.h"
#include "server/marks.h"
#include "server/rewards.h"
#include "server/statistics.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::CARNIVAL_TYPE;
using rules::REWARD_TYPE;
using Config = pb::CarnivalConfig;

// This claim is kept as a permanent mark, so the turn of a season does not reopen it.
constexpr auto kGiftTaken = rules::PERMANENT_MARK::first_payment_reward;

// What a claim takes from the player. Steps count from 0 in this file, and from 1 on the wire.
std::vector<pb::RewardInfo> CostsOf(const Config& config, int step) {
  // Costs listed for the step itself come first. A collection without them falls back to
  // collect_id, with amounts from the first collect_step whatever the step.
  if (step < config.collect_items_size())
    return {config.collect_items(step).reward_info().begin(), config.collect_items(step).reward_info().end()};
  std::vector<pb::RewardInfo> costs;
  if (KindOf(config) != CARNIVAL_TYPE::collect_item) return costs;
  const REWARD_TYPE type =
      config.need_type() == NumberOf(REWARD_TYPE::carnival_token) ? REWARD_TYPE::carnival_token : REWARD_TYPE::item;
  // Paired by index: the piece collect_id(1) is needed step_info(1) times, so step_info must be at
  // least as long as collect_id.
  for (int i = 0; i < config.collect_id_size(); ++i)
    costs.push_back(MakeReward(type, config.collect_id(i), config.collect_step(0).step_info(i)));
  return costs;
}

// The reward type decides what param1 means: a token, an item or, for all other types, a resource.
int64_t Held(Context& context, const pb::RewardInfo& goods) {
  switch (static_cast<REWARD_TYPE>(goods.reward_type())) {
    case REWARD_TYPE::carnival_token: return TokensHeld(context, goods.param1());
    case REWARD_TYPE::item: return ItemCount(context, goods.param1());
    default: return Balance(context, static_cast<rules::RESOURCE_TYPE>(goods.param1()));
  }
}

void Take(Context& context, const pb::RewardInfo& goods) {
  switch (static_cast<REWARD_TYPE>(goods.reward_type())) {
    // AddTokens takes a signed count, hence the minus; RemoveItems takes a positive one.
    case REWARD_TYPE::carnival_token: return AddTokens(context, goods.param1(), -goods.param2());
    case REWARD_TYPE::item: return RemoveItems(context, goods.param1(), goods.param2());
    default:
      Spend(context, rules::REWARD_SOURCE::carnival,
            {{static_cast<rules::RESOURCE_TYPE>(goods.param1()), goods.param2()}}, "cant_meet_condition");
  }
}

int64_t Total(Context& context, int statistic) {
  return static_cast<int64_t>(Statistic(context, static_cast<rules::ACHIEVEMENT_TYPE>(statistic)));
}

// With a total of 130 and a baseline of 100 this is 30. A statistic without a baseline counts in
// full, as in a player's first season, when TurnSeason sets none.
int64_t ThisSeason(Context& context, int statistic) {
  const auto& baselines = context.Get<state::Carnival>().baselines();
  return Total(context, statistic) - (baselines.contains(statistic) ? baselines.at(statistic) : 0);
}

// A step with costs is worth 1 when every cost is held and 0 otherwise, so two pieces out of three
// still give 0. Other kinds give a count to compare with the step's threshold.
int64_t ValueOf(Context& context, const Config& config, int step) {
  if (const std::vector<pb::RewardInfo> costs = CostsOf(config, step); !costs.empty())
    return std::ranges::all_of(costs, [&](const auto& cost) { return Held(context, cost) >= cost.param2(); });
  switch (KindOf(config)) {
    case CARNIVAL_TYPE::tmp_achievement:
      return config.collect_id().empty() ? ThisSeason(context, config.need_type())
                                         : TokensHeld(context, config.collect_id(0));
    case CARNIVAL_TYPE::achievement_value: return Total(context, config.need_type());
    case CARNIVAL_TYPE::multi_achievement: return ThisSeason(context, config.step_type(step));
    case CARNIVAL_TYPE::single_payment:
      // NotePackBought keeps each size once, so this is either the step's own threshold or 0: with
      // packs 6 and 30, a step of 30 gives 30 and a step of 50 gives 0.
      return std::ranges::count(context.Get<state::Carnival>().packs(), config.step(step)) * config.step(step);
    case CARNIVAL_TYPE::first_payment: return Statistic(context, rules::ACHIEVEMENT_TYPE::all_payment) > 0;
    default: return 0;
  }
}

// Step 0 of a campaign with key 12 becomes "12/1". The names are stored, so another format would
// make rewards already taken claimable again.
std::string ClaimName(const Config& config, int step) { return fmt::format("{}/{}", config.key(), step + 1); }

bool IsClaimed(Context& context, const Config& config, int step) {
  if (KindOf(config) == CARNIVAL_TYPE::first_payment) return HasMark(context, kGiftTaken);
  const auto& carnival = context.Get<state::Carnival>();
  const std::string name = ClaimName(config, step);
  // TurnSeason empties claimed but leaves claimed_ever, so both lists have to be searched.
  return std::ranges::count(carnival.claimed(), name) + std::ranges::count(carnival.claimed_ever(), name) > 0;
}

// Empty for what has nothing to claim. That includes a collection short of a piece, since the client
// marks a collection's tab whenever it is told of one.
pb::CarnivalInfo ProgressOn(Context& context, const Config& config) {
  pb::CarnivalInfo info;
  if (config.reward_list().empty() || KindOf(config) == CARNIVAL_TYPE::ladder) return info;
  if (KindOf(config) == CARNIVAL_TYPE::collect_item && ValueOf(context, config, 0) == 0) return info;
  const bool by_step =
      KindOf(config) == CARNIVAL_TYPE::multi_achievement || KindOf(config) == CARNIVAL_TYPE::single_payment;
  info.set_key(config.key());
  // One value serves all steps of most kinds. Where each step has its own statistic or pack, the
  // values go out step by step below.
  if (!by_step) info.set_cur_value(ValueOf(context, config, 0));
  for (int step = 0; step < config.reward_list_size(); ++step) {
    // 1 means not yet taken, even if the step's threshold is still out of reach.
    info.add_step_reward(IsClaimed(context, config, step) ? 0 : 1);
    if (by_step) info.add_cur_value_multi(ValueOf(context, config, step));
  }
  return info;
}

void QueryCarnivalConfig(Context& context, const pb::QueryCarnivalConfig& /*request*/,
                         pb::QueryCarnivalConfigRet& reply) {
  for (const Campaign& campaign : Campaigns(context)) {
    // The client takes a hidden campaign to be running, whatever its window.
    if (!campaign.config().has_pos() && !IsFriendshipDoubled(context)) continue;
    // The temple's lesson taps the recruit screen where it has no magic door.
    if (KindOf(campaign.config()) == CARNIVAL_TYPE::magic_recruit &&
        !HasMark(context, rules::PERMANENT_MARK::temple))
      continue;
    *reply.add_config() = Dated(context, campaign);
  }
}

void QueryCarnivalInfo(Context& context, const pb::QueryCarnivalInfo& /*request*/,
                       pb::QueryCarnivalInfoRet& reply) {
  auto& told = *context.Edit<state::Carnival>().mutable_told();
  for (const Campaign& campaign : Campaigns(context)) {
    // Empty records are noted too, so told is filled once the client has asked, and
    // TellCarnivalProgress relies on that.
    const pb::CarnivalInfo& info = told[campaign.config().key()] = ProgressOn(context, campaign.config());
    if (info.has_key()) *reply.add_carnival_info() = info;
  }
}

void TakeCarnivalReward(Context& context, const pb::TakeCarnivalReward& request, pb::TakeCarnivalRewardRet& reply) {
  // Campaigns returns a reference to the loaded data, so the iterators from these separate calls
  // belong to one list.
  const auto campaign = std::ranges::find(Campaigns(context), request.key(),
                                          [](const Campaign& each) { return each.config().key(); });
  Require(campaign != Campaigns(context).end(), "not_in_carnival");
  const Config& config = campaign->config();
  // The step comes from the client and is checked before it is used as an index into reward_list.
  Require(
      request.step() >= 1 && request.step() <= config.reward_list_size() && KindOf(config) != CARNIVAL_TYPE::ladder,
      "failure");
  const int step = request.step() - 1;
  Require(!IsClaimed(context, config, step), "already_taken");
  // Without thresholds a value of 1 is enough, which fits the 0 or 1 of collections and of the
  // first payment.
  Require(ValueOf(context, config, step) >= (config.step().empty() ? 1 : config.step(step)), "cant_meet_condition");

  // Costs go first, so that GrantIfRoom sees the bag without the items handed in.
  for (const pb::RewardInfo& cost : CostsOf(config, step)) Take(context, cost);
  const auto& rewards = config.reward_list(step).reward_info();
  GrantIfRoom(context, rules::REWARD_SOURCE::carnival, {rewards.begin(), rewards.end()});
  switch (KindOf(config)) {
    // No claim is noted, so a collection can be exchanged again for as long as the pieces last.
    case CARNIVAL_TYPE::collect_item: break;
    case CARNIVAL_TYPE::first_payment: SetMark(context, kGiftTaken); break;
    // The lifetime total behind this kind does not restart with a season, so a seasonal claim
    // would let the same reward be taken again in the next one.
    case CARNIVAL_TYPE::achievement_value:
      context.Edit<state::Carnival>().add_claimed_ever(ClaimName(config, step));
      break;
    default: context.Edit<state::Carnival>().add_claimed(ClaimName(config, step));
  }
  reply.set_key(request.key());
  reply.set_step(request.step());
}

}  // namespace

void TellCarnivalProgress(Context& context) {
  // An empty told means that the client has not asked for its progress yet, so there is nothing to
  // bring up to date.
  if (!context.records().HasEdits() || context.Get<state::Carnival>().told().empty()) return;
  pb::UpdateCarnivalInfoRet updates;
  pb::QueryCarnivalInfoRet records;
  for (const Campaign& campaign : Campaigns(context)) {
    const Config& config = campaign.config();
    const pb::CarnivalInfo info = ProgressOn(context, config);
    const auto& all_told = context.Get<state::Carnival>().told();
    // A copy, because the entry is overwritten below and the old step_reward is still compared
    // after that.
    const pb::CarnivalInfo told = all_told.contains(config.key()) ? all_told.at(config.key()) : pb::CarnivalInfo();
    if (info.SerializeAsString() == told.SerializeAsString()) continue;
    (*context.Edit<state::Carnival>().mutable_told())[config.key()] = info;

    const bool is_counter =
        KindOf(config) == CARNIVAL_TYPE::tmp_achievement || KindOf(config) == CARNIVAL_TYPE::achievement_value;
    // Only the value has moved. After a claim, or when nothing was told before, step_reward
    // differs as well and the whole record is sent.
    if (is_counter && std::ranges::equal(info.step_reward(), told.step_reward())) {
      pb::CarnivalUpdate& update = *updates.add_carnival_info();
      update.set_key(info.key());
      update.set_new_value(info.cur_value());
    } else if (info.has_key()) {
      *records.add_carnival_info() = info;
    }
  }
  if (updates.carnival_info_size() > 0) context.Push(updates);
  if (records.carnival_info_size() > 0) context.Push(records);
}

void AddCarnivalRoutes(Routes& routes) {
  routes.On(QueryCarnivalConfig);
  routes.On(QueryCarnivalInfo);
  routes.On(TakeCarnivalReward);
  routes.before_each.emplace_back(TurnSeason);
  routes.after_each.emplace_back(TellCarnivalProgress);
}

}  // namespace server
