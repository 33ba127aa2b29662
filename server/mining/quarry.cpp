/*
 * Runs a queue of timed projects that cost digs, and sometimes TNT, and pay out ore. AddProject
 * appends to the list in the miner's record with an end time fixed at once, and Claim takes from
 * its front. The list therefore stays in order of end time, and a finished project holds its slot
 * until it is claimed.
 */
#include "server/mining/quarry.h"

#include <algorithm>

#include "rules/config_manager.h"
#include "server/adventure/loot.h"
#include "server/marks.h"
#include "server/mining/mine.h"
#include "server/mining/miner.h"
#include "server/wallet.h"

namespace server {
namespace {

using rules::REWARD_SOURCE;
using state::Miner;

void AddProject(Context& context, const pb::AddMiningProject& request, pb::AddMiningProjectRet& reply) {
  const rules::MiningQuarryRow* row = context.tables().mining_quarry_config.Find(request.id());
  auto& miner = context.Edit<Miner>();
  // The null test has to come before the lines below, which read the row.
  Require(HasMark(context, rules::PERMANENT_MARK::quary) && row != nullptr &&
              miner.projects_size() < miner.project_slots(),
          "failure");
  Require(KnownMap(context).Depth() >= row->need_layer, "not_enough_layer");
  SpendDigs(context, row->dig_count);
  if (row->tnt_count > 0)
    Spend(context, REWARD_SOURCE::add_mining_project, {{rules::RESOURCE_TYPE::tnt, row->tnt_count}});

  // Projects run one after another. If the last ends at 1600 and now is 1000, a project of 10
  // minutes ends at 1600 + 600 = 2200; after an idle spell it counts from now.
  const int64_t start =
      std::max(context.now(), miner.projects().empty() ? 0 : miner.projects().rbegin()->endtime());
  pb::ProjectInfo& project = *miner.add_projects();
  project.set_id(row->ID);
  project.set_endtime(start + int64_t{row->need_time} * 60);
  *reply.mutable_project_list() = miner.projects();
  // Read after SpendDigs, so it holds both the digs regained and those just spent.
  reply.set_dig_count(miner.dig_count());
}

void UnlockSlot(Context& context, const pb::UnlockMiningProject& /*request*/,
                pb::UnlockMiningProjectRet& /*reply*/) {
  auto& miner = context.Edit<Miner>();
  Require(miner.project_slots() < rules::MAX_PROJECT_COUNT, "failure");
  Spend(context, REWARD_SOURCE::unlock_new_project, {rules::kProjectSlotCost});
  miner.set_project_slots(miner.project_slots() + 1);
}

void Claim(Context& context, const pb::GetMiningProjectReward& /*request*/, pb::GetMiningProjectRewardRet& reply) {
  auto& projects = *context.Edit<Miner>().mutable_projects();
  // Only the front project can be claimed, one a call.
  Require(!projects.empty() && projects[0].endtime() <= context.now(), "time_limit");
  const rules::MiningQuarryRow& row = context.tables().mining_quarry_config.At(projects[0].id());
  Rewards ores;
  // Each piece is a roll of its own, so one project can yield several kinds of ore.
  for (int64_t pieces = context.dice().Between(row.output_count, int64_t{2} * row.output_count); pieces > 0;
       --pieces)
    Gather(ores, RollGroup(context, row.reward_id));
  Grant(context, REWARD_SOURCE::finish_mining_project, ores);
  projects.DeleteSubrange(0, 1);
  *reply.mutable_project_list() = projects;
}

}  // namespace

void AddQuarryRoutes(Routes& routes) {
  routes.On(AddProject);
  routes.On(UnlockSlot);
  routes.On(Claim);
}

}  // namespace server
