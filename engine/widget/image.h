#pragma once

#include <string>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/scene/action.h"
#include "engine/widget/widget.h"

namespace engine {

// A picture: a sprite, or a touchable image. It has its picture's size until it is given one, and
// then stretches, by nine slices where the frame has them. Anchored at its centre.
class Image : public Widget {
 public:
  explicit Image(Engine& engine, const std::string& picture = "");

  // An atlas frame or a PNG file. A missing one is reported and shows nothing.
  void SetPicture(const std::string& picture);
  // Empty after `SetFrame`.
  const std::string& picture() const { return picture_; }
  const Frame& frame() const { return frame_; }
  void SetFrame(Frame frame);
  // Shows this rectangle of the texture, in pixels from its top left.
  void SetTextureRect(Rect rect);
  void SetSlices(Insets pixels) { frame_.slices = pixels; }

  void SetSize(Size size) override;
  // Drops a given size: the image takes its picture's size again, and follows each picture after it.
  void FitPicture();
  // With a given size: shows the picture whole and undistorted in its middle.
  void SetKeepsAspect(bool keeps) { keeps_aspect_ = keeps; }

  void SetFlipX(bool flip) { paint_.flip_x = flip; }
  void SetFlipY(bool flip) { paint_.flip_y = flip; }
  void SetBlend(Blend blend) { paint_.blend = blend; }
  void SetProgram(std::shared_ptr<Program> program) { paint_.program = std::move(program); }

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new Image(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;
  void DrawPicture(const Frame& frame, Canvas& canvas, const Transform& world, Color color);

 private:
  std::string picture_;
  Frame frame_;
  Paint paint_;
  bool has_own_size_ = false;
  bool keeps_aspect_ = false;
};

namespace action {

// Shows the frames one after the other. For images only.
Action Animate(std::vector<Frame> frames, double seconds_each);

}  // namespace action
}  // namespace engine
