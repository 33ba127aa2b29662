/*
 * Keeps the player's digs, which return with time but are only counted when somebody asks.
 * RestedMiner settles the count up to now, and each change starts there, so that past time is
 * valued by the old pickaxe and maximum. Giving digs, room or a pickaxe pushes the new state;
 * spending pushes nothing.
 */
#include "server/mining/miner.h"

#include <algorithm>

#include "rules/config_manager.h"

namespace server {
namespace {

using state::Miner;

const rules::MiningPickaxeRow& Pickaxe(Context& context) {
  return context.tables().mining_pickaxe_config.At(context.Get<Miner>().pickaxe_id());
}

void Announce(Context& context) {
  pb::UpdateMiningInfo push;
  push.set_pickaxe_id(context.Get<Miner>().pickaxe_id());
  push.set_dig_max_count(MaxDigs(context));
  push.set_dig_count(context.Get<Miner>().dig_count());
  context.Push(push);
}

}  // namespace

Miner& RestedMiner(Context& context) {
  auto& miner = context.Edit<Miner>();
  const int period = Pickaxe(context).recover_time;
  const int64_t missing = std::max(0, MaxDigs(context) - miner.dig_count());
  // Only whole periods count. With a period of 600, a start at 1000, now at 2500 and 5 digs
  // missing, 2 return and the start moves to 2200, keeping the odd 300 seconds.
  const int64_t regained = std::clamp<int64_t>((context.now() - miner.recovering_since()) / period, 0, missing);
  miner.set_dig_count(miner.dig_count() + static_cast<int>(regained));
  // A full miner starts afresh from now, so time spent at the maximum is not saved up.
  miner.set_recovering_since(regained == missing ? context.now() : miner.recovering_since() + regained * period);
  return miner;
}

int MaxDigs(Context& context) { return Pickaxe(context).max_count + context.Get<Miner>().bought_digs(); }

int DigRecoverTime(Context& context) {
  return static_cast<int>(context.now() - RestedMiner(context).recovering_since());
}

void SpendDigs(Context& context, int count) {
  Miner& miner = RestedMiner(context);
  Require(miner.dig_count() >= count, "not_enough_count");
  miner.set_dig_count(miner.dig_count() - count);
}

void AddDigs(Context& context, int count) {
  Miner& miner = RestedMiner(context);
  miner.set_dig_count(miner.dig_count() + count);
  Announce(context);
}

void AddMaxDigs(Context& context, int count) {
  Miner& miner = RestedMiner(context);
  miner.set_bought_digs(miner.bought_digs() + count);
  Announce(context);
}

void UpgradePickaxe(Context& context, int pickaxe_id) {
  Miner& miner = RestedMiner(context);
  // The id never goes down, and the table's size caps it.
  miner.set_pickaxe_id(std::clamp(pickaxe_id, miner.pickaxe_id(), context.tables().mining_pickaxe_config.size()));
  Announce(context);
}

}  // namespace server
