/*
 * Turns reward lists into changes of the player's state, and rolls the random groups that such
 * lists come from. Grant first replaces boxes by their contents, then applies the entries one by
 * one and pushes those that had an effect as one list. Groups are looked up by id in data files,
 * and a roll may give boxes that lead to further rolls. Because all boxes are opened before
 * anything is applied, a box that is refused leaves the whole list ungranted.
 */
#include "server/rewards.h"

#include <algorithm>

#include "rules/config_manager.h"
#include "server/adventure/mazes.h"
#include "server/bag.h"
#include "server/carnival/tokens.h"
#include "server/marks.h"
#include "server/mining/miner.h"
#include "server/social/gifts.h"
#include "server/state/adventure.pb.h"
#include "server/state/player.pb.h"
#include "server/troop/roster.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::REWARD_TYPE;

// Searched in this order, so an id found in both files means the group of the first.
constexpr const char* kGroupFiles[] = {
    "rewards_adventure",
    "rewards_items",
};
// A box may hold boxes, but not without end; nor may one reward open more than so many.
constexpr int kMostNestedBoxes = 4;
// Counts for one reward entry, not for a whole list or for what nested boxes add up to.
constexpr int64_t kMostBoxesAtOnce = 99;

// The first maze of the area's difficulty, easy unless `param2` names another.
bool OpenArea(Context& context, int area_id, int64_t difficulty_number) {
  // A missing difficulty arrives as 0 and is raised to 1. A number that names no difficulty leaves
  // this empty, and the area then stays shut.
  const auto difficulty = rules::FromNumber<rules::AREA_DIFFICULTY_LEVEL>(std::max<int64_t>(1, difficulty_number));
  const rules::AreaInfoRow* area = context.tables().area_info_config.Find(area_id);
  const rules::AdventureMazeRow* first =
      area != nullptr && difficulty ? area->FindMaze(*difficulty, rules::MAZE_TYPE::exp) : nullptr;
  // A maze already held counts as no gain, so Grant leaves it out of the list it pushes.
  if (first == nullptr || context.Get<state::Mazes>().held().contains(first->ID)) return false;
  UnlockMaze(context, first->ID);
  return true;
}

// Whether the player gained anything by it.
bool Apply(Context& context, const pb::RewardInfo& reward) {
  // The meaning of the two parameters depends on the type: often an id and an amount, but for some
  // types `param1` is itself the amount or the new level.
  const int param1 = reward.param1();
  switch (static_cast<REWARD_TYPE>(reward.reward_type())) {
    case REWARD_TYPE::item: AddItems(context, param1, reward.param2()); break;
    case REWARD_TYPE::resource:
      Deposit(context, rules::FromNumber<rules::RESOURCE_TYPE>(param1).value(), reward.param2());
      // Friendship points are also reported to the gift code, on top of the deposit.
      if (param1 == NumberOf(rules::RESOURCE_TYPE::friendship_pt)) CountFriendshipPoints(context, reward.param2());
      break;
    case REWARD_TYPE::carnival_token: AddTokens(context, param1, reward.param2()); break;
    case REWARD_TYPE::destiny_weapon: {
      auto& weapons = context.Edit<state::DestinyWeapons>();
      // A weapon is owned once; a second copy changes nothing and is not announced.
      if (std::ranges::count(weapons.owned(), param1) > 0) return false;
      weapons.add_owned(param1);
      break;
    }
    case REWARD_TYPE::leader_bp:
      context.Edit<state::Leader>().set_leader_bp(context.Get<state::Leader>().leader_bp() + param1);
      break;
    case REWARD_TYPE::camp_capacity: AddCampCapacity(context, param1); break;
    case REWARD_TYPE::mercenary: AddMercenary(context, param1); break;
    case REWARD_TYPE::feature: SetMark(context, rules::FromNumber<rules::PERMANENT_MARK>(param1).value()); break;
    case REWARD_TYPE::formation_capacity:
      // `param1` is the new capacity and not an increase, so a smaller or equal one is no gain.
      if (param1 <= context.Get<state::Troop>().formation_capacity()) return false;
      context.Edit<state::Troop>().set_formation_capacity(param1);
      break;
    case REWARD_TYPE::pickaxe_count: AddDigs(context, param1); break;
    // Here `param1` is the pickaxe to reach. An entry that brings no better one is still
    // announced, as this case does not report a lack of gain.
    case REWARD_TYPE::pickaxe_level: UpgradePickaxe(context, param1); break;
    case REWARD_TYPE::maze: UnlockMaze(context, param1); break;
    case REWARD_TYPE::area: return OpenArea(context, param1, reward.param2());
    case REWARD_TYPE::library: ++(*context.Edit<state::Troop>().mutable_library())[param1]; break;
    // Boxes have no case of their own and would end here, which is why Grant opens them first.
    default: throw Refusal{"failure"};
  }
  return true;
}

// Settles what is still open in a draw. A quality stands for a random mercenary among those
// Hireable gives; otherwise the reward's own `param2` is the least amount and `most` the greatest,
// so 10 with a `most` of 20 becomes a number in that range.
pb::RewardInfo Draw(Context& context, const state::RewardDraw& draw) {
  if (draw.has_quality())
    return MakeReward(REWARD_TYPE::mercenary, context.dice().Pick(Hireable(context, draw.quality())), 1);
  pb::RewardInfo reward = draw.reward();
  if (draw.has_most()) reward.set_param2(context.dice().Between(reward.param2(), draw.most()));
  return reward;
}

// Gives a pointer into the loaded data, or null when neither file has the id.
const state::RewardGroup* FindGroup(Context& context, int id) {
  for (const char* file : kGroupFiles) {
    const auto& groups = context.data().Get<state::RewardGroupData>(file).groups();
    if (const auto group = std::ranges::find(groups, id, &state::RewardGroup::id); group != groups.end())
      return &*group;
  }
  return nullptr;
}

// A box is opened where it is given: its contents, drawn from the group `param1` as many times as `param2` says
// (once for 0), take its place in the list.
Rewards Opened(Context& context, const Rewards& rewards, int depth = 0) {
  Rewards opened;
  for (const pb::RewardInfo& reward : rewards) {
    if (reward.reward_type() != NumberOf(REWARD_TYPE::box)) {
      opened.push_back(reward);
      continue;
    }
    // Depth counts from 0, so boxes open at depths 0 to 3 and one found at depth 4 is refused. The
    // group is checked here because RollGroup would throw a logic error instead of refusing.
    Require(depth < kMostNestedBoxes && reward.param2() <= kMostBoxesAtOnce && HasGroup(context, reward.param1()),
            "failure");
    // Each box is rolled separately: 2 boxes that each hold 3 boxes lead to 2 + 6 rolls.
    for (int64_t left = std::max<int64_t>(1, reward.param2()); left > 0; --left) {
      const Rewards inside = Opened(context, RollGroup(context, reward.param1()), depth + 1);
      opened.insert(opened.end(), inside.begin(), inside.end());
    }
  }
  return opened;
}

}  // namespace

pb::RewardInfo MakeReward(REWARD_TYPE type, int param1, int64_t param2) {
  pb::RewardInfo reward;
  reward.set_reward_type(NumberOf(type));
  reward.set_param1(param1);
  reward.set_param2(param2);
  return reward;
}

// A resource reward carries the resource's number in `param1` and the amount in `param2`.
pb::RewardInfo MakeReward(rules::RESOURCE_TYPE type, int64_t amount) {
  return MakeReward(REWARD_TYPE::resource, NumberOf(type), amount);
}

void Grant(Context& context, rules::REWARD_SOURCE source, const Rewards& rewards) {
  pb::RewardInfoList push;
  push.set_source(NumberOf(source));
  for (const pb::RewardInfo& reward : Opened(context, rewards)) {
    // The client pairs each mercenary entry with one newcomer.
    const bool is_mercenary = reward.reward_type() == NumberOf(REWARD_TYPE::mercenary);
    // A mercenary entry with a `param2` of 3 is applied three times and announced as three entries
    // of 1. An item entry with 3 is applied once, with its amount intact.
    for (int64_t left = is_mercenary ? std::max<int64_t>(1, reward.param2()) : 1; left > 0; --left) {
      if (!Apply(context, reward)) continue;
      pb::RewardEntry& entry = *push.add_reward_info_list();
      entry.set_id(reward.reward_type());
      entry.set_param1(reward.param1());
      entry.set_param2(is_mercenary ? 1 : reward.param2());
    }
  }
  // Sent even when no entry had an effect, so the client always gets an answer to a grant.
  context.Push(push);
}

bool HasGroup(Context& context, int group_id) { return FindGroup(context, group_id) != nullptr; }

void GrantIfRoom(Context& context, rules::REWARD_SOURCE source, const Rewards& given) {
  // Opened before counting, so that items inside boxes count too. Grant then gets these same
  // contents and finds no box left to roll again.
  const Rewards rewards = Opened(context, given);
  int64_t items = 0;
  for (const pb::RewardInfo& reward : rewards) {
    if (reward.reward_type() == NumberOf(rules::REWARD_TYPE::item)) items += reward.param2();
  }
  // A list without items passes whatever the space in the bag.
  Require(items == 0 || items <= BagSpace(context), "bag_full");
  Grant(context, source, rewards);
}

Rewards RollGroup(Context& context, int group_id) {
  if (!HasGroup(context, group_id)) throw std::logic_error("no reward group " + std::to_string(group_id));
  const state::RewardGroup& group = *FindGroup(context, group_id);
  Rewards rewards;
  for (const state::RewardDraw& draw : group.each()) {
    // These draws are independent of each other. One without a chance is certain, so a group can
    // give several rewards or none.
    if (!draw.has_chance() || context.dice().Chance(draw.chance())) rewards.push_back(Draw(context, draw));
  }
  // On top of those, exactly one of the weighted draws is taken, if the group has some.
  if (!group.one_of().empty())
    rewards.push_back(
        Draw(context, context.dice().PickWeighted(group.one_of(), std::mem_fn(&state::RewardDraw::weight))));
  return rewards;
}

}  // namespace server
