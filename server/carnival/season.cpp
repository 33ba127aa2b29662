/*
 * Works out the current season from the calendar and turns campaign windows, configured as seconds
 * from a season's start, into real times. The season number depends on the day alone, so it is the
 * same for all players. TurnSeason compares it with the number stored for the player and, when
 * they differ, mails the ladder prize, clears claims and packs, and sets the baselines from which
 * the new season's progress is counted.
 */
#include "server/carnival/season.h"

#include "server/calendar.h"
#include "server/core/sessions.h"
#include "server/duels/ladder.h"
#include "server/social/mail.h"
#include "server/statistics.h"

namespace server {
namespace {

using rules::ACHIEVEMENT_TYPE;

const state::CarnivalData& Data(Context& context) { return context.data().Get<state::CarnivalData>("carnival"); }
// Whole division: if a season had 10 days, days 10 to 19 would be season 1, and SeasonStart would
// give the midnight that opens day 10.
int64_t Season(Context& context) { return DayOf(context.now()) / Data(context).season_days(); }
int64_t SeasonStart(Context& context) { return StartOfDay(Season(context) * Data(context).season_days()); }

template <class Window>
bool IsOpen(Context& context, const Window& window) {
  const int64_t elapsed = context.now() - SeasonStart(context);
  return window.begin_time() <= elapsed && elapsed <= window.end_time();
}

template <class Window>
void Date(Context& context, Window& window) {
  // Expects times still relative to the season; a second call would add the start twice, so
  // callers pass a fresh copy.
  window.set_begin_time(window.begin_time() + SeasonStart(context));
  window.set_end_time(window.end_time() + SeasonStart(context));
}

void MailLadderPrize(Context& context, const pb::CarnivalConfig& config) {
  const int rank = LadderRank(context);
  // Steps are the last rank of each tier, in rising order. With steps 1, 10 and 50, rank 7 finds
  // index 1, and rank 51 finds none.
  const auto step = std::ranges::lower_bound(config.step(), rank);
  if (rank == 0 || step == config.step().end()) return;
  const auto& prize = config.reward_list(static_cast<int>(step - config.step().begin())).reward_info();
  SendMail(context, rules::MAIL_TEMPLATE::carnival_rank, {{"RANK", std::to_string(rank)}},
           {prize.begin(), prize.end()});
}

}  // namespace

const google::protobuf::RepeatedPtrField<Campaign>& Campaigns(Context& context) {
  return Data(context).campaigns();
}

pb::CarnivalConfig Dated(Context& context, const Campaign& campaign) {
  pb::CarnivalConfig config = campaign.config();
  const pb::CarnivalConfig& texts = InLanguage(context, campaign.config(), campaign.en(), campaign.th());
  config.set_name(texts.name());
  config.set_desc(texts.desc());
  *config.mutable_condition_desc() = texts.condition_desc();
  // The default is the season's last second, still relative, so it has to be set before Date
  // shifts both ends.
  if (!config.has_end_time()) config.set_end_time(Data(context).season_days() * kSecondsPerDay - 1);
  Date(context, config);
  for (pb::MagicRecruit& window : *config.mutable_magic_recruit()) Date(context, window);
  return config;
}

std::optional<pb::MagicRecruit> OpenMagicWindow(Context& context) {
  for (const Campaign& campaign : Campaigns(context)) {
    for (pb::MagicRecruit window : campaign.config().magic_recruit()) {
      if (!IsOpen(context, window)) continue;
      Date(context, window);
      return window;
    }
  }
  return std::nullopt;
}

// The only campaign that is not listed.
bool IsFriendshipDoubled(Context& context) {
  return std::ranges::any_of(Campaigns(context), [&](const Campaign& campaign) {
    return !campaign.config().has_pos() && IsOpen(context, campaign.config());
  });
}

void TurnSeason(Context& context) {
  if (context.Get<state::Carnival>().season() == Season(context)) return;
  auto& carnival = context.Edit<state::Carnival>();
  // A new player has no past season to close, so only the number is noted.
  const bool is_first = !carnival.has_season();
  carnival.set_season(Season(context));
  if (is_first) return;

  carnival.clear_claimed();
  carnival.clear_packs();
  // With 40 login days including today the baseline is 39, so the new season starts at 1.
  const auto rebase = [&](int type) {
    const auto statistic = static_cast<ACHIEVEMENT_TYPE>(type);
    // Today's visit is already counted, and belongs to the new season.
    (*carnival.mutable_baselines())[type] =
        static_cast<int64_t>(Statistic(context, statistic)) - (statistic == ACHIEVEMENT_TYPE::login_days);
  };
  for (const Campaign& campaign : Campaigns(context)) {
    const pb::CarnivalConfig& config = campaign.config();
    if (KindOf(config) == rules::CARNIVAL_TYPE::ladder) MailLadderPrize(context, config);
    if (KindOf(config) == rules::CARNIVAL_TYPE::tmp_achievement && config.has_need_type())
      rebase(config.need_type());
    std::ranges::for_each(config.step_type(), rebase);
  }
}

void NotePackBought(Context& context, int diamonds) {
  auto& packs = *context.Edit<state::Carnival>().mutable_packs();
  // Each size is kept once a season, so buying it again changes nothing.
  if (std::ranges::count(packs, diamonds) == 0) packs.Add(diamonds);
}

}  // namespace server
