/*
 * Lists the player's progress in each achievement type and pays out the steps, one per request and
 * in order. The player's state holds the last claimed step per type, while progress is read afresh
 * from the statistics or the mazes.
 */
#include "server/achievements.h"

#include "protocol/achievement.pb.h"
#include "rules/config_manager.h"
#include "server/adventure/mazes.h"
#include "server/bag.h"
#include "server/rewards.h"
#include "server/state/player.pb.h"
#include "server/statistics.h"

namespace server {
namespace {

using rules::ACHIEVEMENT_TYPE;

// A type with nothing claimed yet has no entry and counts as step 0, so its first claim looks for
// step 1.
int ClaimedStep(Context& context, ACHIEVEMENT_TYPE type) {
  const auto& steps = context.Get<state::Achievements>().steps();
  return steps.contains(NumberOf(type)) ? steps.at(NumberOf(type)) : 0;
}

bool IsMet(Context& context, const rules::AchievementRow& row) {
  // Here `need_value` is the id of a maze to clear and not an amount to reach.
  if (row.type == ACHIEVEMENT_TYPE::maze) return IsMazeClear(context, static_cast<int>(row.need_value));
  return Statistic(context, row.type) >= row.need_value;
}

void QueryAchievementList(Context& context, const pb::QueryAchievementList& /*request*/,
                          pb::QueryAchievementListRet& reply) {
  // The two lists run in parallel: the same index in both means the same type, in the order of
  // `AllOf`.
  for (const auto type : rules::AllOf<ACHIEVEMENT_TYPE>()) {
    reply.add_step_list(ClaimedStep(context, type));
    reply.add_statistic_list(Statistic(context, type));
  }
}

void CompleteAchievement(Context& context, const pb::CompleteAchievement& request,
                         pb::CompleteAchievementRet& reply) {
  const auto type = rules::FromNumber<ACHIEVEMENT_TYPE>(request.type());
  // The client names a type but not a step, so steps cannot be skipped. With 2 claimed, row 3 is
  // looked up; an unknown type or a missing next row leaves null and is refused.
  const auto* row = type ? context.tables().FindAchievement(*type, ClaimedStep(context, *type) + 1) : nullptr;
  Require(row != nullptr, "failure");
  Require(IsMet(context, *row), "not_enough");
  // For items `param2` is the count, and each copy takes a cell of its own.
  Require(row->reward_type != rules::REWARD_TYPE::item || BagSpace(context) >= row->param2, "bag_full");

  (*context.Edit<state::Achievements>().mutable_steps())[request.type()] = row->step;
  Grant(context, rules::REWARD_SOURCE::achievement, {MakeReward(row->reward_type, row->param1, row->param2)});
  reply.set_type(request.type());
  reply.set_step(row->step);
  reply.set_statistic_val(Statistic(context, *type));
}

}  // namespace

void AddAchievementRoutes(Routes& routes) {
  routes.On(QueryAchievementList);
  routes.On(CompleteAchievement);
}

}  // namespace server
