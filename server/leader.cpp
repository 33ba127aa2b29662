/*
 * Keeps the player's leader: its creation, the lookup by name and the turn of the day.
 * CreateLeader enters the name twice, in a shared index that FindLeader reads and in the player's
 * own record that HasLeader and LeaderName read. TurnDay runs ahead of the other hooks and resets
 * what lasts a day, so handlers can read daily state without checking the date.
 */
#include "server/leader.h"

#include <algorithm>

#include "protocol/user.pb.h"
#include "rules/leader_name.h"
#include "rules/strict_utf8.h"
#include "server/adventure/mazes.h"
#include "server/calendar.h"
#include "server/duels/arena.h"
#include "server/duels/ladder.h"
#include "server/mining/mine.h"
#include "server/rewards.h"
#include "server/state/player.pb.h"
#include "server/statistics.h"
#include "server/troop/recruiting.h"
#include "server/troop/roster.h"
#include "server/wallet.h"

namespace server {
namespace {

// Lowers ASCII letters only, so "Bob" and "BOB" share the key "bob". Bytes of longer UTF-8
// sequences lie outside A to Z and pass unchanged.
std::string NameKey(std::string name) {
  for (char& letter : name) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
  }
  return name;
}

// Neither blank nor a control, which could pass one name off as another; nor the bar of computer players' names.
bool IsNameCharacter(char32_t point) {
  // Both ends of a range are barred: 0x20, the space, is refused and 0x21 is allowed.
  constexpr std::pair<char32_t, char32_t> kBarred[] = {{0, 0x20},        {'|', '|'},       {0x7F, 0xA0},
                                                       {0xAD, 0xAD},     {0x2000, 0x200F}, {0x2028, 0x202F},
                                                       {0x205F, 0x206F}, {0x3000, 0x3000}, {0xFEFF, 0xFEFF}};
  return std::ranges::none_of(kBarred,
                              [&](const auto& range) { return point >= range.first && point <= range.second; });
}

void TurnDay(Context& context) {
  // Makes the hook cheap on the day's later requests, and keeps a clock that steps back from
  // turning a day twice.
  if (context.Get<state::Leader>().last_day() >= DayOf(context.now())) return;
  context.Edit<state::Leader>().set_last_day(DayOf(context.now()));
  context.Edit<state::Marks>().clear_daily();
  context.Edit<state::Marks>().clear_check_in();
  context.Edit<state::Recruiting>().clear_gold_recruits_today();
  // Counts days with a request, not days gone by: from day 10 to day 13 it adds 1.
  AddStatistic(context, rules::ACHIEVEMENT_TYPE::login_days, 1);
  TurnLadderDay(context);
}

// The client asks for everything next, so none of this needs to be pushed.
void StartPlayer(Context& context, int template_id) {
  StartTroop(context, template_id);
  StartMazes(context);
  StartMine(context);
  for (const pb::RewardInfo& goods : context.data().Get<state::NewPlayerData>("new_player").goods())
    Deposit(context, rules::FromNumber<rules::RESOURCE_TYPE>(goods.param1()).value(), goods.param2());
}

void CreateLeader(Context& context, const pb::CreateLeader& request, pb::CreateLeaderRet& /*reply*/) {
  // A player gets one leader, and only from the listed templates.
  Require(!HasLeader(context) && std::ranges::count(rules::kLeaderTemplateIds, request.mercenary_id()) > 0,
          "failure");
  const auto points = rules::DecodeStrictUtf8(request.name());
  // The test of points comes first, because the others dereference it and malformed UTF-8 leaves
  // it empty.
  Require(points && !points->empty() && rules::NameWidth(*points) <= rules::kMaxNameWidth &&
              std::ranges::all_of(*points, IsNameCharacter),
          "invalid_name");
  Require(!FindLeader(context, request.name()), "repeat_name");

  // Must use the same key as FindLeader, or the check above would miss taken names. The record
  // below keeps the spelling as typed.
  context.records().Edit<state::LeaderName>(NameKey(request.name())).set_user_id(context.user_id());
  // HasLeader looks for this name, so from here on the player counts as having a leader.
  context.Edit<state::Leader>().set_name(request.name());
  context.Edit<state::Leader>().set_template_id(request.mercenary_id());
  StartPlayer(context, request.mercenary_id());
}

void QueryUserBaseInfo(Context& context, const pb::QueryUserBaseInfo& /*request*/,
                       pb::QueryUserBaseInfoRet& reply) {
  reply.set_leader_name(LeaderName(context));
  reply.set_user_id_mark(context.user_id());
  reply.set_leader_bp(context.Get<state::Leader>().leader_bp());
  reply.set_recruit_cost(GoldDoorPrice(context));
  reply.set_ten_mercenary_door(TenDoorPosition(context));
  reply.set_arena_refresh_time(ArenaRefreshTime(context));
  reply.set_cur_rank(LadderRank(context));
  const auto& marks = context.Get<state::Marks>();
  reply.set_permanent_mark(marks.permanent());
  reply.set_daily_num(marks.daily());
  reply.set_check_in_mark(marks.check_in());
}

}  // namespace

bool HasLeader(Context& context) { return context.Get<state::Leader>().has_name(); }

const std::string& LeaderName(Context& context) { return context.Get<state::Leader>().name(); }

std::optional<std::string> FindLeader(Context& context, const std::string& name) {
  const auto& entry = context.records().Get<state::LeaderName>(NameKey(name));
  // A free name yields a record without a user id, which is reported as no leader.
  return entry.has_user_id() ? std::optional(entry.user_id()) : std::nullopt;
}

void AddLeaderRoutes(Routes& routes) {
  routes.On(CreateLeader);
  // at() finds only an existing entry, so On has to come first. Creation must be open to players
  // who have no leader yet.
  routes.requests.at(pb::CreateLeader::descriptor()).needs_leader = false;
  routes.On(QueryUserBaseInfo);
  // First, since the other features' hooks count on the day having turned.
  routes.before_each.insert(routes.before_each.begin(), TurnDay);
}

}  // namespace server
