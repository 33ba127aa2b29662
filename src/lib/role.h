#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/widget/image.h"

namespace game {

// The rows of a walking sheet, from the top.
enum class Facing { kFront, kLeft, kRight, kBack };

// The four frames of one direction's walk, from role/SPRITE.png: back and forth through the middle pose.
std::vector<engine::Frame> WalkFrames(engine::Engine& engine, const std::string& sprite, Facing facing);

// Makes an image of the caller's a figure that walks on the spot.
class UiRole {
 public:
  // One with no frames yet.
  static UiRole New() { return {}; }
  // May be called again with another sprite; start the walk anew afterwards.
  void Init(engine::Image& image, std::string sprite);
  // The four walks' frames of the sprite, each direction's in its row; the last ones are let go.
  void CreateSpriteFrame();
  void WalkAnimation(Facing facing, double seconds_per_frame = 0.2);

  engine::Image& GetSprite() const { return *image_; }
  void SetPosition(float x, float y) { image_->SetPosition({x, y}); }
  engine::Vec2 GetPosition() const { return image_->position(); }
  void SetScale(float x, float y) { image_->SetScale(engine::Vec2{x, y}); }
  // A fraction of full; what comes back is on the scale of 255.
  void SetOpacity(float fraction) { image_->SetOpacity(fraction * 255); }
  float GetOpacity() const { return image_->opacity(); }
  // A walker keeps the colours of its sheet.
  void SetColor(int /*r*/, int /*g*/, int /*b*/) {}
  const std::array<std::vector<engine::Frame>, 4>& frames() const { return frames_; }

 private:
  std::shared_ptr<engine::Image> image_;
  std::string sprite_;
  // Built once per sheet and shared by every walk.
  std::array<std::vector<engine::Frame>, 4> frames_;
};

}  // namespace game
