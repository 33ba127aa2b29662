/*
 * Offers a daily choice of mercenaries for soul chips, of which the player may recruit one a day.
 * The offers are stored with the day they were drawn for, and `TodaysOffers` draws new ones when
 * that day has passed, so no timer is needed. A refresh draws again within the same day, as long
 * as the day's recruit has not been made. Recruiting sets the daily tag that closes both.
 */
#include "server/troop/temple.h"

#include <algorithm>

#include "rules/config_manager.h"
#include "server/calendar.h"
#include "server/marks.h"
#include "server/rewards.h"
#include "server/state/player.pb.h"
#include "server/statistics.h"
#include "server/troop/roster.h"
#include "server/wallet.h"

namespace server {
namespace {

constexpr auto kRecruitedToday = rules::DAILY_TAG::temple_recruit;
constexpr int kSlotsInGroup = 4;

// The screen shows the two highest qualities in one group.
int GroupOf(int quality) { return std::min(quality, NumberOf(rules::MERCENARY_QUALITY::leader)); }

void DrawOffers(Context& context) {
  const auto& data = context.data().Get<state::TroopData>("troop");
  auto& temple = context.Edit<state::Temple>();
  // Old offers go first, and the new day is stamped at once, so that `TodaysOffers` accepts this
  // draw until the day changes.
  temple.Clear();
  temple.set_day(DayOf(context.now()));
  std::map<int, int> filled;
  // Counts draws, not offers: a rejected draw is not repeated, so the temple may show fewer than
  // this number.
  for (int draw = 0; draw < data.temple_offers(); ++draw) {
    const int quality =
        context.dice().PickWeighted(data.temple_odds(), std::mem_fn(&state::QualityOdds::weight)).quality();
    const int id = context.dice().Pick(Hireable(context, quality));
    // The duplicate test comes first, so a repeated template uses up no slot. The fifth different
    // template of a group raises its count to 5, above 4, and is dropped.
    if (std::ranges::count(temple.offers(), id, &pb::TempleOffer::template_id) > 0 ||
        ++filled[GroupOf(quality)] > kSlotsInGroup)
      continue;
    pb::TempleOffer& offer = *temple.add_offers();
    offer.set_template_id(id);
    offer.set_new_price(context.tables().mercenary_config.At(id).temple_price);
    offer.set_quality(quality);
  }
}

const auto& TodaysOffers(Context& context) {
  // Drawn on the first look of the day, whether by a query or by a recruit request.
  if (context.Get<state::Temple>().day() != DayOf(context.now())) DrawOffers(context);
  return context.Get<state::Temple>().offers();
}

void QueryTempleMercenary(Context& context, const pb::QueryTempleMercenary& /*request*/,
                          pb::QueryTempleMercenaryRet& reply) {
  Require(HasMark(context, rules::PERMANENT_MARK::temple), "failure");
  *reply.mutable_mercenarys() = TodaysOffers(context);
}

void RecruitTempleMercenary(Context& context, const pb::RecruitTempleMercenary& request,
                            pb::RecruitTempleMercenaryRet& /*reply*/) {
  Require(HasMark(context, rules::PERMANENT_MARK::temple), "failure");
  Require(!HasDailyTag(context, kRecruitedToday), "today_cant_recruit");
  // Fetched again here, so an offer seen yesterday cannot be taken unless it was drawn again
  // today.
  const auto& offers = TodaysOffers(context);
  const auto offer = std::ranges::find(offers, request.template_id(), &pb::TempleOffer::template_id);
  Require(offer != offers.end(), "mercenary_not_in_temple");
  Require(HasCampSpace(context), "not_enough_mercenary_space");
  // Pays the price stored with the offer when it was drawn.
  Spend(context, rules::REWARD_SOURCE::temple, {{rules::RESOURCE_TYPE::soul_chip, offer->new_price()}},
        "resource_is_not_enough");
  Grant(context, rules::REWARD_SOURCE::temple,
        {MakeReward(rules::REWARD_TYPE::mercenary, offer->template_id(), 1)});
  // The offer stays on the list after the purchase; this tag is what stops a second recruit today.
  SetDailyTag(context, kRecruitedToday);
  AddStatistic(context, rules::ACHIEVEMENT_TYPE::temple_recruit, 1);
}

}  // namespace

// Called by other code rather than routed as a request. It pushes the new offers, so an open
// screen can be updated without a query.
void RefreshTemple(Context& context) {
  Require(!HasDailyTag(context, kRecruitedToday), "temple_today_cant_recruit");
  DrawOffers(context);
  pb::RefreshTempleRet push;
  *push.mutable_mercenarys() = TodaysOffers(context);
  context.Push(push);
}

void AddTempleRoutes(Routes& routes) {
  routes.On(QueryTempleMercenary);
  routes.On(RecruitTempleMercenary);
}

}  // namespace server
