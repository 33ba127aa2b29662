#pragma once

#include "rules/constants.h"
#include "server/core/context.h"

namespace server {

// The client keeps its own copy of these bits, so setting one pushes nothing. To unlock a feature, grant it.
bool HasMark(Context& context, rules::PERMANENT_MARK mark);
void SetMark(Context& context, rules::PERMANENT_MARK mark);

// Until the day ends.
bool HasDailyTag(Context& context, rules::DAILY_TAG tag);
void SetDailyTag(Context& context, rules::DAILY_TAG tag);
bool HasCheckInMark(Context& context, int slot);
void SetCheckInMark(Context& context, int slot);

}  // namespace server
