#pragma once

#include "engine/base/geometry.h"

namespace engine {

// How the design area lies in the frame: whole, as large as it fits, in the middle.
// Design points count from the bottom left, frame pixels from the top left.
class View {
 public:
  Size frame_size() const { return frame_; }
  Size design_size() const { return design_; }
  void SetFrameSize(Size pixels) { frame_ = {std::max(pixels.width, 1.0F), std::max(pixels.height, 1.0F)}; }
  void SetDesignSize(Size points) { design_ = points; }

  // Pixels a point.
  float scale() const { return std::min(frame_.width / design_.width, frame_.height / design_.height); }
  // The design area in pixels from the frame's bottom left.
  Rect viewport() const {
    const Vec2 size = design_.ToVec2() * scale();
    const Vec2 margin = (frame_.ToVec2() - size) / 2.0F;
    return {static_cast<float>(static_cast<int>(margin.x)), static_cast<float>(static_cast<int>(margin.y)), size.x,
            size.y};
  }
  // The whole frame in design points; it reaches past the design area by the margins.
  Rect frame_bounds() const { return Rect::Between(ToDesign({0, frame_.height}), ToDesign({frame_.width, 0})); }

  Vec2 ToDesign(Vec2 pixel) const {
    return (Vec2(pixel.x, frame_.height - pixel.y) - viewport().origin()) / scale();
  }
  Vec2 ToFrame(Vec2 point) const {
    const Vec2 from_bottom = point * scale() + viewport().origin();
    return {from_bottom.x, frame_.height - from_bottom.y};
  }

 private:
  Size frame_{640, 1136};
  Size design_{640, 1136};
};

}  // namespace engine
