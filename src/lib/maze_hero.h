#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/widget/image.h"

namespace game {

// One figure of the maze strip: a mercenary of the shown formation or a monster of the maze. It
// steps the frames of its character sheet from the strip's own update, never by engine actions, so
// that it stands still whenever the strip does.
class MazeRole {
 public:
  // Rows of a sheet, from the top, counted from 1; the strip walks its troop on row 3 and its
  // monsters on row 2.
  static constexpr int kRows = 4;
  static constexpr double kTimePerFrame = 0.2;

  // Binds the walker to a sprite that its owner keeps, and to the sheet "role/NAME.png". Without a
  // shadow, one bound before stays bound. Stops whatever played.
  void Init(std::shared_ptr<engine::Image> sprite, const std::string& image_name,
            std::shared_ptr<engine::Image> shadow = nullptr);

  // Plays one row, back and forth through its middle pose.
  void WalkAnimation(int direction, double time = kTimePerFrame);
  // Turns once round on the spot, again and again; `call_back` runs once, when the first turn is
  // complete.
  void TurnAroundAnimation(double time = kTimePerFrame, bool is_loop = false, std::function<void()> call_back = {});
  void Update(double dt);

  void SetPosition(float x, float y);
  engine::Vec2 GetPosition() const;
  float GetPositionX() const { return GetPosition().x; }
  void SetVisible(bool is_visible);
  void SetShadowPosition(float x, float y);
  void SetShadowScale(float x, float y);
  engine::Image* GetSprite() const { return sprite_.get(); }
  engine::Image* GetShadow() const { return shadow_.get(); }
  // For whoever drives a walker outside the strip, which never calls them.
  void SetScale(float x, float y);
  // A fraction, 0 to 1; read back in the engine's 0 to 255.
  void SetOpacity(float opacity);
  float GetOpacity() const;
  // Takes the sprite out of its parent and lets go of it.
  void Clear();

  // The frame now shown, for those who watch the walker.
  int cur_frame_index() const { return cur_frame_index_; }
  const engine::Rect& frame_rect(int row, int step) const { return frames_.at(row - 1).at(step - 1); }

 private:
  void CreateSpriteFrame();
  void ChangeToNextFrame(bool& completed_cycle);

  std::shared_ptr<engine::Image> sprite_;
  std::shared_ptr<engine::Image> shadow_;
  std::shared_ptr<engine::Texture> texture_;
  float frame_width_ = 0;
  float frame_height_ = 0;
  // Of the sheet within its texture, which may be an atlas.
  engine::Vec2 sheet_origin_{0, 0};
  std::array<std::array<engine::Rect, 4>, kRows> frames_{};
  std::array<engine::Rect, 4> turn_frames_{};
  const std::array<engine::Rect, 4>* cur_animation_ = nullptr;
  int cur_frame_index_ = 0;
  double time_per_frame_ = kTimePerFrame;
  double time_delta_ = 0;
  bool is_loop_animation_ = false;
  std::function<void()> turn_around_callback_;
};

}  // namespace game
