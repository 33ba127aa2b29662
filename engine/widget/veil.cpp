/*
 * Fills a rectangle with the background except where the hole's pictures lie; a copy clones the
 * hole instead of sharing its node.
 */
#include "engine/widget/veil.h"

#include "engine/render/canvas.h"

namespace engine {

Veil::Veil(const Veil& other) : Widget(other), hole_(other.hole_ ? Clone(*other.hole_) : nullptr) {}

void Veil::Draw(Canvas& canvas, const Transform& world, Color color) {
  if (background().a == 0) return;
  canvas.DrawVeil(Rect::Of(size()), world, background() * color, [&] {
    if (hole_) hole_->Visit(canvas, world, kWhite);
  });
}

}  // namespace engine
