/*
 * Steps a sprite through rectangles cut from a character sheet, driven by elapsed time. `Init` has
 * to come first: it computes the rectangles that the walk and the turn select between. Each
 * animation method only points at one sequence and rewinds it; `Update` then gathers time and
 * moves the sprite's texture rectangle along. Until a sprite is bound, and again after `Clear`,
 * moving, scaling or updating the figure does nothing.
 */
#include "lib/maze_hero.h"

#include "engine/engine.h"
#include "engine/render/pictures.h"

namespace game {
namespace {

// Step k of a walk shows this column of the row.
constexpr int kWalkColumns[] = {1, 2, 3, 2};
// A turn shows the first column of these rows: right, front, left, back, and right again.
constexpr int kTurnRows[] = {3, 1, 2, 4};
constexpr float kSpriteScale = 2;

}  // namespace

void MazeRole::Init(std::shared_ptr<engine::Image> sprite, const std::string& image_name,
                    std::shared_ptr<engine::Image> shadow) {
  sprite_ = std::move(sprite);
  const engine::Frame sheet = sprite_->engine().pictures().Get("role/" + image_name + ".png");
  texture_ = sheet.texture;
  // The sheet holds three poses across and `kRows` rows down, so one of 96 by 192 gives frames of
  // 32 by 48.
  frame_width_ = sheet.rect.width / 3;
  frame_height_ = sheet.rect.height / kRows;
  sheet_origin_ = {sheet.rect.x, sheet.rect.y};
  CreateSpriteFrame();

  engine::Frame first = sheet;
  first.rect = frames_[0][0];
  sprite_->SetFrame(first);
  sprite_->SetScale(kSpriteScale);
  if (shadow) shadow_ = std::move(shadow);
  SetVisible(true);
  cur_animation_ = nullptr;
  turn_around_callback_ = nullptr;
}

void MazeRole::CreateSpriteFrame() {
  for (int row = 0; row < kRows; ++row) {
    for (int step = 0; step < 4; ++step) {
      frames_[row][step] = {sheet_origin_.x + static_cast<float>(kWalkColumns[step] - 1) * frame_width_,
                            sheet_origin_.y + static_cast<float>(row) * frame_height_, frame_width_, frame_height_};
    }
  }
  for (int step = 0; step < 4; ++step) turn_frames_[step] = frames_[kTurnRows[step] - 1][0];
}

void MazeRole::WalkAnimation(int direction, double time) {
  // A direction outside 1 to 4 leaves the current animation playing, since the value indexes
  // `frames_` below.
  if (direction < 1 || direction > kRows) return;
  cur_animation_ = &frames_[direction - 1];
  time_per_frame_ = time;
  is_loop_animation_ = true;
  time_delta_ = 0;
  // Zero means that no frame of this sequence has been shown; the sprite keeps its old picture
  // until the first step makes it 1.
  cur_frame_index_ = 0;
  turn_around_callback_ = nullptr;
}

void MazeRole::TurnAroundAnimation(double time, bool is_loop, std::function<void()> call_back) {
  cur_animation_ = &turn_frames_;
  time_per_frame_ = time;
  is_loop_animation_ = is_loop;
  turn_around_callback_ = std::move(call_back);
  time_delta_ = 0;
  cur_frame_index_ = 0;
}

void MazeRole::Update(double dt) {
  if (cur_animation_ == nullptr || !sprite_) return;
  time_delta_ += dt;
  // The comparison is strict: at 0.2 per frame, updates of 0.1 change the picture on the third
  // one.
  if (time_delta_ <= time_per_frame_) return;
  // The excess is dropped: a frame lasts a whole number of updates, however long one was.
  time_delta_ = 0;
  bool completed_cycle = false;
  ChangeToNextFrame(completed_cycle);
  if (completed_cycle && turn_around_callback_) {
    // The callback may set a new animation, with a new callback of its own.
    auto call_back = std::move(turn_around_callback_);
    // Emptied before the call, because clearing it afterwards would erase a callback set by the
    // one now running.
    turn_around_callback_ = nullptr;
    call_back();
  }
}

void MazeRole::ChangeToNextFrame(bool& completed_cycle) {
  // The index runs from 1 to 4. The fifth step wraps to 1 and reports the cycle, so a turn's
  // callback runs as its first frame comes round again.
  if (++cur_frame_index_ > static_cast<int>(cur_animation_->size())) {
    cur_frame_index_ = 1;
    completed_cycle = true;
  }
  sprite_->SetTextureRect((*cur_animation_)[cur_frame_index_ - 1]);
}

void MazeRole::SetPosition(float x, float y) {
  if (sprite_) sprite_->SetPosition({x, y});
}

engine::Vec2 MazeRole::GetPosition() const { return sprite_ ? sprite_->position() : engine::Vec2(0, 0); }

void MazeRole::SetVisible(bool is_visible) {
  if (sprite_) sprite_->SetVisible(is_visible);
  if (shadow_) shadow_->SetVisible(is_visible);
}

void MazeRole::SetShadowPosition(float x, float y) {
  if (shadow_) shadow_->SetPosition({x, y});
}

void MazeRole::SetShadowScale(float x, float y) {
  if (shadow_) shadow_->SetScale(engine::Vec2(x, y));
}

void MazeRole::SetScale(float x, float y) {
  if (sprite_) sprite_->SetScale(engine::Vec2(x, y));
}

void MazeRole::SetOpacity(float opacity) {
  if (sprite_) sprite_->SetOpacity(opacity * 255);
}

float MazeRole::GetOpacity() const { return sprite_ ? sprite_->opacity() : 0; }

void MazeRole::Clear() {
  // The shadow stays bound and is not hidden here.
  if (!sprite_) return;
  sprite_->RemoveFromParent();
  sprite_ = nullptr;
}

}  // namespace game
