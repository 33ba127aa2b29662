/*
 * Stores yes-or-no marks as bits of three numbers in the player's Marks: permanent, daily and
 * check-in. The last two are cleared by the turn of the day.
 */
#include "server/marks.h"

#include "server/state/player.pb.h"

namespace server {

bool HasMark(Context& context, rules::PERMANENT_MARK mark) {
  // The shift binds before the mask: 6 shifted by 2 leaves 1, so bit 2 is set.
  return context.Get<state::Marks>().permanent() >> BitOf(mark) & 1;
}

void SetMark(Context& context, rules::PERMANENT_MARK mark) {
  auto& marks = context.Edit<state::Marks>();
  marks.set_permanent(marks.permanent() | 1U << BitOf(mark));
}

bool HasDailyTag(Context& context, rules::DAILY_TAG tag) {
  return context.Get<state::Marks>().daily() >> BitOf(tag) & 1;
}

void SetDailyTag(Context& context, rules::DAILY_TAG tag) {
  auto& marks = context.Edit<state::Marks>();
  marks.set_daily(marks.daily() | 1U << BitOf(tag));
}

bool HasCheckInMark(Context& context, int slot) { return context.Get<state::Marks>().check_in() >> slot & 1; }

void SetCheckInMark(Context& context, int slot) {
  auto& marks = context.Edit<state::Marks>();
  marks.set_check_in(marks.check_in() | 1U << slot);
}

}  // namespace server
