#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/widget/image.h"
#include "rules/tables/presentation.h"

namespace game {

// One figure of a battle troop, drawn from its walking sheet with a shadow under it.
//
// The figures are made once per world scene and handed a new sprite and shadow at every battle. Their
// colour is light added by the "battle_role" program, so black is the picture as drawn. Frames and
// jitter are advanced by the replay's own clock, which never moves more than 1/60 s a frame.
class BattleRole {
 public:
  // Rows of the sheet, counted from 1 at its top: down, left, right, up.
  static constexpr int kWalkFront = 1;
  static constexpr int kWalkLeft = 2;
  static constexpr int kWalkRight = 3;
  static constexpr double kDefaultFrameTime = 0.2;
  static constexpr float kScale = 1.7F;

  explicit BattleRole(engine::Random& random) : random_(random) {}

  // `program` may be null, when the driver has none; the figure then shows without its flashes.
  void Init(std::shared_ptr<engine::Image> sprite, const std::string& image_name,
            std::shared_ptr<engine::Image> shadow, std::shared_ptr<engine::Program> program);
  // Takes the sprite out of the scene and forgets it.
  void Clear();

  // `flip` for a figure of the right troop, which turns the other way round.
  void CreateSpriteFrame(bool flip = false);
  void WalkAnimation(int direction, double time = kDefaultFrameTime);
  void TurnAroundAnimation(double time);
  void Update(double elapsed);

  void SetPosition(engine::Vec2 position) { SetPositionEx(position, {0, 0}); }
  // Keeps `position` as the logical one and draws the sprite `offset` away from it.
  void SetPositionEx(engine::Vec2 position, engine::Vec2 offset);
  engine::Vec2 GetPosition() const { return position_; }
  void SetShadowPosition(engine::Vec2 position);
  void SetShadowScaleX(float scale);

  // From 0 to 1, for the sprite and its shadow.
  void SetOpacity(double opacity);
  // Channels from 0 to 255.
  void SetColor(double r, double g, double b);
  void ResetColorAndOpacity();
  engine::Color color() const;
  float opacity() const;

  void SetVibration(const rules::RoleActionRow& action);
  // The jitter drawn last, once: it is zero again until the next draw.
  engine::Vec2 GetVibrationOffset() { return std::exchange(vibration_offset_, engine::Vec2{0, 0}); }

  void SetZ(int z);
  engine::Image* sprite() const { return sprite_.get(); }
  const std::string& image_name() const { return image_name_; }

  // Points a second, set by the troop's action.
  engine::Vec2 speed{0, 0};

 private:
  void ShowFrame(const engine::Rect& rect);

  engine::Random& random_;
  std::shared_ptr<engine::Image> sprite_;
  std::shared_ptr<engine::Image> shadow_;
  std::string image_name_;
  engine::Frame sheet_;
  std::array<std::array<engine::Rect, 3>, 4> frames_{};
  std::array<engine::Rect, 4> turn_frames_{};

  std::vector<engine::Rect> cur_animation_;
  // From 1, of the frame shown; 0 until the animation's first change, which shows its first frame.
  size_t cur_frame_index_ = 0;
  double time_per_frame_ = kDefaultFrameTime;
  double time_delta_ = 0;

  engine::Vec2 position_{0, 0};
  double vibration_freq_ = 0;
  double vibration_duration_ = 0;
  engine::Vec2 vibration_amplitude_{0, 0};
  engine::Vec2 vibration_offset_{0, 0};
};

}  // namespace game
