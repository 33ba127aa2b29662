/*
 * Keeps the adventurer pass: bought diamonds add to a stored progress, and reaching the target
 * starts the pass and sets its end time. While it runs, a reward can be taken once a day. All of
 * it rests on the player's Pass record, where a missing end time means never held and reward_day
 * marks the day of the last reward taken. A hook before each request clears a mark left from an
 * earlier day.
 */
#include "server/shops/vip.h"

#include "protocol/vip.pb.h"
#include "server/calendar.h"
#include "server/rewards.h"
#include "server/state/shops.pb.h"
#include "server/troop/roster.h"

namespace server {
namespace {

using rules::VIP_STATE;
using state::Pass;

// Here buy means held with today's reward still open, and daily_reward means already taken today.
// The end time is not compared, so TakeVipReward checks it separately.
VIP_STATE StateOf(Context& context) {
  if (!HasHadAdventurerPass(context)) return VIP_STATE::unbuy;
  return context.Get<Pass>().reward_day() == DayOf(context.now()) ? VIP_STATE::daily_reward : VIP_STATE::buy;
}

pb::QueryVipRet VipInfo(Context& context) {
  pb::QueryVipRet info;
  info.set_currentvalue(context.Get<Pass>().progress());
  info.set_targetvalue(rules::kVipTargetValue);
  pb::VipInfo& adventurer = *info.add_vip_list();
  adventurer.set_end_time(context.Get<Pass>().end_time());
  adventurer.set_reward_mark(NumberOf(StateOf(context)));
  return info;
}

void QueryVip(Context& context, const pb::QueryVip& /*request*/, pb::QueryVipRet& reply) {
  reply = VipInfo(context);
}

void TakeVipReward(Context& context, const pb::TakeVipReward& request, pb::TakeVipRewardRet& reply) {
  Require(request.vip_type() == NumberOf(rules::VIP_TYPE::adventure) && StateOf(context) == VIP_STATE::buy &&
              context.now() <= context.Get<Pass>().end_time(),
          "failure");
  // With the day marked, a second request on the same day finds daily_reward and is refused.
  context.Edit<Pass>().set_reward_day(DayOf(context.now()));
  Grant(context, rules::REWARD_SOURCE::vip,
        {MakeReward(rules::RESOURCE_TYPE::blood_diamond, rules::VIP_PRIVILEGE::daily_blood_diamond),
         MakeReward(rules::RESOURCE_TYPE::soul_chip, rules::VIP_PRIVILEGE::daily_soul_chip)});
  reply.set_vip_type(request.vip_type());
}

}  // namespace

bool HasAdventurerPass(Context& context) { return context.Get<Pass>().end_time() > context.now(); }

bool HasHadAdventurerPass(Context& context) { return context.Get<Pass>().has_end_time(); }

void AdvancePass(Context& context, int diamonds) {
  Pass& pass = context.Edit<Pass>();
  pass.set_progress(pass.progress() + diamonds);
  if (pass.progress() >= rules::kVipTargetValue) {
    // Just what the client does on `buy_vip_ret`.
    pass.set_progress(pass.progress() % rules::kVipTargetValue);
    // The end counts from now, not from an earlier end. With a target of 100, progress 90 and 30
    // more diamonds, the pass starts and 20 stay as progress.
    pass.set_end_time(context.now() + rules::kVipSeconds);
    // A new pass has its reward open even if today's was already taken.
    pass.clear_reward_day();
    AddCampCapacity(context, rules::VIP_PRIVILEGE::add_camp_capacity);
    pb::BuyVipRet bought;
    bought.set_result("success");
    context.Push(bought);
  }
  // The progress reaches the client with the next login's query; nothing asks for it sooner.
}

void AddVipRoutes(Routes& routes) {
  routes.On(QueryVip);
  routes.On(TakeVipReward);
  // A new day reopens the reward here; the client learns of it with the next login's query, as it
  // keeps a taken reward until then.
  routes.before_each.emplace_back([](Context& context) {
    if (!context.Get<Pass>().has_reward_day() || StateOf(context) == VIP_STATE::daily_reward) return;
    context.Edit<Pass>().clear_reward_day();
  });
}

}  // namespace server
