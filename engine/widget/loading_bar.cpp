#include "engine/widget/loading_bar.h"

namespace engine {

void LoadingBar::Draw(Canvas& canvas, const Transform& world, Color color) {
  Widget::Draw(canvas, world, color);
  const auto filled = [this](Rect whole) {
    const float width = whole.width * percent_ / 100;
    return Rect{from_right_ ? whole.right() - width : whole.x, whole.y, width, whole.height};
  };
  Frame shown = frame();
  if (shown.slices == Insets{}) shown.rect = filled(shown.rect);
  canvas.DrawFrame(shown, filled(Rect::Of(size())), world, {.color = color});
}

}  // namespace engine
