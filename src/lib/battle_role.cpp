/*
 * Cuts a walking sheet into 3 by 4 frames, plays walking and turning from them, and moves a sprite
 * and its shadow. Init must come first, since it loads the sheet, cuts the frames and resets what
 * the last battle left; before it, and after Clear, calls that touch the sprite do nothing. Update
 * advances the animation and draws a new jitter, which the caller collects through
 * GetVibrationOffset and can hand back as the offset of SetPositionEx.
 */
#include "lib/battle_role.h"

#include "engine/engine.h"
#include "engine/render/pictures.h"

namespace game {

void BattleRole::Init(std::shared_ptr<engine::Image> sprite, const std::string& image_name,
                      std::shared_ptr<engine::Image> shadow, std::shared_ptr<engine::Program> program) {
  sprite_ = std::move(sprite);
  image_name_ = image_name;
  sheet_ = sprite_->engine().pictures().Get("role/" + image_name + ".png");
  if (sheet_.texture) sheet_.texture->SetFilter(engine::Filter::kNearest);
  frames_ = {};
  turn_frames_ = {};
  // Must come before ShowFrame below, which needs the cut frames. The turn is cut unflipped, so a
  // figure of the right troop needs CreateSpriteFrame(true) after Init.
  CreateSpriteFrame();
  ShowFrame(frames_[0][0]);
  sprite_->SetProgram(std::move(program));
  sprite_->SetCascadeColor(false);
  ResetColorAndOpacity();
  SetPosition({0, 0});
  sprite_->SetScale(kScale);
  sprite_->SetVisible(true);
  shadow_ = std::move(shadow);
  if (shadow_) {
    shadow_->SetOpacity(255);
    shadow_->SetVisible(true);
  }
  cur_animation_.clear();
  cur_frame_index_ = 0;
  time_delta_ = 0;
  vibration_freq_ = 0;
  vibration_offset_ = {0, 0};
  speed = {0, 0};
}

void BattleRole::Clear() {
  if (!sprite_) return;
  sprite_->RemoveFromParent();
  sprite_ = nullptr;
  // The shadow is only released, not taken out of its parent.
  shadow_ = nullptr;
  cur_animation_.clear();
}

void BattleRole::CreateSpriteFrame(bool flip) {
  // A sheet of 96 by 128 gives cells of 32 by 32; row 2, column 1 starts at (32, 64) from the
  // sheet's own corner, which may lie inside an atlas.
  const float width = sheet_.rect.width / 3;
  const float height = sheet_.rect.height / 4;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      frames_[row][column] = {sheet_.rect.x + static_cast<float>(column) * width,
                              sheet_.rect.y + static_cast<float>(row) * height, width, height};
    }
  }
  // A figure turns from the side that faces the enemy, over its back and its far side, to its front.
  const std::array<int, 4> order = flip ? std::array{2, 1, 3, 4} : std::array{3, 1, 2, 4};
  // Rows count from 1 and lend their first column: unflipped, the turn shows frames_[2][0],
  // [0][0], [1][0], [3][0].
  for (size_t i = 0; i < order.size(); ++i) turn_frames_[i] = frames_[order[i] - 1][0];
}

void BattleRole::WalkAnimation(int direction, double time) {
  // A direction out of range is pulled to the nearest row: 0 gives row 1, 7 gives row 4.
  const auto& row = frames_.at(static_cast<size_t>(std::clamp(direction, 1, 4) - 1));
  cur_animation_.assign(row.begin(), row.end());
  cur_frame_index_ = 0;
  time_per_frame_ = time;
  time_delta_ = 0;
}

void BattleRole::TurnAroundAnimation(double time) {
  cur_animation_.assign(turn_frames_.begin(), turn_frames_.end());
  cur_frame_index_ = 0;
  time_per_frame_ = time;
  time_delta_ = 0;
}

void BattleRole::Update(double elapsed) {
  if (!cur_animation_.empty()) {
    time_delta_ += elapsed;
    if (time_delta_ > time_per_frame_) {
      // What is left over is dropped, as a figure only walks on the spot.
      time_delta_ = 0;
      // Counts from 1 and wraps: with three frames it goes 0, 1, 2, 3, 1.
      cur_frame_index_ = cur_frame_index_ % cur_animation_.size() + 1;
      ShowFrame(cur_animation_[cur_frame_index_ - 1]);
    }
  }
  if (vibration_freq_ > 0) {
    vibration_duration_ += elapsed;
    if (vibration_duration_ >= vibration_freq_) {
      vibration_duration_ = 0;
      // The factor runs from -0.49 to 0.5, so an amplitude of 10 gives -4.9 to 5.
      vibration_offset_ = {(random_.Int(1, 100) / 100.0 - 0.5) * vibration_amplitude_.x,
                           (random_.Int(1, 100) / 100.0 - 0.5) * vibration_amplitude_.y};
    }
  }
}

void BattleRole::SetPositionEx(engine::Vec2 position, engine::Vec2 offset) {
  position_ = position;
  if (sprite_) sprite_->SetPosition(position + offset);
}

void BattleRole::SetShadowPosition(engine::Vec2 position) {
  if (shadow_) shadow_->SetPosition(position);
}

void BattleRole::SetShadowScaleX(float scale) {
  if (shadow_) shadow_->SetScale({scale, shadow_->scale().y});
}

void BattleRole::SetOpacity(double opacity) {
  const auto value = static_cast<float>(std::clamp(opacity, 0.0, 1.0) * 255);
  if (sprite_) sprite_->SetOpacity(value);
  if (shadow_) shadow_->SetOpacity(value);
}

void BattleRole::SetColor(double r, double g, double b) {
  if (!sprite_) return;
  const auto channel = [](double value) { return engine::Color::Channel(static_cast<float>(value)); };
  sprite_->SetColor({channel(r), channel(g), channel(b)});
}

void BattleRole::ResetColorAndOpacity() {
  SetColor(0, 0, 0);
  SetOpacity(1);
}

engine::Color BattleRole::color() const { return sprite_ ? sprite_->color() : engine::kBlack; }

float BattleRole::opacity() const { return sprite_ ? sprite_->opacity() : 0; }

void BattleRole::SetVibration(const rules::RoleActionRow& action) {
  // From milliseconds to seconds: 50 becomes 0.05. Zero switches the jitter off, as Update asks
  // for more than 0.
  vibration_freq_ = action.vibration_freq / 1000.0;
  vibration_duration_ = 0;
  vibration_offset_ = {0, 0};
  vibration_amplitude_ = {static_cast<float>(action.vibration_x), static_cast<float>(action.vibration_y)};
}

void BattleRole::SetZ(int z) {
  if (sprite_) sprite_->SetZ(z);
  if (shadow_) shadow_->SetZ(z);
}

void BattleRole::ShowFrame(const engine::Rect& rect) {
  if (!sprite_ || !sheet_) return;
  // A copy of the sheet's frame keeps its texture; only the rectangle is narrowed to one cell.
  engine::Frame frame = sheet_;
  frame.rect = rect;
  sprite_->SetFrame(frame);
}

}  // namespace game
