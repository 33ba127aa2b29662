/*
 * Arranges a troop's figures in columns and plays actions from a table on them: steps, jumps,
 * colour blends and fades. UpdateFormation comes first, as it records the places that a reset
 * action walks back to and the centre that a centre move is measured from. SetAction turns a row
 * into timers, colours and a speed for each figure. Update then runs Move until the time is up,
 * waits out the row's end time, and lets NextAction follow the chain or stop.
 */
#include "lib/troop.h"

#include <array>
#include <cmath>

#include "util/client_constants.h"

namespace game {
namespace {

namespace BATTLE = client_constants::BATTLE;

// Which places of the troop's list, from 1, stand in each column: one at the front, then eight a column.
constexpr std::array<std::array<int, 8>, BattleTroop::kMaxColumns> POSITION_MAP = {{
    {1, 0, 0, 0, 0, 0, 0, 0},
    {2, 3, 14, 15, 20, 21, 24, 25},
    {4, 5, 6, 7, 16, 17, 22, 23},
    {8, 9, 10, 11, 12, 13, 18, 19},
}};

constexpr double kPi = 3.1415926;
// The drawing order of the figures of a column that is placed in the middle, as they were added.
constexpr int kRoleZ = 100;

// The limits are the running totals of POSITION_MAP's columns for small troops: 1, then 1 + 2,
// then 3 + 4; the eighth figure opens the fourth column.
int ColumnsFor(int role_num) {
  if (role_num == 1) return 1;
  if (role_num <= 3) return 2;
  if (role_num <= 7) return 3;
  return 4;
}

// The height of the i-th figure, from 1, of a column that holds n.
double RowY(int i, int n) {
  const double y = BATTLE::left_troop_y;
  // Figures alternate above and below the middle, a whole row further out every second one.
  const int row = i / 2;
  const auto out = static_cast<double>(row);
  // For n = 4 the figures stand -0.5, +0.5, -1.5 and +1.5 row gaps from y; for n = 3 they stand at
  // 0, +1 and -1.
  if (n % 2 == 0) return i % 2 == 1 ? y - BATTLE::row_gap * (out + 0.5) : y + BATTLE::row_gap * (out - 0.5);
  if (i == 1) return y;
  return i % 2 == 0 ? y + BATTLE::row_gap * out : y - BATTLE::row_gap * out;
}

}  // namespace

// Fills the pool up to the index, so index 3 of an empty pool makes four figures. They are held by
// pointer, so a reference handed out earlier survives the pool's growth.
BattleRole& BattleTroop::RoleAt(size_t index) {
  while (roles_.size() <= index) roles_.push_back(std::make_unique<BattleRole>(random_));
  return *roles_[index];
}

void BattleTroop::UpdateFormation() {
  const int columns = ColumnsFor(role_num_);
  // The x of the front column; later columns step away from it by col_gap, to the left for the
  // left troop and to the right for the other. Each column short of four shifts the front by one
  // troop_offset_x, mirrored between the sides.
  const double start_x = is_left() ? BATTLE::left_troop_x + (columns - 4) * BATTLE::troop_offset_x
                                   : BATTLE::right_troop_x + (4 - columns) * BATTLE::troop_offset_x;
  const double outward = is_left() ? -1 : 1;
  const auto y = static_cast<float>(BATTLE::left_troop_y);
  center_ = {static_cast<float>(start_x + outward * 93), y};
  effect_ = {static_cast<float>(start_x + outward * BATTLE::troop_offset_x), y};

  init_positions_.assign(static_cast<size_t>(role_num_), {0, 0});
  role_num_per_col_.assign(static_cast<size_t>(columns), 0);
  for (int column = 0; column < columns; ++column) {
    const auto& places = POSITION_MAP[static_cast<size_t>(column)];
    // Zeros are padding, and places rise along each table row, so the first n are the ones in use.
    // A troop of 5 gets columns of 1, 2 and 2.
    const int n =
        static_cast<int>(std::ranges::count_if(places, [&](int place) { return place > 0 && place <= role_num_; }));
    role_num_per_col_[static_cast<size_t>(column)] = n;
    const auto x = static_cast<float>(start_x + outward * BATTLE::col_gap * column);
    for (int i = 1; i <= n; ++i) {
      const auto index = static_cast<size_t>(places[static_cast<size_t>(i - 1)] - 1);
      BattleRole& role = RoleAt(index);
      const engine::Vec2 place{x, static_cast<float>(RowY(i, n))};
      role.SetPosition(place);
      role.SetShadowPosition({place.x, place.y - BATTLE::role_shadow_offset});
      // A jump may have left the shadow rescaled, and Move sets its scale only for rows that jump.
      role.SetShadowScaleX(1);
      // Lower figures are drawn over higher ones.
      role.SetZ(n % 2 == 1 && i == 1 ? kRoleZ : i % 2 == 0 ? 150 - i : 150 + i);
      init_positions_[index] = place;
    }
  }
  is_play_final_action_ = false;
  StopPlayAction();
}

// An unknown id clears the current row and both timers, so that the play ends instead of going on
// with the old row's values.
void BattleTroop::SetAction(int action_id) {
  const rules::RoleActionRow* row = tables_.role_action_config.Find(action_id);
  if (row != nullptr) return SetAction(*row);
  missing_action_ = action_id;
  cur_action_ = nullptr;
  remain_time_ = action_end_time_ = 0;
}

// Keeps the row's address, not a copy, so the row must stay in place while the action plays. The
// caller has to raise is_play_action_, without which Update ignores the action.
void BattleTroop::SetAction(const rules::RoleActionRow& row) {
  cur_action_ = &row;
  // The table counts in milliseconds and the offset spreads the time both ways: for time 500 and
  // offset 100, a draw of 0 gives 0.4 s and a draw of 100 gives 0.5 s.
  const double duration = (row.time + random_.Int(0, 2 * row.time_offset) - row.time_offset) / 1000.0;
  remain_time_ = total_time_ = duration;
  action_duration_ = 0;
  action_end_time_ = row.end_time / 1000.0;
  turn_around_freq_ = row.turn_around_freq / 1000.0;

  // Splits a 0xRRGGBB value and weights it by alpha: 0xFF8000 at 0.5 gives 127.5, 64 and 0.
  const auto channels = [](uint32_t color, double alpha, double& r, double& g, double& b) {
    r = ((color >> 16) & 255) * alpha;
    g = ((color >> 8) & 255) * alpha;
    b = (color & 255) * alpha;
  };
  channels(row.init_color, row.init_color_alpha, init_r_, init_g_, init_b_);
  channels(row.end_color, row.end_color_alpha, end_r_, end_g_, end_b_);

  using enum rules::MoveDirection;
  const float forward = is_left() ? 1 : -1;
  for (size_t index = 0; index < static_cast<size_t>(role_num_); ++index) {
    BattleRole& role = RoleAt(index);
    if (row.is_reset_pos) {
      // The speed that covers the way home in the action's time: 60 units in 0.5 s makes 120 a
      // second.
      role.speed = duration > 0 ? (init_positions_[index] - role.GetPosition()) / static_cast<float>(duration)
                                : engine::Vec2{0, 0};
      row.is_turn_around ? role.TurnAroundAnimation(turn_around_freq_)
                         : role.WalkAnimation(BattleRole::kWalkFront, kWalkAnimationTime);
    } else {
      // Each figure draws its own distance, so a troop does not move in lockstep when the row has
      // an offset. A distance of 0 means standing still, whatever the offset.
      double d = 0;
      if (row.move_distance != 0 && duration > 0)
        d = (row.move_distance + random_.Int(0, 2 * row.move_offset) - row.move_offset) / duration;
      const auto step = static_cast<float>(d);
      switch (row.move_direction) {
        case upward: role.speed = {0, step}; break;
        case down: role.speed = {0, -step}; break;
        case front: role.speed = {forward * step, 0}; break;
        case back: role.speed = {-forward * step, 0}; break;
        // Here the speed is only a size for each axis; Move finds the direction every frame.
        case centre: role.speed = {step, step}; break;
        case none: role.speed = {0, 0}; break;
      }
      if (row.is_turn_around) {
        role.TurnAroundAnimation(turn_around_freq_);
      } else if (row.move_direction == front) {
        role.WalkAnimation(is_left() ? BattleRole::kWalkRight : BattleRole::kWalkLeft, kWalkAnimationTime);
      }
    }
    role.SetVibration(row);
  }
}

void BattleTroop::StopPlayAction() {
  is_play_action_ = false;
  for (size_t index = 0; index < static_cast<size_t>(role_num_); ++index)
    RoleAt(index).WalkAnimation(BattleRole::kWalkFront, kWalkAnimationTime);
}

void BattleTroop::PlayDeathAction() { PlayFinalAction(BATTLE::death_action); }

void BattleTroop::PlayVictoryAction() { PlayFinalAction(BATTLE::victory_action); }

void BattleTroop::PlayFinalAction(int action_id) {
  // The final flag stays up through the chain, so that NextAction leaves the last colour and
  // opacity on the figures.
  is_play_action_ = is_play_final_action_ = true;
  SetAction(action_id);
}

void BattleTroop::Update(double elapsed) {
  for (size_t index = 0; index < static_cast<size_t>(role_num_); ++index) RoleAt(index).Update(elapsed);
  if (!is_play_action_) return;
  // A chain that named a missing row has nothing to play.
  if (cur_action_ == nullptr) {
    is_play_action_ = is_play_final_action_ = false;
    return;
  }
  // Move runs only while time remains, so total_time_ is above zero where Move divides by it.
  if (remain_time_ > 0) return Move(elapsed);
  if (action_end_time_ > 0) {
    action_end_time_ -= elapsed;
    return;
  }
  NextAction();
}

void BattleTroop::Move(double elapsed) {
  const rules::RoleActionRow& row = *cur_action_;
  // Every frame of a movement steps for its whole time, the last one too: a figure may pass its mark by part
  // of a step, and an action that sends it home measures from where it stands.
  const auto dt = static_cast<float>(elapsed);
  remain_time_ = std::max(0.0, remain_time_ - elapsed);
  // The cap keeps t from passing 1, so blends and fades stop at their end values even when a frame
  // overruns the action.
  action_duration_ = std::min(action_duration_ + elapsed, total_time_);
  const double t = action_duration_ / total_time_;

  using enum rules::BlendMode;
  double r = end_r_;
  double g = end_g_;
  double b = end_b_;
  if (row.blend_mode == ramp && row.init_color != 0) {
    r = std::max(init_r_ + (end_r_ - init_r_) * t, 0.0);
    g = std::max(init_g_ + (end_g_ - init_g_) * t, 0.0);
    b = std::max(init_b_ + (end_b_ - init_b_) * t, 0.0);
  } else if (row.blend_mode == ramp) {
    r = end_r_ * t;
    g = end_g_ * t;
    b = end_b_ * t;
  }
  double opacity = 1;
  // The last action of a chain fades from full opacity and ignores the row's initial alpha: with
  // an end alpha of 0.2, halfway through gives 0.6.
  if (row.seq_action_id == 0) {
    opacity = 1 - (1 - row.end_role_alpha) * t;
  } else if (row.blend_mode != none) {
    opacity =
        row.init_role_alpha + (row.end_role_alpha - row.init_role_alpha) * (row.blend_mode == at_once ? 1 : t);
  }
  opacity = std::max(opacity, 0.0);

  const double jump = row.jump_height;
  const double a = action_duration_;
  const double total = total_time_;
  double h = 0;
  switch (row.jump_type) {
    case rules::JumpType::rise: h = a / total * jump; break;
    case rules::JumpType::arc:
      // Up for half the time and down for the other: a height of 40 over 1 s gives 20 at 0.25 s,
      // 40 at 0.5 s and 20 at 0.75 s.
      h = 2 * a <= total ? 2 * a / total * jump : jump - (a - total / 2) * 2 / total * jump;
      break;
    case rules::JumpType::fixed: h = -(jump - jump / total * jump); break;
    case rules::JumpType::none: break;
  }

  for (size_t index = 0; index < static_cast<size_t>(role_num_); ++index) {
    BattleRole& role = RoleAt(index);
    engine::Vec2 position = role.GetPosition();
    if (row.move_direction == rules::MoveDirection::centre) {
      // Steps shrink with the distance from center_: at a damping of 0.5, a figure one column gap
      // away takes half a step along x, and from two gaps on none.
      const double sx = std::max(1 - std::abs(position.x - center_.x) / BATTLE::col_gap * row.move_damping, 0.0);
      const double sy = std::max(1 - std::abs(position.y - center_.y) / BATTLE::row_gap * row.move_damping, 0.0);
      // The bearing from center_ to the figure, turned at random by up to about half of
      // random_angle either way and drawn anew each frame.
      const double angle = std::atan2(position.y - center_.y, position.x - center_.x) +
                           (random_.Int(1, 100) / 100.0 - 0.5) * row.random_angle / 180 * kPi;
      double step_x = role.speed.x * dt * std::cos(angle) * sx;
      const double step_y = role.speed.y * dt * std::sin(angle) * sy;
      if (!is_left()) step_x = -step_x;
      position += engine::Vec2{static_cast<float>(step_x), static_cast<float>(step_y)};
    } else {
      position += role.speed * dt;
    }
    const engine::Vec2 jitter = role.GetVibrationOffset();
    role.SetPositionEx(position, {jitter.x, jitter.y + static_cast<float>(h)});
    // The shadow shares the jitter but not the height h, so it stays on the ground while the
    // figure jumps.
    role.SetShadowPosition({position.x + jitter.x, position.y + jitter.y - BATTLE::role_shadow_offset});
    if (jump > 0) role.SetShadowScaleX(static_cast<float>(1 - h / jump * BATTLE::role_shadow_scale));
    // Without a blend the figures keep the colour and opacity that an earlier action gave them.
    if (row.blend_mode != none) {
      role.SetOpacity(opacity);
      role.SetColor(r, g, b);
    }
  }
}

void BattleTroop::NextAction() {
  // Read before SetAction, which replaces cur_action_ and may leave it null; in that case the
  // chain ends here as if it had no next action.
  const int next = cur_action_->seq_action_id;
  const bool was_final = is_play_final_action_;
  if (next != 0) {
    SetAction(next);
    if (cur_action_ != nullptr) return;
  }
  cur_action_ = nullptr;
  if (!was_final) {
    for (size_t index = 0; index < static_cast<size_t>(role_num_); ++index) RoleAt(index).ResetColorAndOpacity();
  }
  is_play_action_ = is_play_final_action_ = false;
}

}  // namespace game
