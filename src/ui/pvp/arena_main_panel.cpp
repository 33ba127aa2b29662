/*
 * Shows the arena mirror's current round in rows that are cloned once and then refilled. Taps send
 * requests to the mirror or open other screens; the rows, win marks, prizes and counts are redrawn
 * when an event brings the answer, and in full on each `Show`. `Init` must come first, because it
 * builds the rows that the reloads write to. `Update` runs the two clocks, the countdown to the
 * next round and the short lock between challenges.
 */
#include "ui/pvp/arena_main_panel.h"

#include <algorithm>

#include "logic/arena.h"
#include "logic/social.h"
#include "logic/social_events.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/panel_util.h"
#include "ui/home/home_screens.h"
#include "ui/pvp/rival_rows.h"
#include "ui/pvp/rule_msgboxes.h"

namespace game {
namespace {

constexpr float kFriendX = 425;
constexpr double kChallengeLock = 0.5;
// Of the prizes not yet reached, and of those reached.
constexpr uint32_t kRewardAhead = 0xF7F7F7;
constexpr uint32_t kRewardReached = 0xFFFFFF;
constexpr uint32_t kBeatenRow = 0xFFFF00;
constexpr uint32_t kOpenRow = 0xFFFFFF;

std::string Numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

}  // namespace

void ArenaMainPanel::Init() {
  LoadLayout("ui/arena_main_panel.xml");
  SetText("exchange_reward_btn", i18n().Get("arena_main_panel_exchange_reward_btn_text"));
  SetText("refresh_btn/Text_9", i18n().Get("arena_main_panel_Text_9"));
  for (int i = 1; i <= REWARD_COUNT; ++i)
    Find(Numbered("title_bg/reward_icon", i)).SetColor(engine::Color::Rgb(kRewardAhead));
  for (int i = 1; i <= RIVAL_NUM; ++i) Find(Numbered("title_bg/win", i)).SetVisible(false);
  BuildRows();
  last_touch_end_time_ = services().time.Now();

  OnClick("back_btn", [this] { OpenSubScene(screen::PvpSubScene{}); });
  OnClick("look_rule_btn", [this] { OpenPanel(screen::ArenaRuleMsgbox{}); });
  OnClick("refresh_btn", [this] {
    OpenPanel(screen::ConfirmMsgbox{.mode = client_constants::CONFIRM_MSGBOX_MODE::refresh_arena});
  });
  // The click only asks for the exchange list; it opens nothing itself.
  OnClick("exchange_reward_btn", [this] { mirrors().arena->QueryExchangeConfig(); });
  RegisterEvents();
}

// Positions count from 1, as in the mirror, while `rows_` counts from 0. What is set here lasts
// for the panel's life; what depends on the rival is left to `ReloadRow`.
void ArenaMainPanel::BuildRows() {
  CloneRivalRows(
      context(), Find("template"), Find<engine::ListView>("list_view"), RIVAL_NUM, {60, 60},
      [this](int pos, std::shared_ptr<engine::Node> node, std::unique_ptr<IconTemplateWithoutTextPanel> icon) {
        auto& friend_btn = node->Find<engine::Widget>("friend_btn");
        friend_btn.SetX(kFriendX);
        friend_btn.SetTag(pos);
        // The user id is read at the tap, not captured, because a refresh puts another rival in
        // the same row.
        OnClick(friend_btn, [this, pos] { mirrors().social->SearchFriend(rows_[pos - 1].user_id); });
        auto& challenge_btn = node->Find<engine::Widget>("challenge_btn");
        challenge_btn.SetTag(pos);
        // The click sounds only for a tap that the lock lets through.
        challenge_btn.OnRelease([this, pos] { Challenge(pos); });
        node->Find("win_icon").SetVisible(false);
        // Stored last, since this moves the node away and the buttons above are found through it.
        rows_[pos - 1] = {std::move(node), std::move(icon), "", kFriendX};
      });
}

void ArenaMainPanel::RegisterEvents() {
  graphic().RegisterEvent([this](const event::ArenaChallengeResult& result) {
    if (!IsVisible()) return;
    const Arena& arena = *mirrors().arena;
    // The challenges left are written for any result. Only a success goes on to the beaten rival's
    // row, the marks and the prizes.
    SetText("title_bg/challenge_num", std::to_string(arena.challenge_num()));
    if (result.result != "success") return;
    ReloadRow(arena.challenge_rival_pos());
    ShowWinMarks();
    TintRewards();
  });
  graphic().RegisterEvent([this](const event::ArenaRefreshRival&) {
    if (!IsVisible()) return;
    Reload();
    ScrollToTop();
  });
  graphic().RegisterEvent([this](const event::SearchPlayerResult& result) {
    // A search that found no player carries no info and opens nothing.
    if (!IsVisible() || !result.friend_info) return;
    OpenPanel(screen::SocialMsgbox{screen::SocialMsgbox::Mode::invite_player_msgbox, *result.friend_info});
  });
}

void ArenaMainPanel::Show() {
  Panel::Show();
  Reload();
  ScrollToTop();
}

void ArenaMainPanel::ScrollToTop() {
  // Laid out first, since a reload may have left rows out.
  auto& list = Find<engine::ListView>("list_view");
  list.ArrangeItems();
  list.ScrollToStart();
}

void ArenaMainPanel::Reload() {
  const Arena& arena = *mirrors().arena;
  for (int pos = 1; pos <= RIVAL_NUM; ++pos) ReloadRow(pos);
  ShowWinMarks();
  // A new login or a new round may have taken the wins away: the prizes follow the count every time.
  TintRewards();
  SetText("title_bg/challenge_num", std::to_string(arena.challenge_num()));
  // The mirror holds a point in time, the panel the time left until it. If that point has passed,
  // say 1000 when it is now 1030, the countdown shows zero and not -30.
  duration_ = std::max(0.0, static_cast<double>(arena.refresh_time()) - services().time.Now());
  SetText("refresh_btn/time", panel_util::GetTimeStr(duration_));
}

void ArenaMainPanel::ReloadRow(int pos) {
  // The position may come from the mirror's last challenge, so one outside 1 to 9 is ignored
  // before it can index `rows_`.
  if (pos < 1 || pos > RIVAL_NUM) return;
  Row& row = rows_[pos - 1];
  const RivalInfo* rival = mirrors().arena->GetSingleRivalInfo(pos);
  // A round with fewer rivals than places leaves the spare rows out of the list.
  row.node->SetVisible(rival != nullptr);
  if (rival == nullptr) return;

  row.icon->Show(IconTemplate::Thing::mercenary, false, rival->template_id);
  row.node->Find<engine::Text>("name").SetString(rival->leader_name);
  row.node->Find<engine::Text>("bp_value").SetString(std::to_string(rival->battle_point));

  engine::Node& friend_btn = row.node->Find("friend_btn");
  engine::Node& challenge_btn = row.node->Find("challenge_btn");
  // Both an empty id and "0" stand for a rival that is no player and cannot be befriended.
  const bool is_person = !rival->user_id.empty() && rival->user_id != "0";
  friend_btn.SetVisible(is_person && !mirrors().social->HasFriend(rival->user_id));
  challenge_btn.SetVisible(!rival->state);
  row.node->Find("win_icon").SetVisible(rival->state);
  // A beaten rival's challenge button is hidden, and the friend button moves into its place. The
  // stored `friend_x` brings it back when the row gets a new rival.
  friend_btn.SetX(rival->state ? challenge_btn.position().x : row.friend_x);
  row.node->Find("bg").SetColor(engine::Color::Rgb(rival->state ? kBeatenRow : kOpenRow));
  row.user_id = rival->user_id;
}

// The marks count wins and do not point at rows: two wins show marks 1 and 2, whichever rivals
// were beaten.
void ArenaMainPanel::ShowWinMarks() {
  const int wins = mirrors().arena->win_num();
  for (int i = 1; i <= RIVAL_NUM; ++i) Find(Numbered("title_bg/win", i)).SetVisible(i <= wins);
}

void ArenaMainPanel::TintRewards() {
  const int wins = mirrors().arena->win_num();
  // Prize i is reached at i squared wins, that is 1, 4 and 9. With 5 wins the first two are lit.
  for (int i = 1; i <= REWARD_COUNT; ++i) {
    Find(Numbered("title_bg/reward_icon", i))
        .SetColor(engine::Color::Rgb(i * i <= wins ? kRewardReached : kRewardAhead));
  }
}

void ArenaMainPanel::Update(double elapsed) {
  duration_ = std::max(0.0, duration_ - elapsed);
  SetText("refresh_btn/time", panel_util::GetTimeStr(duration_));
  // The lock opens only here, on the first frame more than half a second after the last accepted
  // tap. After a tap at 10.0, a frame at 10.5 still finds it shut.
  if (!challenge_open_ && services().time.Now() - last_touch_end_time_ > kChallengeLock) challenge_open_ = true;
}

// A tap while the lock is shut makes no sound, sends nothing and does not lengthen the wait. The
// lock is shut before the request goes out.
void ArenaMainPanel::Challenge(int pos) {
  if (!challenge_open_) return;
  last_touch_end_time_ = services().time.Now();
  challenge_open_ = false;
  audio().PlayEffect("click");
  mirrors().arena->ChallengeRival(pos);
}

}  // namespace game
