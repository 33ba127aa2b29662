#include "engine/widget/loading_bar.h"

namespace engine {

void LoadingBar::Draw(Canvas& canvas, const Transform& world, Color color) {
  // The background alone: the picture is drawn cut to the share done.
  Widget::Draw(canvas, world, color);  // NOLINT(bugprone-parent-virtual-call)
  const auto filled = [this](Rect whole) {
    const float width = whole.width * percent_ / 100;
    return Rect{from_right_ ? whole.right() - width : whole.x, whole.y, width, whole.height};
  };
  Frame shown = frame();
  if (shown.slices == Insets{}) shown.rect = filled(shown.rect);
  canvas.DrawFrame(shown, filled(Rect::Of(size())), world, {.color = color});
}

}  // namespace engine
