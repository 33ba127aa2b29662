/*
 * Puts together what a solved maze event or an opened box brings, without giving it out; the
 * callers pass the lists to `Grant`. Both start from `Roll`, which pays some seconds' worth of the
 * maze's income and may add a roll from a group. Events then add their own group and whatever the
 * maze unlocks, and boxes of a boss maze may add a mercenary.
 */
#include "server/adventure/loot.h"

#include <algorithm>

#include "rules/config_manager.h"
#include "server/state/adventure.pb.h"
#include "server/troop/roster.h"

namespace server {
namespace {

using rules::MAZE_TYPE;
using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;

const state::AdventureData& Data(Context& context) { return context.data().Get<state::AdventureData>("adventure"); }

Rewards Roll(Context& context, const state::Loot& loot, const rules::AdventureMazeRow& maze) {
  const rules::AdventureIncomeRow& income = context.tables().adventure_income_config.At(maze.income_id);
  // Amounts are set in seconds of income, so the same loot entry grows with the maze: 5 gold a
  // second and 600 seconds make 3000.
  Rewards rewards = {MakeReward(RESOURCE_TYPE::gold_coin, income.gold_coin * loot.gold_seconds()),
                     MakeReward(RESOURCE_TYPE::exp, income.exp * loot.exp_seconds())};
  if (loot.has_group()) Gather(rewards, RollGroup(context, loot.group()));
  return rewards;
}

}  // namespace

Rewards MazeEventLoot(Context& context, const rules::AdventureMazeRow& maze) {
  Rewards rewards =
      Roll(context, maze.type == MAZE_TYPE::boss ? Data(context).boss_loot() : Data(context).event_loot(), maze);
  // The event's `reward_id` need not name a group, so it is tested before the roll.
  if (const int group = context.tables().event_config.At(maze.event_id).reward_id; HasGroup(context, group))
    Gather(rewards, RollGroup(context, group));

  // The search goes on after a match, so several marks opened by the same maze are all given.
  for (const auto mark : rules::AllOf<rules::PERMANENT_MARK>()) {
    if (OPEN_PERMANENT_MARK_MAZE(mark) == maze.ID)
      rewards.push_back(MakeReward(REWARD_TYPE::feature, NumberOf(mark)));
  }
  const auto& unlocks = rules::kFormationUnlocks;
  if (const auto* unlock = std::ranges::find(unlocks, maze.ID, &rules::FormationUnlock::maze_id);
      unlock != unlocks.end()) {
    // The capacity gained stands in the entry after the matching one. If the entries held 3, 4 and
    // 5, the first one's maze would give 4, and the last one's gives the maximum.
    const int places = ++unlock == unlocks.end() ? rules::MAX_FORMATION_CAPACITY : unlock->capacity;
    rewards.push_back(MakeReward(REWARD_TYPE::formation_capacity, places));
  }
  return rewards;
}

Rewards BoxLoot(Context& context, const rules::AdventureMazeRow& maze) {
  // Maze types are numbered from 1 and the list of box loot from 0.
  Rewards rewards = Roll(context, Data(context).box_loot(NumberOf(maze.type) - 1), maze);
  const rules::AdventureIncomeRow& income = context.tables().adventure_income_config.At(maze.income_id);
  const std::vector<int>& captives = context.tables().area_info_config.At(income.area_id).loot(income.difficulty);
  // The dice are thrown last, once the area has captives to offer and the camp has room for one.
  if (maze.type == MAZE_TYPE::boss && !captives.empty() && HasCampSpace(context) &&
      context.dice().Chance(Data(context).boss_box_mercenary_chance()))
    rewards.push_back(MakeReward(REWARD_TYPE::mercenary, context.dice().Pick(captives), 1));
  return rewards;
}

// Gold of 300 and 200 becomes one entry of 500, while two equal items stay two entries. `more`
// must not be the same list as `rewards`, since appending while walking through it would
// invalidate the loop.
void Gather(Rewards& rewards, const Rewards& more) {
  for (const pb::RewardInfo& reward : more) {
    // Searched anew for each reward: `push_back` may invalidate the iterator, and entries just
    // appended from `more` have to be found as well.
    const auto same = std::ranges::find_if(rewards, [&](const pb::RewardInfo& other) {
      return other.reward_type() == reward.reward_type() && other.param1() == reward.param1();
    });
    if (same != rewards.end() && reward.reward_type() == NumberOf(REWARD_TYPE::resource)) {
      same->set_param2(same->param2() + reward.param2());
    } else {
      rewards.push_back(reward);
    }
  }
}

}  // namespace server
