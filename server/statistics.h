#pragma once

#include "rules/constants.h"
#include "server/core/context.h"

namespace server {

double Statistic(Context& context, rules::ACHIEVEMENT_TYPE type);
// Adds to the statistic; but `max_bp` keeps the larger value, and `maze` the latest.
void AddStatistic(Context& context, rules::ACHIEVEMENT_TYPE type, double value);

}  // namespace server
