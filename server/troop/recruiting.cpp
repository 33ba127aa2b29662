/*
 * Brings mercenaries into the camp through the doors or by recall from the library, and dismisses
 * them for soul chips, experience and a crystal. A door recruit is paid first, then drawn,
 * adjusted by the rules of its door, granted and finally counted. That order matters: the draws
 * read the use counts from before this recruit, while the next gold price is read after them.
 * Dismissal and recall meet in the troop's library, where one adds a crystal and the other takes
 * it.
 */
#include "server/troop/recruiting.h"

#include <algorithm>

#include "rules/config_manager.h"
#include "rules/growth.h"
#include "server/carnival/season.h"
#include "server/marks.h"
#include "server/rewards.h"
#include "server/state/player.pb.h"
#include "server/statistics.h"
#include "server/troop/roster.h"
#include "server/wallet.h"

namespace server {
namespace {

using Door = rules::RECRUIT_TYPE_NAME;
using Odds = google::protobuf::RepeatedPtrField<state::QualityOdds>;
using rules::ACHIEVEMENT_TYPE;
using rules::RESOURCE_TYPE;
using rules::REWARD_SOURCE;

const state::TroopData& Data(Context& context) { return context.data().Get<state::TroopData>("troop"); }

// A door never used has no entry and counts as 0.
int Uses(Context& context, Door door) {
  const auto& uses = context.Get<state::Recruiting>().uses();
  return uses.contains(NumberOf(door)) ? uses.at(NumberOf(door)) : 0;
}

// Starts from the fixed cost, then replaces the amount for the two doors whose price varies. With
// no magic window open, the default message supplies a price of 0, which the check below refuses.
rules::Cost DoorPrice(Context& context, Door door) {
  rules::Cost cost = RECRUIT_COST(door);
  if (door == Door::recruiting_door) cost.amount = GoldDoorPrice(context);
  if (door == Door::magic_door) cost.amount = OpenMagicWindow(context).value_or(pb::MagicRecruit()).price();
  // A door without a price is shut.
  Require(cost.amount > 0, "failure");
  return cost;
}

// The magic door shares the default source with the remaining doors.
REWARD_SOURCE SourceOf(Door door) {
  switch (door) {
    case Door::ten_mercenary_door: return REWARD_SOURCE::recruit_ten_blood;
    case Door::recruiting_door: return REWARD_SOURCE::recruit_normal;
    case Door::friendship_door: return REWARD_SOURCE::recruit_friendship;
    default: return REWARD_SOURCE::recruit_blood;
  }
}

// Draws a quality by weight first, then a template of that quality with equal chances, so the
// number of templates does not alter the odds of a quality.
pb::RewardInfo DrawRecruit(Context& context, const Odds& odds, bool prefer_new) {
  std::vector<int> pool =
      Hireable(context, context.dice().PickWeighted(odds, std::mem_fn(&state::QualityOdds::weight)).quality());
  const auto was_owned = [&](int id) { return context.Get<state::Troop>().library().contains(id); };
  // A library entry counts as owned even at 0 crystals, so a template dismissed or recalled
  // earlier is no stranger. When every candidate is known, the pool is left whole, as striking
  // them out would leave nothing to pick.
  if (prefer_new && !std::ranges::all_of(pool, was_owned)) std::erase_if(pool, was_owned);
  return MakeReward(rules::REWARD_TYPE::mercenary, context.dice().Pick(pool), 1);
}

void RecruitMercenary(Context& context, const pb::RecruitMercenary& request, pb::RecruitMercenaryRet& reply) {
  const auto& doors = Data(context).doors();
  const auto pool = std::ranges::find(doors, request.door_type(), &state::Door::name);
  // A door missing from the data is refused here, before its name is turned into the enum.
  Require(pool != doors.end(), "failure");
  const Door door = rules::FromName<Door>(pool->name()).value();
  // The magic door opens with the temple, also from the campaigns' screen; the others with the recruit screen.
  Require(
      HasMark(context, door == Door::magic_door ? rules::PERMANENT_MARK::temple : rules::PERMANENT_MARK::recruit),
      "failure");
  Require(HasCampSpace(context), "not_enough_mercenary_space");
  const rules::Cost cost = DoorPrice(context, door);
  // The refusal word is made from the name of the resource that is short. The temporary string
  // lives until `Spend` returns, so its pointer holds for the whole call.
  Spend(context, SourceOf(door), {cost}, ("not_enough_" + std::string(NameOf(cost.type))).c_str());

  // A door's first recruit is a stranger, so that a new player sees how one is introduced.
  Rewards recruits(RecruitsOf(door));
  // The use is counted further down, so during a door's first recruit the count is still 0 for all
  // of its draws.
  for (pb::RewardInfo& recruit : recruits) recruit = DrawRecruit(context, pool->odds(), Uses(context, door) == 0);
  // Replaces the last recruit on the closing use of each cycle. Were the cycle 10, this would
  // happen with 9, 19 or 29 uses behind it, that is on the 10th, 20th and 30th.
  if (door == Door::ten_mercenary_door && TenDoorPosition(context) == rules::kTenDoorCycle - 1)
    recruits.back() = DrawRecruit(context, Data(context).promised_odds(), false);
  // Of this quality, the magic door brings those that its window shows.
  if (door == Door::magic_door && context.tables().mercenary_config.At(recruits.back().param1()).quality ==
                                      NumberOf(rules::MERCENARY_QUALITY::leader))
    recruits.back().set_param1(context.dice().Pick(OpenMagicWindow(context).value().mercenary_list()));
  Grant(context, SourceOf(door), recruits);

  auto& recruiting = context.Edit<state::Recruiting>();
  // Must follow the draws, which look at the old count for the first recruit and for the promise.
  ++(*recruiting.mutable_uses())[NumberOf(door)];
  if (door == Door::recruiting_door) {
    recruiting.set_gold_recruits_today(recruiting.gold_recruits_today() + 1);
    // The counter is already raised, so the client learns the price of the next recruit, not of
    // this one.
    reply.set_recruit_cost(GoldDoorPrice(context));
  }
  AddStatistic(context, ACHIEVEMENT_TYPE::recruit, RecruitsOf(door));
  if (cost.type == RESOURCE_TYPE::blood_diamond)
    AddStatistic(context, ACHIEVEMENT_TYPE::blood_recruit, RecruitsOf(door));
  SetMark(context, rules::PERMANENT_MARK::first_recruit);
  reply.set_door_type(request.door_type());
}

void LibraryRecruit(Context& context, const pb::LibraryRecruit& request, pb::LibraryRecruitRet& reply) {
  Require(HasMark(context, rules::PERMANENT_MARK::mercenary), "failure");
  // Indexing yields 0 for a template that is not in the library, so the next check covers both an
  // unknown template and one without crystals.
  int& crystals = (*context.Edit<state::Troop>().mutable_library())[request.template_id()];
  Require(crystals > 0, "not_enough_resource");
  Require(HasCampSpace(context), "not_enough_mercenary_space");
  Spend(context, REWARD_SOURCE::recruit_normal,
        {{RESOURCE_TYPE::soul_chip, RecallPrice(context.tables().mercenary_config.At(request.template_id()))}});
  // Takes one crystal and reports how many remain.
  reply.set_soul_count(--crystals);
  reply.set_template_id(request.template_id());
  AddMercenary(context, request.template_id());
}

void FireMercenary(Context& context, const pb::FireMercenary& request, pb::FireMercenaryRet& reply) {
  Require(HasMark(context, rules::PERMANENT_MARK::fire), "failure");
  const auto& ids = request.mercenary_id_list();
  Require(!ids.empty() && ids.size() <= rules::MAX_FIRE_NUM_ONCE, "failure");
  auto& all = *context.Edit<state::Troop>().mutable_mercenaries();
  int64_t chips = 0;
  // Seven tenths of each one's experience, rounded up, as the dismissal screen's settlement shows.
  int64_t exp = 0;
  // Each leaves its soul crystal in the library, from which soul chips can call it back.
  Rewards crystals;
  // Each id is looked up after the earlier ones were erased, so an id listed twice is refused as
  // not owned.
  for (const int id : ids) {
    const pb::MercenaryInfo& mercenary = OwnMercenary(context, id);
    const rules::MercenaryRow& row = context.tables().mercenary_config.At(mercenary.template_id());
    // Formation lists hold instance ids, and battle code looks them up without a check, so a
    // member must be rested first.
    Require(mercenary.formation_info() == 0, "cant_fire_a_exploring_mercenary");
    Require(row.can_fire, "cant_fire");
    chips += row.soul_chip;
    // Adding 9 before the division rounds up in whole numbers: 15 experience gives (105 + 9) / 10
    // = 11, and 20 gives 149 / 10 = 14.
    if (mercenary.exp() > 0) exp += (mercenary.exp() * 7 + 9) / 10;
    crystals.push_back(MakeReward(rules::REWARD_TYPE::library, row.ID, 1));
    // Comes last in the loop, because `mercenary` refers to the element being erased.
    all.erase(std::ranges::find(all, id, &pb::MercenaryInfo::instance_id));
  }
  Earn(context, REWARD_SOURCE::fire_mercenary, {{RESOURCE_TYPE::soul_chip, chips}, {RESOURCE_TYPE::exp, exp}});
  Grant(context, REWARD_SOURCE::fire_mercenary, crystals);
  AddStatistic(context, ACHIEVEMENT_TYPE::fire_mercenary, ids.size());
  *reply.mutable_mercenary_id_list() = ids;
}

}  // namespace

int64_t GoldDoorPrice(Context& context) {
  // The price climbs by one step for each gold recruit today, up to a limit. From 100 with a step
  // of 50, three recruits make 250, or 200 if that is the limit.
  const int64_t rise = context.Get<state::Recruiting>().gold_recruits_today() * Data(context).gold_door_step();
  return std::min(RECRUIT_COST(Door::recruiting_door).amount + rise, Data(context).gold_door_limit());
}

int TenDoorPosition(Context& context) { return Uses(context, Door::ten_mercenary_door) % rules::kTenDoorCycle; }

void AddRecruitingRoutes(Routes& routes) {
  routes.On(RecruitMercenary);
  routes.On(LibraryRecruit);
  routes.On(FireMercenary);
}

}  // namespace server
