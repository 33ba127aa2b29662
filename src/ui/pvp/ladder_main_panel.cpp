/*
 * Shows the ladder in two lists built alike: the rows are cloned once in Init, kept in fixed
 * arrays, and refilled from the ladder mirror when a list is shown. The main panel reads the
 * mirror in Reload, on Show and on a rival update, and between those Update counts the cooldown
 * down by itself. The buttons for challenges and queries only call the mirrors. Init has to run
 * before Show, because the rows are dereferenced without a check.
 */
#include "ui/pvp/ladder_main_panel.h"

#include <cmath>

#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "logic/arena.h"
#include "logic/ladder.h"
#include "rules/constants.h"
#include "ui/common/panel_util.h"
#include "ui/home/home_screens.h"
#include "ui/pvp/rival_rows.h"
#include "ui/pvp/rule_msgboxes.h"

namespace game {
namespace {

// Out of 255, so the backings below the podium are about half see-through.
constexpr float kTopTenOpacity = 128;
constexpr double kTopTenScroll = 0.2;

}  // namespace

void LadderMainPanel::Init() {
  LoadLayout("ui/ladder_main_panel.xml");
  SetText("top/rank_desc", i18n().Get("ladder_main_rank_desc_text"));
  SetText("reward_bg/desc", i18n().Get("ladder_main_reward_desc_text"));
  SetText("top/cd_0", i18n().Get("ladder_main_challenge_cd_0_text"));
  SetText("exchange_reward_btn", i18n().Get("ladder_main_exchange_reward_btn_text"));
  SetText("top_ten_rank_btn", i18n().Get("ladder_main_top_ten_rank_btn_text"));
  CloneRivalRows(
      context(), Find("template"), Find<engine::ListView>("list_view"), MAX_RIVAL_NUM, {60, 60},
      [this](int pos, std::shared_ptr<engine::Node> node, std::unique_ptr<IconTemplateWithoutTextPanel> icon) {
        auto& challenge_btn = node->Find<engine::Widget>("challenge_btn");
        challenge_btn.SetTag(pos);
        // The click holds the position and not a rival, so it challenges whoever stands at that
        // position when it is tapped, even after a reload.
        OnClick(challenge_btn, [this, pos] { mirrors().ladder->ChallengeRival(pos); });
        // Positions run from 1 and the array from 0: rival 1 is kept in rows_[0], rival 10 in
        // rows_[9].
        rows_[pos - 1] = {std::move(node), std::move(icon)};
      });

  // A hidden panel can ignore the update, since Show reloads before it appears.
  graphic().RegisterEvent([this](const event::LadderUpdateRival&) {
    if (IsVisible()) Reload();
  });
  OnClick("back_btn", [this] { OpenSubScene(screen::PvpSubScene{}); });
  OnClick("look_rule_btn", [this] { OpenPanel(screen::LadderRuleMsgbox{}); });
  OnClick("top_ten_rank_btn", [this] { mirrors().ladder->TopTenQuery(); });
  OnClick("exchange_reward_btn", [this] { mirrors().arena->QueryExchangeConfig(); });
}

void LadderMainPanel::Show() {
  // Reload decides which rows are visible, so it comes before the list is arranged and scrolled to
  // its end.
  Reload();
  // The rivals nearest the player's own rank stand at the list's far end.
  Find<engine::ListView>("list_view").ArrangeItems();
  Find<engine::ListView>("list_view").ScrollToEnd();
  Panel::Show();
}

void LadderMainPanel::Reload() {
  const Ladder& ladder = *mirrors().ladder;
  // The mirror gives the moment at which the cooldown ends, not a length: an end at 1000 with the
  // clock at 940 leaves 60. An end already past gives a negative number, which ShowCoolDown prints
  // as zero.
  duration_ = static_cast<double>(ladder.challenge_cd()) - services().time.Now();
  SetText("top/rank_value", std::to_string(ladder.GetCurRank()));
  SetText("top/challenge_num", std::to_string(ladder.challenge_num()));
  for (int pos = 1; pos <= MAX_RIVAL_NUM; ++pos) {
    Row& row = rows_[pos - 1];
    const RivalInfo* rival = ladder.GetSingleRivalInfo(pos);
    // A shorter list than ten leaves the spare rows out.
    row.node->SetVisible(rival != nullptr);
    if (rival == nullptr) continue;
    row.node->Find<engine::Text>("name").SetString(rival->leader_name);
    // A rival may come without a rank; the text is then emptied, so that the rank of an earlier
    // rival does not stay in the reused row.
    row.node->Find<engine::Text>("rank_value").SetString(rival->rank ? std::to_string(*rival->rank) : "");
    row.node->Find<engine::Text>("bp_value").SetString(std::to_string(rival->battle_point));
    row.icon->Show(IconTemplate::Thing::mercenary, false, rival->template_id);
  }
  SetText("reward_bg/num", std::to_string(rules::LadderRewardOf(ladder.GetCurRank())));
  ShowCoolDown();
}

void LadderMainPanel::Update(double elapsed) {
  // Runs on below zero without harm to the display; the next Reload sets it afresh from the clock,
  // which also removes any drift.
  duration_ -= elapsed;
  ShowCoolDown();
}

void LadderMainPanel::ShowCoolDown() {
  SetText("top/cd", duration_ > 0 ? panel_util::GetTimeStr(duration_, true) : "0:00");
}

void LadderTopTenMsgbox::Init() {
  LoadLayout("ui/ladder_top_ten_msgbox.xml");
  SetText("title/name", i18n().Get("ladder_top_ten_title"));
  CloneRivalRows(
      context(), Find("template"), Find<engine::ListView>("list_view"), WORLD_RANK_TOP_TEN, {50, 60},
      [this](int pos, std::shared_ptr<engine::Node> node, std::unique_ptr<IconTemplateWithoutTextPanel> icon) {
        // The two arrays run in parallel: a row and its icon share one index.
        rows_[pos - 1] = std::move(node);
        icons_[pos - 1] = std::move(icon);
      });
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), ScreenName::Of<screen::LadderTopTenMsgbox>());
}

void LadderTopTenMsgbox::Show() {
  Panel::Show();
  for (int pos = 1; pos <= WORLD_RANK_TOP_TEN; ++pos) {
    engine::Node& row = *rows_[pos - 1];
    const RivalInfo* entry = mirrors().ladder->GetTopTenPlayerInfo(pos);
    row.SetVisible(entry != nullptr);
    if (entry == nullptr) continue;
    // A missing rank becomes 0, which is printed as such and falls outside the range that earns a
    // reward below.
    const int rank = entry->rank.value_or(0);
    row.Find<engine::Text>("name").SetString(entry->leader_name);
    row.Find<engine::Text>("bp_value").SetString(std::to_string(entry->battle_point));
    // The reward goes by the rank that the entry carries, not by its row: rank 4 in the first row
    // earns what rank 4 earns, and a rank of 0 or 12 shows 0.
    row.Find<engine::Text>("rank").SetString(std::to_string(rank));
    // The podium's rewards are its own; from the fourth rank on, all of the top ten earn alike.
    row.Find<engine::Text>("reward_num")
        .SetString(std::to_string(rank >= 1 && rank <= 10 ? rules::LadderRewardOf(rank) : 0));
    icons_[pos - 1]->Show(IconTemplate::Thing::mercenary, false, entry->template_id);
    // The first three rows are dressed by where they stand, whatever ranks the server gave them.
    auto& backing = row.Find<engine::Image>("rank_bg");
    const bool podium = pos <= 3;
    backing.SetPicture(podium ? "bg/rank_decorate.png" : "bg/heroformation_bgempty_d.png");
    backing.SetOpacity(podium ? 255 : kTopTenOpacity);
  }
  auto& list = Find<engine::ListView>("list_view");
  // Arranged after the loop, once it is settled which rows are visible.
  list.ArrangeItems();
  list.ScrollToStart(kTopTenScroll);
}

}  // namespace game
