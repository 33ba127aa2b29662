#pragma once

#include <optional>

#include "protocol/carnival.pb.h"
#include "rules/constants.h"
#include "server/core/context.h"
#include "server/state/carnival.pb.h"

// The campaigns come round in seasons of equal length, counted from the epoch, so that any day has them all.
namespace server {

using Campaign = state::CarnivalData::Campaign;

const google::protobuf::RepeatedPtrField<Campaign>& Campaigns(Context& context);
inline rules::CARNIVAL_TYPE KindOf(const pb::CarnivalConfig& config) {
  return static_cast<rules::CARNIVAL_TYPE>(config.carnival_type());
}

// With this season's times, in the player's language.
pb::CarnivalConfig Dated(Context& context, const Campaign& campaign);
std::optional<pb::MagicRecruit> OpenMagicWindow(Context& context);
bool IsFriendshipDoubled(Context& context);

// Closes the player's last season if it is over: mails the ladder's prize, and starts the counts anew.
void TurnSeason(Context& context);
void NotePackBought(Context& context, int diamonds);

}  // namespace server
