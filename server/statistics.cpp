/*
 * Reads and feeds numbers kept in the player's achievements state, in a map keyed by achievement
 * type.
 */
#include "server/statistics.h"

#include "server/state/player.pb.h"

namespace server {

double Statistic(Context& context, rules::ACHIEVEMENT_TYPE type) {
  const auto& statistics = context.Get<state::Achievements>().statistics();
  return statistics.contains(NumberOf(type)) ? statistics.at(NumberOf(type)) : 0;
}

void AddStatistic(Context& context, rules::ACHIEVEMENT_TYPE type, double value) {
  const double before = Statistic(context, type);
  const double after = rules::FeedStatistic(type, before, value);
  // An unchanged value is not written, so a statistic still at 0 gains no entry in the map.
  if (after != before) (*context.Edit<state::Achievements>().mutable_statistics())[NumberOf(type)] = after;
}

}  // namespace server
