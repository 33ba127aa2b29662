/*
 * Settles one try at an adventure event: checks, payment, then items or a battle, and last the
 * record of the result. Cool-downs and losses are kept per event id in `Attempts`. Trying and
 * describing both go through `CurrentAttempts`, so losses of an earlier period are gone before
 * they are priced or shown, while cool-downs carry over.
 */
#include "server/adventure/attempts.h"

#include "rules/config_manager.h"
#include "rules/mazes.h"
#include "server/bag.h"
#include "server/battle/duelist.h"
#include "server/calendar.h"
#include "server/state/adventure.pb.h"
#include "server/wallet.h"

namespace server {
namespace {

// Losses are forgotten whenever a new period of the day begins.
state::Attempts& CurrentAttempts(Context& context) {
  auto& attempts = context.Edit<state::Attempts>();
  // Day and slot make one growing number. Were there 3 slots, slot 2 of day 10 would give 32.
  const int64_t period = DayOf(context.now()) * rules::kCheckInSlots + rules::CheckInSlot(HourOf(context.now()));
  if (attempts.period() != period) attempts.clear_losses();
  attempts.set_period(period);
  return attempts;
}

}  // namespace

bool AttemptEvent(Context& context, const rules::EventRow& event, pb::SolveAdventureEventRet& outcome) {
  auto& attempts = CurrentAttempts(context);
  auto& cool_down_end = *attempts.mutable_cool_down_end();
  auto& losses = *attempts.mutable_losses();
  const auto cool_down = cool_down_end.find(event.ID);
  const auto lost = losses.find(event.ID);
  const bool asks_items = event.event_type == rules::ADVENTURE_EVENT_TYPE::item;
  // An event that lists no amount asks for one item.
  const int64_t asked = event.need_num.empty() ? 1 : event.need_num.front();
  Require(BagSpace(context) >= rules::EVENT_MAX_BAG_SPACE_COUNT, "bag_full");
  // A cool-down that ends exactly now is over.
  Require(cool_down == cool_down_end.end() || cool_down->second <= context.now(), "event_in_cd");
  Require(!asks_items || ItemCount(context, event.need_item_id) >= asked, "not_enough_resource");
  // The price is due whether the try is won or lost, so it comes after all the checks and before
  // the battle. It depends on the losses so far, read before this try changes them.
  Spend(context, rules::REWARD_SOURCE::adventure_event,
        rules::EventPrice(event, lost == losses.end() ? 0 : lost->second));

  // Handing over the items, or paying for an event of another type, is success in itself; a battle
  // alone can turn this to false.
  bool solved = true;
  if (asks_items) {
    RemoveItems(context, event.need_item_id, asked);
  } else if (event.event_type == rules::ADVENTURE_EVENT_TYPE::battle) {
    const Battle battle = Attack(context, FighterOf(context.tables().monster_config.At(event.monster_id)));
    battle.WriteTo(outcome);
    solved = battle.left_wins;
  }

  if (solved) {
    cool_down_end.erase(event.ID);
    losses.erase(event.ID);
  } else {
    // With a `fail_cd` of 300, a loss at 1000 blocks the event until 1300.
    cool_down_end[event.ID] = context.now() + event.fail_cd;
    ++losses[event.ID];
  }
  outcome.set_event_id(event.ID);
  outcome.set_result(solved ? "success" : "failure");
  return solved;
}

void DescribeAttempts(Context& context, pb::QueryAdventureMazeListRet& reply) {
  const state::Attempts& attempts = CurrentAttempts(context);
  // Cool-downs that have run out are listed too, since an entry is erased when the event is solved
  // and not when its time ends.
  for (const auto& [id, end] : attempts.cool_down_end()) {
    pb::EventCd& entry = *reply.add_event_cd_list();
    entry.set_id(id);
    entry.set_cd_time(end);
  }
  for (const auto& [id, losses] : attempts.losses()) {
    pb::EventFailTime& entry = *reply.add_event_fail_time_list();
    entry.set_id(id);
    entry.set_fail_time(losses);
  }
  // The remainder is taken before the shift, which leaves one bit set for the current slot: period
  // 32 with 3 slots gives 1 << 2, or 4.
  reply.set_event_reset_mark(1 << attempts.period() % rules::kCheckInSlots);
}

}  // namespace server
