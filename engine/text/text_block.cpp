#include "engine/text/text_block.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <cmath>

namespace engine {
namespace {

// How many times a label is drawn alike before it is drawn as one picture.
constexpr int kDrawsBeforeAPicture = 1;

}  // namespace

void TextBlock::SetLayout(TextLayout layout) {
  layout_ = std::move(layout);
  sharpness_.reset();
  composed_.reset();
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
  colors_.clear();
  for (const GlyphRun& run : runs_) {
    using enum GlyphRun::Layer;
    const Color color = run.layer == kOutline ? outline.color : run.layer == kFill ? fill : kWhite;
    colors_.push_back(color * tint);
  }

  // A label drawn pixel for pixel alike twice running is drawn from then on as one picture of all its
  // glyphs, where that shows the same pixels: a quad in place of one or two for each glyph. One that
  // changes from frame to frame, as a count does while it runs, is not worth a picture each time.
  if (is_exact) {
    const Look look{sharpness, fonts.label_generation(), colors_};
    if (!composed_ || composed_->look != look) composed_ = Composed{look};
    if (!composed_->tried && composed_->draws++ >= kDrawsBeforeAPicture) {
      composed_->picture = fonts.Compose(runs_, colors_, sharpness.pixels_per_point);
      composed_->tried = true;
    }
    if (composed_->picture) {
      canvas.DrawQuads(composed_->picture->texture, composed_->picture->quads, placed,
                       {.color = kWhite, .filter = Filter::kNearest});
      return;
    }
  }
  for (size_t index = 0; index < runs_.size(); ++index) {
    canvas.DrawQuads(runs_[index].texture, runs_[index].quads, placed, {.color = colors_[index], .filter = filter});
  }
}

}  // namespace engine
