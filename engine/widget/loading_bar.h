#pragma once

#include "engine/widget/image.h"

namespace engine {

// Shows a part of its picture: a nine-slice picture gets shorter, any other is cut off.
class LoadingBar : public Image {
 public:
  using Image::Image;

  float percent() const { return percent_; }
  // Held to 0 to 100.
  void SetPercent(double percent) { percent_ = static_cast<float>(std::min(100.0, std::max(0.0, percent))); }
  void SetFillsFromRight(bool from_right) { from_right_ = from_right; }

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new LoadingBar(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;

 private:
  float percent_ = 100;
  bool from_right_ = false;
};

}  // namespace engine
