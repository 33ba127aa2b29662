#include "engine/text/text_block.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

void TextBlock::SetLayout(TextLayout layout) {
  layout_ = std::move(layout);
  sharpness_.reset();
}

void TextBlock::Draw(Fonts& fonts, Canvas& canvas, const Transform& world, Vec2 top_left, Color fill,
                     Outline outline, Color tint) {
  Transform placed = world * Transform::Of(top_left);
  const float slack = layout_.line_advance;
  const Rect bounds{-slack, -layout_.size.height - slack, layout_.size.width + 2 * slack,
                    layout_.size.height + 2 * slack};
  if (layout_.glyphs.empty() || tint.a == 0 || !canvas.IsVisible(placed.Apply(bounds))) return;

  // A label that is being scaled would need new pictures every frame, so scales come in steps.
  constexpr float kStepsPerDoubling = 2;
  const float view_scale = canvas.view().scale();
  const float own_scale = std::clamp(glm::length(world.y_axis), 0.5F, 4.0F);
  const float stepped = std::exp2(std::round(std::log2(own_scale) * kStepsPerDoubling) / kStepsPerDoubling);
  const Sharpness sharpness{fonts.generation(), view_scale * stepped, outline.width};
  if (sharpness_ != sharpness) {
    runs_ = fonts.Rasterize(layout_, sharpness.pixels_per_point, outline.width);
    sharpness_ = sharpness;
  }

  if (placed.IsUpright()) placed.origin = glm::round(placed.origin * view_scale) / view_scale;
  // Pixel for pixel there is nothing to smooth, and not smoothing is cheaper.
  const bool is_exact = placed.x_axis == Vec2(stepped, 0) && placed.y_axis == Vec2(0, stepped);
  const Filter filter = is_exact ? Filter::kNearest : Filter::kLinear;
  for (const GlyphRun& run : runs_) {
    using enum GlyphRun::Layer;
    const Color color = run.layer == kOutline ? outline.color : run.layer == kFill ? fill : kWhite;
    canvas.DrawQuads(run.texture, run.quads, placed, {.color = color * tint, .filter = filter});
  }
}

}  // namespace engine
