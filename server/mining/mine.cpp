/*
 * Keeps each player's mine: its making, its renewal, the queries that show it and the tools that
 * open for rewards. A mine is a seed and the text of the blocks known so far; Survey makes both,
 * and KnownMap turns the text back into a map. Refresh and RenewMine both go through Move, the
 * first when the player asks and the time has come, the second at once with a push.
 */
#include "server/mining/mine.h"

#include <algorithm>
#include <limits>

#include "server/adventure/loot.h"
#include "server/mining/miner.h"
#include "server/mining/terrain.h"
#include "server/state/player.pb.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::BLOCK_TYPE;
using rules::RESOURCE_TYPE;
using state::Mine;

constexpr int kMostToolsAtOnce = 99;

void Survey(Context& context) {
  auto& mine = context.Edit<Mine>();
  // Also wipes the position, a running dig, the refresh time and the count of golems beaten, so
  // golems start again from the first level.
  mine.Clear();
  mine.set_seed(context.dice().Between(1, std::numeric_limits<int64_t>::max() / 2));
  mine.set_blocks(WriteBlockText(Terrain(context.tables(), mine.seed()).Entrance().blocks()));
}

void Move(Context& context, pb::RefreshMiningAreaRet& news) {
  // Goes first, since it clears the record and would wipe the refresh time set below.
  Survey(context);
  auto& mine = context.Edit<Mine>();
  mine.set_refresh_time(context.now() + context.data().Get<state::MiningData>("mining").refresh_seconds());
  news.set_result("success");
  news.set_refresh_time(mine.refresh_time());
  news.set_block_list(mine.blocks());
}

// The wallet keeps an entry for whatever it has ever held.
std::string FoundOres(Context& context) {
  std::string found;
  for (int type = NumberOf(RESOURCE_TYPE::copper); type <= NumberOf(RESOURCE_TYPE::time_sand); ++type) {
    // Asks for the entry, not the amount, so an ore spent down to 0 still counts as found. Types 3
    // and 5 would read "3|5|", with a bar after the last too.
    if (context.Get<state::Wallet>().amounts().contains(type)) found += std::to_string(type) + "|";
  }
  return found;
}

void QueryInfo(Context& context, const pb::QueryMiningInfo& /*request*/, pb::QueryMiningInfoRet& reply) {
  const state::Miner& miner = RestedMiner(context);
  reply.set_pickaxe_id(miner.pickaxe_id());
  reply.set_dig_count(miner.dig_count());
  reply.set_dig_max_count(MaxDigs(context));
  reply.set_dig_recover_time(DigRecoverTime(context));
  *reply.mutable_project_list() = miner.projects();
  reply.set_project_max_count(miner.project_slots());

  const auto& mine = context.Get<Mine>();
  *reply.mutable_cur_position() = mine.position();
  reply.set_dig_endtime(mine.dig_endtime());
  reply.set_refresh_time(mine.refresh_time());
  reply.set_golem_num(GolemNum(KnownMap(context)));
  // Before the first win the count is 0, which is shown as level 1.
  reply.set_golem_lv(std::max(1, mine.golems_beaten()));
  reply.set_resource_type_found(FoundOres(context));
}

void QueryMap(Context& context, const pb::QueryMiningBlockInfo& /*request*/, pb::QueryMiningBlockInfoRet& reply) {
  const std::vector<rules::BlockPage> pages = WriteBlockPages(KnownMap(context));
  for (const rules::BlockPage& page : pages) {
    reply.set_y_offset(page.y_offset);
    reply.set_is_ext(page.is_ext);
    reply.set_negative_block_list(page.negative);
    reply.set_positive_block_list(page.positive);
    // Compares addresses, so the loop must go by reference. Of three pages two are pushed, and the
    // last stays in the reply.
    if (&page != &pages.back()) context.Push(reply);
  }
  // Set after the loop, so the pushed pages go out without it and only the reply ends the query.
  reply.set_is_finish_query(true);
  // The number of pages pushed ahead of this reply: 2 for three pages.
  reply.set_count(static_cast<int>(pages.size()) - 1);
}

void Refresh(Context& context, const pb::RefreshMiningArea& /*request*/, pb::RefreshMiningAreaRet& reply) {
  // A new mine would wipe a dig still under way.
  Require(context.Get<Mine>().dig_endtime() <= context.now(), "time_limit");
  Require(context.Get<Mine>().refresh_time() <= context.now(), "refresh_time_limit");
  Move(context, reply);
}

void UseTool(Context& context, const pb::UseMiningTool& request, pb::UseMiningToolRet& reply) {
  constexpr RESOURCE_TYPE kTools[] = {RESOURCE_TYPE::junior_tool, RESOURCE_TYPE::intermediate_tool,
                                      RESOURCE_TYPE::senior_tool, RESOURCE_TYPE::ultimate_tool};
  const auto tool = rules::FromNumber<RESOURCE_TYPE>(request.resource_id());
  // The test of tool comes first, as an unknown number leaves it empty.
  Require(tool && std::ranges::count(kTools, *tool) > 0 && request.num() >= 1 && request.num() <= kMostToolsAtOnce,
          "failure");
  Spend(context, rules::REWARD_SOURCE::mining_use_tool, {{*tool, request.num()}});
  Rewards rewards;
  // Each tool gets its own roll, but the rewards are gathered and granted in one go.
  for (int i = 0; i < request.num(); ++i)
    Gather(rewards, RollGroup(context, context.tables().Resource(*tool).reward_id));
  Grant(context, rules::REWARD_SOURCE::mining_use_tool, rewards);
  reply.set_resource_id(request.resource_id());
}

}  // namespace

// Sets no refresh time, so a new player need not wait for the first Refresh.
void StartMine(Context& context) {
  Survey(context);
  context.Edit<state::Miner>().set_dig_count(MaxDigs(context));
}

// Skips both time checks of Refresh, so a dig under way is lost with the old mine.
void RenewMine(Context& context) {
  pb::RefreshMiningAreaRet push;
  Move(context, push);
  context.Push(push);
}

// Builds a new map at each call. Changes to it last only if the caller writes them back with
// set_blocks.
rules::BlockMap KnownMap(Context& context) {
  rules::BlockMap map;
  for (const auto& [cell, kind] : rules::ReadBlockText(context.Get<Mine>().blocks()))
    map.Set(cell, static_cast<BLOCK_TYPE>(kind));
  return map;
}

int GolemNum(const rules::BlockMap& map) {
  return static_cast<int>(std::ranges::count(map.blocks(), NumberOf(BLOCK_TYPE::golem), &rules::Block::kind));
}

void AddMineRoutes(Routes& routes) {
  routes.On(QueryInfo);
  routes.On(QueryMap);
  routes.On(Refresh);
  routes.On(UseTool);
}

}  // namespace server
