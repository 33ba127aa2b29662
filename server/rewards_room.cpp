/*
 * Adds up the amounts of a list's item entries and grants the list only if the bag has room for
 * that sum.
 */
#include "server/bag.h"
#include "server/rewards.h"

namespace server {

void GrantIfRoom(Context& context, rules::REWARD_SOURCE source, const Rewards& rewards) {
  int64_t items = 0;
  for (const pb::RewardInfo& reward : rewards) {
    if (reward.reward_type() == NumberOf(rules::REWARD_TYPE::item)) items += reward.param2();
  }
  Require(items == 0 || items <= BagSpace(context), "bag_full");
  Grant(context, source, rewards);
}

}  // namespace server
