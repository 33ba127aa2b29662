/*
 * Keeps one frame and draws it over the widget's area, stretched or fitted. Each new picture
 * passes through SetFrame, which resizes the widget to it unless SetSize has fixed a size;
 * FitPicture lifts that.
 */
#include "engine/widget/image.h"

#include "engine/engine.h"
#include "engine/render/pictures.h"

namespace engine {

Image::Image(Engine& engine, const std::string& picture) : Widget(engine) {
  SetAnchor({0.5F, 0.5F});
  SetPicture(picture);
}

void Image::SetPicture(const std::string& picture) {
  if (!picture.empty() && picture == picture_) return;
  SetFrame(engine().pictures().Get(picture));
  // Stored last, because SetFrame clears the name.
  picture_ = picture;
}

void Image::SetFrame(Frame frame) {
  picture_.clear();
  frame_ = std::move(frame);
  if (!has_own_size_) Widget::SetSize(frame_.size());
}

void Image::SetTextureRect(Rect rect) { SetFrame({frame_.texture, rect, frame_.scale}); }

void Image::SetSize(Size size) {
  has_own_size_ = true;
  Widget::SetSize(size);
}

void Image::FitPicture() {
  has_own_size_ = false;
  Widget::SetSize(frame_.size());
}

void Image::Draw(Canvas& canvas, const Transform& world, Color color) { DrawPicture(frame_, canvas, world, color); }

void Image::DrawPicture(const Frame& frame, Canvas& canvas, const Transform& world, Color color) {
  Widget::Draw(canvas, world, color);
  Rect target = Rect::Of(size());
  if (keeps_aspect_ && !frame.rect.empty()) {
    // The smaller ratio wins: a 50 by 50 frame in a 200 by 100 widget has ratios 4 and 2, so it is
    // drawn 100 by 100 in the middle.
    const Vec2 fit = size().ToVec2() / frame.size().ToVec2();
    const Vec2 half = frame.size().ToVec2() * std::min(fit.x, fit.y) / 2.0F;
    target = Rect::Between(target.center() - half, target.center() + half);
  }
  paint_.color = color;
  canvas.DrawFrame(frame, target, world, paint_);
}

Action action::Animate(std::vector<Frame> frames, double seconds_each) {
  std::vector<Action> steps;
  steps.reserve(frames.size());
  for (Frame& frame : frames) {
    steps.push_back(Tween(seconds_each, [frame = std::move(frame)](Node& node) {
      // The frame is copied out of the capture, which stays whole for another run. A node that is
      // no Image throws std::bad_cast.
      dynamic_cast<Image&>(node).SetFrame(frame);
      return [](float) {};
    }));
  }
  return Sequence(std::move(steps));
}

}  // namespace engine
