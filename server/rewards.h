#pragma once

#include <vector>

#include "protocol/reward.pb.h"
#include "rules/constants.h"
#include "server/core/context.h"

namespace server {

using Rewards = std::vector<pb::RewardInfo>;

pb::RewardInfo MakeReward(rules::REWARD_TYPE type, int param1, int64_t param2 = 0);
pb::RewardInfo MakeReward(rules::RESOURCE_TYPE type, int64_t amount);

// Applies the rewards and announces them in one list. Room in the bag and the camp is the caller's to check.
void Grant(Context& context, rules::REWARD_SOURCE source, const Rewards& rewards);

// The same, but refuses with "bag_full" unless the items fit.
void GrantIfRoom(Context& context, rules::REWARD_SOURCE source, const Rewards& given);

// One draw from a group of the data/rewards_*.txtpb files. Throws when there is no such group.
Rewards RollGroup(Context& context, int group_id);
bool HasGroup(Context& context, int group_id);

}  // namespace server
