/*
 * Fills the battle screen and turns the troops' numbers into text, bars and a floating label. Init
 * looks up the widgets once and keeps raw pointers to them, so it has to run before the rest. Show
 * then takes each side's present battle points as its full bar, and UpdateBattlePoint measures
 * each change against the value last shown. ShowLeaveBtn ends the course by arming the touch
 * layer, whose next lifted touch dispatches HideBattleRoom; Show disarms it again, so one panel
 * can serve battle after battle.
 */
#include "ui/battle/battle_panel.h"

#include <fmt/core.h>

#include "engine/widget/image.h"
#include "lib/troop.h"
#include "logic/arena.h"
#include "logic/battle_room_event.h"
#include "logic/ladder.h"
#include "logic/social.h"
#include "logic/troop.h"
#include "logic/vip.h"
#include "ui/common/panel_util.h"
#include "util/client_constants.h"

namespace game {
namespace {

namespace BATTLE = client_constants::BATTLE;

// Handed back in BattlePointChange::anchor as the place where that side's number starts to rise;
// this code does not move the label itself.
constexpr engine::Vec2 kLeftAnchor{150, 576};
constexpr engine::Vec2 kRightAnchor{490, 576};
// What a change's plate leaves around its digits.
constexpr engine::Vec2 kPlateMargin{10, 4};

// Rounds to a whole number and keeps a minus sign: 12.6 gives "13" and -12.6 gives "-13".
std::string Whole(double value) { return fmt::format("{:.0f}", value); }

}  // namespace

void BattlePanel::Init() {
  LoadLayout("ui/battle_panel.xml");
  // Index 0 is the left side and 1 the right, here and wherever boxes_ is read.
  for (int side = 0; side < 2; ++side) {
    TroopBox& box = boxes_[side];
    box.root = &Find<engine::Node>(side == 0 ? "troop1" : "troop2");
    box.bar = &box.root->Find<engine::LoadingBar>("bp_lbar");
    box.bp = &box.root->Find<engine::Text>("bp");
  }
  skip_btn_ = &Find<engine::Button>("skip_btn");
  bp_add_ = &Find<engine::BitmapText>("bp_add");
  bp_minus_ = &Find<engine::BitmapText>("bp_minus");
  // The whole screen leaves the battle once the result has played; the touch is taken from the start,
  // so that nothing below the battle ever sees it.
  Find("leave_layer").OnTouch([this](const engine::Touch& touch) {
    // The flag is read at the moment of the touch, so taps made while the battle still plays are
    // swallowed without effect.
    if (touch.phase == engine::TouchPhase::kEnded && can_leave_battle_)
      graphic().DispatchEvent(event::HideBattleRoom{});
  });
  Hide();
}

void BattlePanel::Show(rules::BATTLE_TYPE battle_type, int64_t data, const BattleTroop& left_troop,
                       const BattleTroop& right_troop) {
  for (const BattleTroop* troop : {&left_troop, &right_troop}) {
    TroopBox& box = boxes_[troop->is_left() ? 0 : 1];
    // The starting points become the full bar, so this must be set before ShowBattlePoint divides
    // by it; a max_bp left from the last battle would give a wrong bar.
    box.max_bp = troop->numbers().cur_bp();
    ShowBattlePoint(box, troop->numbers().cur_bp());
    const rules::Properties& properties = troop->numbers().properties();
    box.root->Find<engine::Text>("speed").SetString(std::to_string(properties.speed));
    box.root->Find<engine::Text>("defense").SetString(std::to_string(properties.defense));
    box.root->Find<engine::Text>("dodge").SetString(std::to_string(properties.dodge));
    box.root->Find<engine::Text>("authority").SetString(std::to_string(properties.authority));
  }
  boxes_[0].root->Find<engine::Text>("role_name").SetString(mirrors().troop->GetLeaderName());
  boxes_[1].root->Find<engine::Text>("role_name").SetString(RightName(battle_type, data));
  SetText("turn_text", "0");

  const VipInfo* vip = mirrors().vip->GetVipInfo(rules::VIP_TYPE::adventure);
  // Two cases offer the skip from the first turn: the inner test channel, and an adventure VIP
  // whose end time is still ahead of the server's clock. Otherwise the button waits for
  // UpdateTurn.
  const bool skips_at_once =
      services().system.CHANNEL() == CHANNEL_TEST_INNER ||
      (vip != nullptr && static_cast<double>(vip->end_time) > services().time.GetServerTime());
  skip_btn_->SetVisible(skips_at_once);
  bp_add_->SetVisible(false);
  bp_minus_->SetVisible(false);
  // Clears what ShowLeaveBtn set in an earlier battle; without it the first tap would leave the
  // new one.
  can_leave_battle_ = false;
  panel_util::HideTapHint(Find("leave_tip"));
  Panel::Show();
}

// What data means depends on the battle type: a key into the monster table for monsters and
// golems, the rival's key for the arena. Ladder and friend battles ignore it and ask their mirror
// for the current rival. A missing row or rival gives an empty name.
std::string BattlePanel::RightName(rules::BATTLE_TYPE battle_type, int64_t data) const {
  using enum rules::BATTLE_TYPE;
  switch (battle_type) {
    case vs_monster:
    case vs_golem: {
      const rules::MonsterRow* monster = tables().monster_config.Find(data);
      return monster ? monster->name : "";
    }
    case vs_arena_player: {
      const RivalInfo* rival = mirrors().arena->GetSingleRivalInfo(static_cast<int>(data));
      return rival ? rival->leader_name : "";
    }
    case vs_ladder_player: {
      const auto& rival = mirrors().ladder->GetChallengingRivalInfo();
      return rival ? rival->leader_name : "";
    }
    case vs_friend: {
      const auto& rival = mirrors().social->GetRivalInfo();
      return rival ? rival->leader_name : "";
    }
  }
  return "";
}

void BattlePanel::UpdateTurn(int turn) {
  SetText("turn_text", std::to_string(turn));
  // Turns 1 to 4 leave the button as Show set it; from turn 5 on it is shown to players without
  // the early skip too.
  if (turn >= 5) ShowSkipBtn();
}

// Puts the change into one of two shared labels, updates the side's box and returns the label for
// the caller to float. Both sides use the same pair of labels, so a later change overwrites the
// text of an earlier one with the same sign.
BattlePanel::BattlePointChange BattlePanel::UpdateBattlePoint(int troop_id, double cur_bp) {
  const bool is_left = troop_id == BATTLE::left_troop_id;
  TroopBox& box = boxes_[is_left ? 0 : 1];
  BattlePointChange change{nullptr, is_left ? kLeftAnchor : kRightAnchor, is_left};
  // Against what shows, which stops at 0, so that a blow past 0 floats its whole size.
  const double delta = cur_bp - box.cur_bp;
  if (delta != 0) {
    // The left side's number grows rightwards from its anchor and the right side's leftwards, so
    // long numbers extend towards the middle.
    const engine::Vec2 anchor = is_left ? engine::Vec2{0, 0.5F} : engine::Vec2{1, 0.5F};
    bp_add_->SetAnchor(anchor);
    bp_minus_->SetAnchor(anchor);
    engine::BitmapText& shown = delta > 0 ? *bp_add_ : *bp_minus_;
    engine::BitmapText& hidden = delta > 0 ? *bp_minus_ : *bp_add_;
    // A negative number brings its own sign from Whole; a gain needs the plus added.
    shown.SetString(delta > 0 ? "+" + Whole(delta) : Whole(delta));
    auto& plate = shown.Find<engine::Image>("plate");
    // Sized after SetString, since the label's size follows its digits. A label of 60 by 20 gets a
    // plate of 80 by 28, placed at the label's middle.
    plate.SetSize({shown.size().width + 2 * kPlateMargin.x, shown.size().height + 2 * kPlateMargin.y});
    plate.SetPosition(shown.size().ToVec2() / 2.0F);
    shown.SetVisible(true);
    hidden.SetVisible(false);
    change.label = &shown;
  }
  // Has to follow the delta above, because it overwrites box.cur_bp.
  ShowBattlePoint(box, cur_bp);
  return change;
}

void BattlePanel::ShowLeaveBtn() {
  can_leave_battle_ = true;
  skip_btn_->SetVisible(false);
  // The result stays until a tap, so the screen says that a tap goes on.
  panel_util::ShowTapHint(Find("leave_tip"));
}

void BattlePanel::ShowBattlePoint(TroopBox& box, double value) {
  value = std::max(value, 0.0);
  // A side that began with nothing has an empty bar rather than a division by zero.
  box.bar->SetPercent(box.max_bp > 0 ? std::min(value / box.max_bp * 100, 100.0) : 0);
  box.bp->SetString(Whole(value));
  box.cur_bp = value;
}

}  // namespace game
