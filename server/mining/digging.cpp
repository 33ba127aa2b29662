/*
 * Handles what a player does to the blocks of the mine. Dig either starts a timed dig through
 * StartDig or fights through FightFor, then moves the player to the cell and uncovers what is in
 * sight. Ore takes a second step: it stays on the map until the dig time has passed or Blast cuts
 * it short, and CollectOre then pays it out. The handlers share the Mine record, whose blocks are
 * kept as text, so a changed map must be written back.
 */
#include "server/mining/digging.h"

#include <algorithm>

#include "server/adventure/attempts.h"
#include "server/adventure/loot.h"
#include "server/marks.h"
#include "server/mining/mine.h"
#include "server/mining/miner.h"
#include "server/mining/terrain.h"
#include "server/statistics.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::ACHIEVEMENT_TYPE;
using rules::BLOCK_TYPE;
using rules::Cell;
using rules::Collect;
using rules::MINING_EVENT_TYPE_ID;
using rules::RESOURCE_TYPE;
using rules::REWARD_SOURCE;
using state::Mine;

const state::MiningData& Data(Context& context) { return context.data().Get<state::MiningData>("mining"); }

Cell Position(Context& context) { return {context.Get<Mine>().position().x(), context.Get<Mine>().position().y()}; }

const rules::MiningDigInfoRow& BlockAt(Context& context, const rules::BlockMap& map, Cell cell) {
  // A cell not yet uncovered is read as empty rather than refused.
  return context.tables().Block(map.Find(cell).value_or(BLOCK_TYPE::empty));
}

// A dig whose end time equals the present second is over.
bool IsDigging(Context& context) { return context.Get<Mine>().dig_endtime() > context.now(); }

// Each golem of a mine is a level above the last, as far as there are levels.
const rules::EventRow& EventOf(Context& context, BLOCK_TYPE kind) {
  const auto& events = context.tables().event_config;
  const int base = NumberOf(rules::FromName<MINING_EVENT_TYPE_ID>(NameOf(kind)).value());
  if (kind != BLOCK_TYPE::golem) return events.At(base);
  // With 7 golems beaten and rows up to level 5, it starts at 8 and steps down to 5.
  int level = context.Get<Mine>().golems_beaten() + 1;
  while (level > 1 && events.Find(base + level) == nullptr) --level;
  return events.At(base + level);
}

// The battle goes ahead of the dig's reply, as that of any other event.
bool FightFor(Context& context, BLOCK_TYPE kind, pb::DigBlockRet& reply) {
  const rules::EventRow& event = EventOf(context, kind);
  pb::SolveAdventureEventRet outcome;
  const bool won = AttemptEvent(context, event, outcome);
  // Pushed after a loss as well, so the client can show the battle either way.
  context.Push(outcome);
  if (!won) return false;

  const bool is_golem = kind == BLOCK_TYPE::golem;
  // Golems of all levels share one reward group, numbered like the base event; other foes bring
  // their own.
  Rewards rewards = RollGroup(context, is_golem ? NumberOf(MINING_EVENT_TYPE_ID::golem) : event.reward_id);
  if (is_golem) {
    const int level = event.ID - NumberOf(MINING_EVENT_TYPE_ID::golem);
    // Whole division: at 5 levels per extra core, level 4 adds none and level 12 adds 2.
    if (const int extra = level / Data(context).golem_levels_per_extra_core())
      Gather(rewards, {MakeReward(RESOURCE_TYPE::golem, extra)});
    // Stores the level fought, not a running count, so it stays put once the highest level has
    // been reached.
    context.Edit<Mine>().set_golems_beaten(level);
    reply.set_golem_lv(level);
  }
  AddStatistic(context, IsBoss(kind) ? ACHIEVEMENT_TYPE::mining_boss_kill : ACHIEVEMENT_TYPE::golem_kill, 1);
  Grant(context, REWARD_SOURCE::adventure_event, rewards);
  return true;
}

void StartDig(Context& context, const rules::MiningDigInfoRow& block, pb::DigBlockRet& reply) {
  const state::Miner& miner = RestedMiner(context);
  const rules::MiningPickaxeRow& pickaxe = context.tables().mining_pickaxe_config.At(miner.pickaxe_id());
  // Checked before SpendDigs, so a pickaxe that is too weak costs no dig.
  Require(block.YieldsTo(pickaxe), "destroy_level");
  SpendDigs(context, 1);
  // This rock is blown up at once: it takes TNT, pays out here and sets no end time.
  if (block.ID == NumberOf(BLOCK_TYPE::rock_purple_gold)) {
    Spend(context, REWARD_SOURCE::use_tnt, {{RESOURCE_TYPE::tnt, block.tnt_count}});
    Grant(context, REWARD_SOURCE::dig_mining, RollGroup(context, Data(context).purple_rock_group()));
  } else {
    reply.set_dig_endtime(context.now() + block.DigTime(pickaxe));
    context.Edit<Mine>().set_dig_endtime(reply.dig_endtime());
  }
  AddStatistic(context, ACHIEVEMENT_TYPE::strength_pt, block.strength_pt);
  reply.set_dig_count(miner.dig_count());
  reply.set_dig_recover_time(DigRecoverTime(context));
}

void Dig(Context& context, const pb::DigBlock& request, pb::DigBlockRet& reply) {
  const Cell cell{request.x(), request.y()};
  rules::BlockMap map = KnownMap(context);
  const rules::MiningDigInfoRow& block = BlockAt(context, map, cell);
  Require(HasMark(context, rules::PERMANENT_MARK::mining) && block.destroy_level > 0, "bug");
  // These hold for a fight too: a win moves the position, which would strand the ore that lies there.
  Require(!IsDigging(context), "time_limit");
  Require(BlockAt(context, map, Position(context)).can_collect != Collect::ore, "collect_first");
  Require(map.HasEmptyNeighbour(cell), "explore_first");

  if (block.can_collect != Collect::fight) {
    StartDig(context, block, reply);
  } else if (!FightFor(context, *map.Find(cell), reply)) {
    // Leaves before the edits below, so a lost fight changes neither map nor position.
    return reply.set_result("failure");
  }

  auto& mine = context.Edit<Mine>();
  // Ore stays so that CollectOre can find it. Other blocks give way at once, even while their dig
  // time still runs.
  if (block.can_collect != Collect::ore) map.Set(cell, BLOCK_TYPE::empty);
  reply.set_block_list(
      WriteBlockText(Terrain(context.tables(), mine.seed()).Reveal(map, cell, Data(context).sight())));
  // Written only after Reveal has had the map, so that whatever it uncovers there is stored too.
  mine.set_blocks(WriteBlockText(map.blocks()));
  mine.mutable_position()->set_x(cell.x);
  mine.mutable_position()->set_y(cell.y);
  *reply.mutable_cur_position() = mine.position();
  reply.set_golem_num(GolemNum(map));
}

void CollectOre(Context& context, const pb::CollectMine& request, pb::CollectMineRet& /*reply*/) {
  const Cell cell{request.x(), request.y()};
  rules::BlockMap map = KnownMap(context);
  const rules::MiningDigInfoRow& block = BlockAt(context, map, cell);
  // Ore can be collected only from the cell last dug, where the player now stands.
  Require(cell == Position(context) && block.can_collect == Collect::ore, "bug");
  Require(!IsDigging(context), "time_limit");
  Earn(context, REWARD_SOURCE::collect_mine,
       {{static_cast<RESOURCE_TYPE>(block.output_resource_id), block.output_resource_count}});
  // Without this the same ore could be collected again.
  map.Set(cell, BLOCK_TYPE::empty);
  context.Edit<Mine>().set_blocks(WriteBlockText(map.blocks()));
}

void Blast(Context& context, const pb::UseTnt& /*request*/, pb::UseTntRet& /*reply*/) {
  const int tnt_count = BlockAt(context, KnownMap(context), Position(context)).tnt_count;
  // There must be a dig to cut short, and its block must have a TNT price.
  Require(IsDigging(context) && tnt_count > 0, "failure");
  Spend(context, REWARD_SOURCE::use_tnt, {{RESOURCE_TYPE::tnt, tnt_count}});
  // IsDigging asks for a later time than now, so the dig is over within this same request.
  context.Edit<Mine>().set_dig_endtime(context.now());
}

void QueryGolem(Context& context, const pb::QueryGolemInfo& request, pb::QueryGolemInfoRet& reply) {
  const auto kind = KnownMap(context).Find({request.x(), request.y()});
  // Anything that is not a foe gets an empty reply, not a refusal.
  if (!kind || context.tables().Block(*kind).can_collect != Collect::fight) return;
  // Found the way FightFor finds it, so the client sees the foe it would meet.
  reply.set_event_id(EventOf(context, *kind).ID);
  reply.mutable_cur_position()->set_x(request.x());
  reply.mutable_cur_position()->set_y(request.y());
}

}  // namespace

void AddDiggingRoutes(Routes& routes) {
  routes.On(Dig);
  routes.On(CollectOre);
  routes.On(Blast);
  routes.On(QueryGolem);
}

}  // namespace server
