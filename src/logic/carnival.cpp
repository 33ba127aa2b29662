/*
 * Mirrors the running campaigns and works out which tabs have a reward to claim. `OnConfig`
 * rebuilds `listed_` and the parallel `marks_`, while `progress_`, keyed by campaign, outlives a
 * new configuration. Progress replies, pushes, claimed rewards and statistic changes all end in
 * `RecomputeMark`, which asks `HasClaim` and announces the tab. Configuration and progress may
 * arrive in either order, because a key known to one side alone is skipped until the other comes.
 * `TakeReward` screens a claim locally, and the stored state moves only when the server confirms
 * it.
 */
#include "logic/carnival.h"

#include <climits>

#include "logic/achievement.h"
#include "logic/bag.h"
#include "logic/bounded.h"
#include "logic/ladder.h"
#include "logic/reward.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "rules/config_manager.h"
#include "rules/list_text.h"
#include "util/client_constants.h"
#include "util/network.h"

namespace game {
namespace {

using rules::CARNIVAL_TYPE;

constexpr auto kGiftTaken = rules::PERMANENT_MARK::first_payment_reward;
constexpr int kCdkeyLength = 16;

// Compares nothing against the enum: a number that matches none of the handled kinds ends in the
// default branches below.
CARNIVAL_TYPE KindOf(const pb::CarnivalConfig& campaign) {
  return static_cast<CARNIVAL_TYPE>(campaign.carnival_type());
}

// A missing entry reads as 0.
template <class Number>
Number Entry(const google::protobuf::RepeatedField<Number>& list, int step) {
  // Steps count from 1, so step 2 of {7, 9} reads index 1 and gives 9, while steps 0 and 3 give 0.
  return step >= 1 && step <= list.size() ? list[step - 1] : 0;
}

// Needs a step of at least 1. The callers also keep it within the campaign's own steps or the
// existing list, which bounds how far the list can grow.
template <class Number>
void SetEntry(google::protobuf::RepeatedField<Number>& list, int step, int64_t value) {
  // New places are filled with 0, the same value that `Entry` gives for a missing one, so growing
  // the list changes no other step's reading.
  if (list.size() < step) list.Resize(step, 0);
  list[step - 1] = static_cast<Number>(value);
}

// Both ends are inclusive. It serves whole campaigns and single recruit windows alike, since both
// carry the two times.
template <class Window>
bool IsOpen(const Window& window, double now) {
  return static_cast<double>(window.begin_time()) <= now && now <= static_cast<double>(window.end_time());
}

// What a refused claim tells the player.
constexpr Refusal kRewardRefusals[] = {
    {"failure", "take_reward_failure"},
    {"not_in_carnival", "take_carnival_reward_time_is_not"},
    {"cant_meet_condition", "cant_take_reward_because_cant_meet_condition"},
    {"already_taken", "already_taken_the_reward"},
    {"bag_full", "bag_full"},
};

// What a refused gift code tells the player.
constexpr Refusal kCdkeyRefusals[] = {
    {"already_taken", "already_taken_by_myself"},
    {"cant_use_this_key", "cant_use_this_key"},
    {"this_key_not_exist", "this_key_not_exist"},
    {"other_player_taken", "other_player_taken"},
    {"out_of_date", "cdkey_out_of_date"},
    {"bag_full", "bag_full"},
    {"server_error", "cdkey_server_error"},
    {"channel_error", "cdkey_channel_error"},
    {"failure", "cdkey_failure"},
};

}  // namespace

Carnival::Carnival(Services& services, Achievement& achievement, Bag& bag, Ladder& ladder, Troop& troop,
                   Later<User> user)
    : Mirror(services), achievement_(achievement), bag_(bag), ladder_(ladder), troop_(troop), user_(user) {
  // Registered here and not in `Init`, so it is set once per object. The listener may fire while
  // `listed_` is still empty, and then does nothing.
  achievement_.SetStatisticListener([this](rules::ACHIEVEMENT_TYPE type) { OnStatisticChanged(type); });
}

void Carnival::Init() {
  progress_.clear();
  token_list_.clear();
  listed_.clear();
  marks_.clear();
  hidden_.clear();
  windows_.clear();
  // The one place where `friendship_double_` goes back to false; `OnConfig` can only raise it.
  entire_mark_ = friendship_double_ = false;
  network_.RegisterEvent([this](const pb::QueryCarnivalConfigRet& reply) { OnConfig(reply); });
  network_.RegisterEvent([this](const pb::QueryCarnivalInfoRet& reply) {
    for (const pb::CarnivalInfo& info : reply.carnival_info()) {
      // Replaces the campaign's whole progress, then announces its tab if it is listed. Progress
      // for an unlisted key is kept for a later configuration.
      progress_[info.key()] = info;
      RecomputeMark(info.key(), true);
    }
  });
  network_.RegisterEvent([this](const pb::UpdateCarnivalInfoRet& reply) {
    for (const pb::CarnivalUpdate& update : reply.carnival_info()) OnUpdate(update);
  });
  network_.RegisterEvent([this](const pb::TakeCarnivalRewardRet& reply) { OnRewardTaken(reply); });
  network_.RegisterEvent([this](const pb::TakeRewardByCdkeyRet& reply) { OnCdkey(reply); });
  network_.RegisterEvent([this](const pb::QueryTokenRet& reply) {
    for (const pb::TokenInfo& token : reply.item_list()) {
      // Ids that the token table does not know are dropped. Tokens that the reply leaves out keep
      // their earlier count.
      if (tables().carnival_token_config.Find(token.item_id()))
        token_list_[token.item_id()] = Counted(token.count());
    }
  });
}

Carnival::ValueAndStatus Carnival::GetCurValueAndRewardStatus(const pb::CarnivalConfig& campaign, int step) const {
  // Ladder and collection are answered before the progress lookup because neither reads
  // `progress_`. Status 0 also means that a ladder never shows a claim.
  if (KindOf(campaign) == CARNIVAL_TYPE::ladder) return {ladder_.GetCurRank(), 0};
  if (KindOf(campaign) == CARNIVAL_TYPE::collect_item) {
    // The collected ids name either event tokens or bag items, and `held` hides the difference
    // from the rest of the branch.
    const bool tokens = campaign.need_type() == NumberOf(rules::REWARD_TYPE::carnival_token);
    const auto held = [&](int id) { return tokens ? GetTokenNum(id) : bag_.GetItemCount(id); };
    // The server pays once for every whole set, and takes the set.
    std::optional<int64_t> sets;
    // The scarcest piece decides the number of sets. With needs of 2 and 3 and holdings of 7 and
    // 5, the quotients are 3 and 1, so there is 1 set. A piece that needs 0 is passed over, and if
    // none counts the result is 0.
    for (int piece = 1; piece <= campaign.collect_id_size() && !campaign.collect_step().empty(); ++piece) {
      const int64_t need = Entry(campaign.collect_step(0).step_info(), piece);
      // Starting from `INT_MAX` caps the minimum, so the later cast to `int` loses nothing.
      if (need > 0) sets = std::min(sets.value_or(INT_MAX), held(campaign.collect_id(piece - 1)) / need);
    }
    return {held(Entry(campaign.collect_id(), step)), static_cast<int>(sets.value_or(0))};
  }

  const auto stored = progress_.find(campaign.key());
  // Without stored progress both value and status are 0, so no step can be claimed.
  if (stored == progress_.end()) return {};
  const pb::CarnivalInfo& info = stored->second;
  const int status = Entry(info.step_reward(), step);
  switch (KindOf(campaign)) {
    case CARNIVAL_TYPE::tmp_achievement: return {info.cur_value(), status};
    case CARNIVAL_TYPE::achievement_value: {
      const auto statistic = static_cast<rules::ACHIEVEMENT_TYPE>(campaign.need_type());
      // The value comes live from the achievements and not from the stored `cur_value`; the status
      // still comes from the stored progress. That is why `OnStatisticChanged` has to recompute
      // the mark.
      return {static_cast<int64_t>(achievement_.GetStatisticValue(statistic)), status};
    }
    case CARNIVAL_TYPE::multi_achievement:
      // With no values stored at all, the status is forced to 0 even if a claim is recorded as
      // open.
      return {Entry(info.cur_value_multi(), step), info.cur_value_multi().empty() ? 0 : status};
    case CARNIVAL_TYPE::single_payment: return {Entry(info.cur_value_multi(), step), status};
    // The gift has one claim, so its status is read from step 1 whatever step was asked for.
    case CARNIVAL_TYPE::first_payment: return {info.cur_value(), Entry(info.step_reward(), 1)};
    default: return {};
  }
}

int64_t Carnival::GetTokenNum(int token_id) const {
  const auto token = token_list_.find(token_id);
  return token == token_list_.end() ? 0 : token->second;
}

int64_t Carnival::GetTokenNum(std::string_view token_id) const {
  // Text that does not parse as a number is looked up as id 0.
  return GetTokenNum(rules::ParseNumber<int>(token_id).value_or(0));
}

// Not a plain getter: finding an open window also sets the door's cost in the troop, and finding
// none leaves that cost alone. The pointer leads into `windows_`, so it must not be kept past the
// next `OnConfig` or `Init`. The unnamed argument merely picks this overload.
const pb::MagicRecruit* Carnival::GetSpecialCarnival(MagicDoor /*selector*/) {
  const auto window = std::ranges::find_if(windows_, [&](const auto& each) { return IsOpen(each, time_.Now()); });
  if (window == windows_.end()) return nullptr;
  troop_.SetMagicDoorCost(window->price());
  return &*window;
}

// The pointer leads into `hidden_`, which `OnConfig` and `Init` clear.
const pb::CarnivalConfig* Carnival::GetSpecialCarnival(CARNIVAL_TYPE kind) const {
  const auto hidden = hidden_.find(NumberOf(kind));
  return hidden != hidden_.end() && IsOpen(hidden->second, time_.Now()) ? &hidden->second : nullptr;
}

void Carnival::TakeReward(const pb::CarnivalConfig& campaign, int step) {
  // Refreshes the mark for the check below without telling the UI.
  RecomputeMark(campaign.key(), false);
  // The first payment and collections skip the mark and leave that decision to the server. For the
  // others the mark covers the whole campaign: a step that is not ready gets past this check while
  // another step is.
  if (KindOf(campaign) != CARNIVAL_TYPE::first_payment && KindOf(campaign) != CARNIVAL_TYPE::collect_item) {
    const std::optional<size_t> index = IndexOf(campaign.key());
    if (!index || !marks_[*index]) return Prompt("cant_take_reward_because_cant_meet_condition");
  }
  // Adds up the amounts of item rewards alone; other reward types take no bag space here. The
  // 64-bit sum of bounded amounts leaves room for a long list.
  int64_t items = 0;
  if (step >= 1 && step <= campaign.reward_list_size()) {
    for (const pb::RewardInfo& reward : campaign.reward_list(step - 1).reward_info()) {
      // No bag holds more than the largest, so a reward of more can be counted as that.
      if (reward.reward_type() == NumberOf(rules::REWARD_TYPE::item))
        items += Bounded(reward.param2(), 0, rules::MAX_BAG_CAPACITY);
    }
  }
  // An exact fit passes: rewards of 3 and 2 items need 5 free places, and 5 are enough.
  if (bag_.GetSpaceCount() < items) return Prompt("bag_full");

  pb::TakeCarnivalReward request;
  request.set_key(campaign.key());
  request.set_step(step);
  network_.Send(request);
}

void Carnival::TakeRewardByCdkey(const std::string& text) {
  if (text.empty()) return Prompt("ticket_can_not_null");
  const std::string_view code = rules::FirstWord(text);
  // Reached by text that is not empty but holds no word; it is ignored without a prompt.
  if (code.empty()) return;
  // The length is that of the first word, counted in bytes, so a character of several bytes counts
  // more than once.
  if (code.size() != kCdkeyLength) return Prompt("ticket_len_16");
  pb::TakeRewardByCdkey request;
  request.set_cdkey(text);
  network_.Send(request);
}

// Counts from 0, as `marks_` does; the tab positions given to the UI are one higher.
std::optional<size_t> Carnival::IndexOf(const std::string& key) const {
  const auto campaign = std::ranges::find(listed_, key, &pb::CarnivalConfig::key);
  return campaign == listed_.end() ? std::nullopt : std::optional<size_t>(campaign - listed_.begin());
}

bool Carnival::HasClaim(const pb::CarnivalConfig& campaign) const {
  // A collection keeps no progress here, so its tab always calls the player to look.
  if (KindOf(campaign) == CARNIVAL_TYPE::collect_item) return true;
  if (KindOf(campaign) == CARNIVAL_TYPE::first_payment) {
    // Any payment on record opens the gift, and the permanent mark closes it for good, so the
    // stored progress is not consulted.
    return achievement_.GetStatisticValue(rules::ACHIEVEMENT_TYPE::all_payment) > 0 &&
           !user_->GetPermanentMark(kGiftTaken);
  }
  for (int step = 1; step <= campaign.step_size(); ++step) {
    const auto [value, status] = GetCurValueAndRewardStatus(campaign, step);
    const int64_t need = campaign.step(step - 1);
    // A single payment must match the step's amount exactly and may have several claims open; the
    // other kinds need at least the amount and exactly one open claim. With a need of 100, a value
    // of 120 and status 1, an achievement step can be claimed and a single payment step cannot.
    if (KindOf(campaign) == CARNIVAL_TYPE::single_payment ? status > 0 && value == need
                                                          : status == 1 && value >= need)
      return true;
  }
  return false;
}

void Carnival::RecomputeMark(const std::string& key, bool notify) {
  const std::optional<size_t> index = IndexOf(key);
  // Progress is required even for the kinds that `HasClaim` answers without it, so a collection's
  // tab stays unmarked until the server has sent an entry for its key.
  if (!index || !progress_.contains(key)) return;
  marks_[*index] = HasClaim(listed_[*index]);
  // Callers that pass false get neither the event nor a new `entire_mark_`. `OnConfig` uses this
  // to settle the total once after its loop.
  if (!notify) return;
  entire_mark_ = std::ranges::count(marks_, true) > 0;
  // Sent even when the mark has not changed, with the position counted from 1.
  graphic_.DispatchEvent(event::RemindCarnival{static_cast<int>(*index) + 1, marks_[*index]});
}

void Carnival::OnStatisticChanged(rules::ACHIEVEMENT_TYPE type) {
  for (const pb::CarnivalConfig& campaign : listed_) {
    // Matches the kind whose value `GetCurValueAndRewardStatus` reads from the achievements, and
    // within it the campaigns that count this very statistic.
    if (KindOf(campaign) == CARNIVAL_TYPE::achievement_value && campaign.need_type() == rules::NumberOf(type))
      RecomputeMark(campaign.key(), true);
  }
}

void Carnival::OnConfig(const pb::QueryCarnivalConfigRet& reply) {
  // An empty reply keeps the previous campaigns instead of clearing them.
  if (reply.config().empty()) return;
  listed_.clear();
  hidden_.clear();
  windows_.clear();
  for (const pb::CarnivalConfig& campaign : reply.config()) {
    // A campaign without a position gets no tab. It is kept in `hidden_` if its visible type is
    // friendship and dropped otherwise; of two with the same kind, the later one stays.
    if (!campaign.has_pos()) {
      if (campaign.visible_type() == rules::NumberOf(client_constants::CARNIVAL_VISIBLE_TYPE::friendship))
        hidden_[campaign.carnival_type()] = campaign;
      continue;
    }
    // A gift already taken gets no tab, whatever the server still lists.
    if (KindOf(campaign) == CARNIVAL_TYPE::first_payment && user_->GetPermanentMark(kGiftTaken)) continue;
    if (KindOf(campaign) == CARNIVAL_TYPE::magic_recruit)
      windows_.assign(campaign.magic_recruit().begin(), campaign.magic_recruit().end());
    listed_.push_back(campaign);
  }
  // Once set, it stays for the login.
  friendship_double_ = friendship_double_ || !hidden_.empty();
  // Sorting must come before the marks are filled, because `marks_` is matched to `listed_` by
  // index alone. Campaigns with equal positions keep the server's order.
  std::ranges::stable_sort(listed_, {}, &pb::CarnivalConfig::pos);
  marks_.assign(listed_.size(), false);
  for (const pb::CarnivalConfig& campaign : listed_) RecomputeMark(campaign.key(), false);
  entire_mark_ = std::ranges::count(marks_, true) > 0;
}

void Carnival::OnUpdate(const pb::CarnivalUpdate& update) {
  const std::optional<size_t> index = IndexOf(update.key());
  // An update changes progress that is already stored. Without an entry it is dropped, so the
  // subscript below never creates a partial one.
  if (!index || !progress_.contains(update.key())) return;
  const pb::CarnivalConfig& campaign = listed_[*index];
  pb::CarnivalInfo& info = progress_[update.key()];
  switch (KindOf(campaign)) {
    case CARNIVAL_TYPE::tmp_achievement:
    case CARNIVAL_TYPE::achievement_value: info.set_cur_value(update.new_value()); break;
    case CARNIVAL_TYPE::multi_achievement:
      // Several steps may count the same thing, and each of them takes the new value. With step
      // types {5, 7, 5}, an update of 12 for type 5 sets steps 1 and 3.
      for (int step = 1; step <= campaign.step_type_size(); ++step) {
        if (campaign.step_type(step - 1) == update.need_type())
          SetEntry(*info.mutable_cur_value_multi(), step, update.new_value());
      }
      break;
    case CARNIVAL_TYPE::single_payment:
      // For this kind `need_type` carries the step number, and the new value is the step's count
      // of open claims, not an amount paid. The range check keeps a stray step from growing the
      // list.
      if (update.need_type() >= 1 && update.need_type() <= campaign.step_size())
        SetEntry(*info.mutable_step_reward(), update.need_type(), update.new_value());
      break;
    default: break;
  }
  RecomputeMark(update.key(), true);
}

void Carnival::OnRewardTaken(const pb::TakeCarnivalRewardRet& reply) {
  PromptFor(reply.result(), kRewardRefusals);
  if (reply.result() != "success") return;
  if (const std::optional<size_t> index = IndexOf(reply.key())) {
    const CARNIVAL_TYPE kind = KindOf(listed_[*index]);
    const auto info = progress_.find(reply.key());
    // The gift is spent whether or not its progress was ever told.
    if (kind == CARNIVAL_TYPE::first_payment) user_->SetPermanentMark(kGiftTaken);
    if (kind != CARNIVAL_TYPE::first_payment && kind != CARNIVAL_TYPE::collect_item && info != progress_.end()) {
      // Uses up one open claim: 2 becomes 1 and the step can be claimed again, 1 becomes 0 and
      // closes it. A count of 0 is left alone, so it never goes negative.
      if (const int open = Entry(info->second.step_reward(), reply.step()); open > 0)
        SetEntry(*info->second.mutable_step_reward(), reply.step(), open - 1);
    }
    // Must follow the changes above, because `HasClaim` reads both the permanent mark and the open
    // claims.
    RecomputeMark(reply.key(), true);
  }
  // Both events go out even if the campaign has left the list since the claim, as the reward was
  // granted all the same.
  graphic_.DispatchEvent(event::UpdateSubCarnivalRewardStatus{});
  graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
}

// A gift code belongs to no campaign, so no progress or mark changes here.
void Carnival::OnCdkey(const pb::TakeRewardByCdkeyRet& reply) {
  if (reply.result() == "success") graphic_.DispatchEvent(event::ShowWorldSubPanel{screen::RewardPanel{}});
  PromptFor(reply.result(), kCdkeyRefusals);
}

}  // namespace game
