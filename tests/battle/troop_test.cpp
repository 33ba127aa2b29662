#include "battle_test.h"
#include "engine/render/pictures.h"
#include "engine/widget/bitmap_text.h"
#include "engine/widget/loading_bar.h"

namespace game {
namespace {

using Troops = BattleTest;
using engine::Vec2;

// The placed figures of a troop of n, left and right, as the columns and rows put them.
TEST_F(Troops, FiguresStandInColumnsCentredOnTheirSide) {
  struct Case {
    int count;
    std::vector<Vec2> left;
    Vec2 right_first;
    std::vector<int> per_column;
  };
  const std::vector<Case> cases = {
      {1, {{143, 389}}, {497, 389}, {1}},
      {2, {{174, 389}, {112, 389}}, {466, 389}, {1, 1}},
      {3, {{174, 389}, {112, 350}, {112, 428}}, {466, 389}, {1, 2}},
      {7, {{205, 389}, {143, 350}, {143, 428}, {81, 350}, {81, 428}, {81, 272}, {81, 506}}, {435, 389}, {1, 2, 4}},
      {8,
       {{236, 389}, {174, 350}, {174, 428}, {112, 350}, {112, 428}, {112, 272}, {112, 506}, {50, 389}},
       {404, 389},
       {1, 2, 4, 1}},
      {25, {{236, 389}, {174, 350}, {174, 428}}, {404, 389}, {1, 8, 8, 8}},
  };
  for (const Case& troop : cases) {
    for (BattleTroop* side : {&room().left_troop(), &room().right_troop()}) {
      side->SetRoleNum(troop.count);
      side->UpdateFormation();
      EXPECT_EQ(side->role_num_per_col(), troop.per_column) << troop.count;
    }
    for (size_t i = 0; i < troop.left.size(); ++i) EXPECT_EQ(room().left_troop().init_position(i), troop.left[i]);
    EXPECT_EQ(room().right_troop().init_position(0), troop.right_first) << troop.count;
  }
  const BattleTroop& full = room().left_troop();
  std::set<std::pair<float, float>> places;
  for (int i = 0; i < 25; ++i) places.insert({full.init_position(i).x, full.init_position(i).y});
  EXPECT_EQ(places.size(), 25) << "no two figures share a place";
  EXPECT_EQ(full.init_position(24).y, 389 + 78 * 3.5F);
}

// Every row of the action table, alone and along its chain, comes to an end; a chain at rest is
// drawn as its pictures again, unless it was the last of a battle.
TEST_F(Troops, EveryActionChainEnds) {
  rig::ReceiveFriendDuel(player, 3, "300:300#0:0:0:0 0:0:0:0", {}, true);
  BattleTroop& troop = room().right_troop();
  for (const rules::RoleActionRow& action : tables().role_action_config) {
    troop.SetAction(action.ID);
    troop.StartPlayAction();
    const bool is_final = action.ID == client_constants::BATTLE::death_action ||
                          action.ID == client_constants::BATTLE::victory_action;
    double played = 0;
    while (troop.IsPlayAction() && played < 20) {
      troop.Update(1.0 / 60);
      played += 1.0 / 60;
    }
    ASSERT_FALSE(troop.IsPlayAction()) << action.ID;
    EXPECT_FALSE(troop.TakeMissingAction()) << action.ID;
    if (!is_final) {
      EXPECT_EQ(troop.roles()[0]->color(), engine::kBlack) << action.ID;
    }
  }
  troop.SetAction(42);
  troop.StartPlayAction();
  troop.Update(1.0 / 60);
  EXPECT_FALSE(troop.IsPlayAction());
  EXPECT_EQ(troop.TakeMissingAction(), 42);
}

// Every frame of a movement steps for its whole time, so a figure may pass its mark by part of one frame's step.
TEST_F(Troops, AChargeDrawsItsOwnDistanceForEachFigureAndComesBack) {
  rig::ReceiveFriendDuel(player, 8, "300:300#0:0:0:0 0:0:0:0", {}, true);
  BattleTroop& troop = room().right_troop();
  troop.SetAction(10000001);
  troop.StartPlayAction();
  std::set<float> reached;
  const double frame = 1.0 / 60;
  while (troop.cur_action() && troop.cur_action()->ID == 10000001) troop.Update(frame);
  for (int i = 0; i < troop.role_num(); ++i) {
    const float moved = troop.init_position(i).x - troop.roles()[i]->GetPosition().x;
    const float step = std::abs(troop.roles()[i]->speed.x) * static_cast<float>(frame);
    EXPECT_GE(moved, 89) << "towards the left";
    EXPECT_LE(moved, 131 + step);
    reached.insert(moved);
  }
  EXPECT_GT(reached.size(), 1);
  std::vector<float> steps;
  while (troop.IsPlayAction()) {
    troop.Update(frame);
    if (troop.cur_action() && troop.cur_action()->is_reset_pos) {
      steps.clear();
      for (int i = 0; i < troop.role_num(); ++i) {
        steps.push_back(std::abs(troop.roles()[i]->speed.x) * static_cast<float>(frame));
      }
    }
  }
  ASSERT_EQ(steps.size(), troop.role_num()) << "the chain goes home";
  for (int i = 0; i < troop.role_num(); ++i)
    EXPECT_NEAR(troop.roles()[i]->GetPosition().x, troop.init_position(i).x, steps[i] + 0.5);
}

// A jitter is drawn for the one frame that draws it: the next frame stands the figure on its place again.
TEST_F(Troops, AJitterShiftsAFigureForOneFrameOnly) {
  rig::ReceiveFriendDuel(player, 1, "300:300#0:0:0:0 0:0:0:0", {}, true);
  BattleTroop& troop = room().left_troop();
  troop.SetAction(10000005);
  ASSERT_GT(troop.cur_action()->vibration_freq, 0);
  troop.StartPlayAction();
  const BattleRole& role = *troop.roles()[0];
  int shifted = 0;
  bool last_shifted = false;
  // The movement lasts 0.16 s; the hold after it draws nothing.
  for (int frame = 0; frame < 15; ++frame) {
    troop.Update(0.01);
    const bool now_shifted = role.sprite()->position() != role.GetPosition();
    EXPECT_FALSE(now_shifted && last_shifted) << "two frames in a row";
    shifted += now_shifted ? 1 : 0;
    last_shifted = now_shifted;
  }
  EXPECT_GT(shifted, 0);
}

// One long frame moves a figure for the whole frame, past the end of the action's time.
TEST_F(Troops, TheLastFrameOfAMovementStepsForItsWholeTime) {
  rig::ReceiveFriendDuel(player, 3, "300:300#0:0:0:0 0:0:0:0", {}, true);
  BattleTroop& troop = room().left_troop();
  troop.SetAction(10000001);
  troop.StartPlayAction();
  const Vec2 from = troop.roles()[0]->GetPosition();
  const Vec2 speed = troop.roles()[0]->speed;
  ASSERT_GT(speed.x, 0);
  troop.Update(1);
  EXPECT_FLOAT_EQ(troop.roles()[0]->GetPosition().x, from.x + speed.x);
}

// Each animation starts from its own first frame: a walk steps through its row's columns in order,
// and a turn begins on the side that faces the enemy and comes round to it again.
TEST_F(Troops, AFigureStartsEveryAnimationFromItsFirstFrame) {
  rig::ReceiveFriendDuel(player, 1, "300:300#0:0:0:0 0:0:0:0", {}, true);
  using Cell = std::pair<int, int>;  // Row and column of the sheet, from 1.
  const auto play = [&](BattleRole& role, int changes) {
    const engine::Frame sheet = player.engine().pictures().Get("role/" + role.image_name() + ".png");
    std::vector<Cell> shown;
    for (int i = 0; i < changes; ++i) {
      role.Update(0.11);
      const engine::Rect rect = role.sprite()->frame().rect;
      shown.emplace_back(std::lround((rect.y - sheet.rect.y) / (sheet.rect.height / 4)) + 1,
                         std::lround((rect.x - sheet.rect.x) / (sheet.rect.width / 3)) + 1);
    }
    return shown;
  };
  for (BattleTroop* troop : {&room().left_troop(), &room().right_troop()}) {
    ASSERT_FALSE(troop->roles().empty());
    BattleRole& role = *troop->roles()[0];
    role.WalkAnimation(BattleRole::kWalkRight, 0.1);
    EXPECT_THAT(play(role, 4), ElementsAre(Cell{3, 1}, Cell{3, 2}, Cell{3, 3}, Cell{3, 1}));
    role.TurnAroundAnimation(0.1);
    const int facing = troop->is_left() ? 3 : 2;
    const int away = troop->is_left() ? 2 : 3;
    EXPECT_THAT(play(role, 5), ElementsAre(Cell{facing, 1}, Cell{1, 1}, Cell{away, 1}, Cell{4, 1}, Cell{facing, 1}))
        << troop->id();
  }
}

// Every effect lasts its frames and hides after them; an id without a row plays nothing.
TEST_F(Troops, EveryEffectPlaysItsFramesAndHides) {
  rig::ReceiveFriendDuel(player, 1, "300:300#0:0:0:0 0:0:0:0", {}, true);
  BattleFragment fragment;
  for (const rules::RoleEffectRow& effect : tables().role_effect_config) {
    const double length = fragment.CreateRoleEffect(room(), effect.ID, {320, 568});
    EXPECT_DOUBLE_EQ(length, effect.frame_num * effect.frame_speed / 1000.0) << effect.ID;
    double played = 0;
    while (fragment.role_effect_time() > 0 || played == 0) {
      fragment.UpdateRoleEffect(1.0 / 60, room());
      played += 1.0 / 60;
    }
    EXPECT_NEAR(played, length, 1.5 / 60) << effect.ID;
  }
  EXPECT_EQ(fragment.CreateRoleEffect(room(), 1, {320, 568}), 0);
}

// The overlay's bars stop at 0 and at full, while the floating change tells the whole blow.
TEST_F(Troops, TheBarsHoldWhileTheNumbersFloatTheWholeChange) {
  rig::ReceiveFriendDuel(player, 1, "50:0#0:0:0:0 0:0:0:0", {}, true);
  BattlePanel& overlay = room().ui_root();
  const auto bar = [&](const char* box) { return player.Find<engine::LoadingBar>(std::string(box) + "/bp_lbar"); };
  EXPECT_EQ(bar("troop2").percent(), 0) << "a side that began with nothing";
  EXPECT_EQ(player.Find<engine::Text>("turn_text").string(), "0");

  BattlePanel::BattlePointChange change = overlay.UpdateBattlePoint(1, -70);
  ASSERT_TRUE(change.label);
  EXPECT_EQ(change.label->string(), "-120");
  EXPECT_EQ(change.label->name(), "bp_minus");
  EXPECT_EQ(change.anchor, Vec2(150, 576));
  EXPECT_EQ(bar("troop1").percent(), 0);
  EXPECT_EQ(player.Find<engine::Text>("troop1/bp").string(), "0");

  change = overlay.UpdateBattlePoint(1, 80);
  EXPECT_EQ(change.label->string(), "+80");
  EXPECT_EQ(bar("troop1").percent(), 100) << "more than the start keeps the bar full";
  EXPECT_EQ(player.Find<engine::Text>("troop1/bp").string(), "80");
  EXPECT_FALSE(overlay.UpdateBattlePoint(1, 80).label) << "no change, no number";
  change = overlay.UpdateBattlePoint(2, 5);
  EXPECT_FALSE(change.is_left);
  EXPECT_EQ(change.anchor, Vec2(490, 576));
}

// The floating change keeps its edge of the screen and never leaves the screen: a number too long for its
// swelling start is drawn smaller, while a short one swells whole.
TEST_F(Troops, ChangeNumbersStayOnTheScreenAtTheirEdges) {
  for (const int64_t bp : {40'000LL, 4'000'000'000LL}) {
    rig::ReceiveFriendDuel(player, 25, rig::FightBetween(player, 5, bp, bp));
    size_t longest = 0;
    float largest_short = 0;
    while (!room().fragment().finished()) {
      world.Step();
      for (const char* name : {"bp_add", "bp_minus"}) {
        const auto* shown_number = dynamic_cast<const engine::BitmapText*>(player.FindShown(name));
        if (shown_number == nullptr || shown_number->opacity() == 0) continue;
        const engine::BitmapText& number = *shown_number;
        const std::string& shown = number.string();
        const engine::Rect drawn = number.WorldBounds();
        EXPECT_EQ(number.position().x, number.anchor().x == 0 ? 30 : 610) << shown;
        EXPECT_GE(drawn.x, 0) << shown << " at " << number.scale().x;
        EXPECT_LE(drawn.right(), 640) << shown << " at " << number.scale().x;
        longest = std::max(longest, shown.size());
        if (shown.size() <= 6) largest_short = std::max(largest_short, number.scale().x);
      }
    }
    EXPECT_GE(longest, bp > 1'000'000 ? 11U : 5U) << bp;
    if (bp < 1'000'000) {
      EXPECT_GT(largest_short, 1.7F) << bp;
    }
    RunToLeave();
    Leave();
  }
}

}  // namespace
}  // namespace game
