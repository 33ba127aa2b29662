/*
 * Lays a string out as a row of textured quads, one for each character found in the atlas, and
 * sizes the widget to that row. Both setters end in SetString, so quads and size stay in step.
 */
#include "engine/widget/bitmap_text.h"

#include "engine/base/utf8.h"
#include "engine/engine.h"

namespace engine {

BitmapText::BitmapText(Engine& engine, const std::string& font_file)
    : Widget(engine), font_(engine.pictures().LoadAtlas(font_file)) {
  SetAnchor({0.5F, 0.5F});
}

void BitmapText::SetString(std::string string) {
  string_ = std::move(string);
  quads_.clear();
  Size extent;
  for (const std::string_view character : utf8::Split(string_)) {
    const Frame* frame = font_->Find(std::string(character));
    if (frame == nullptr) continue;
    // Spacing goes only between glyphs: frames 10 and 12 wide with a spacing of 2 start at 0 and
    // 12, and end at 24.
    const float x = quads_.empty() ? 0 : extent.width + letter_spacing_;
    quads_.push_back({frame->rect, {x, 0, frame->size().width, frame->size().height}});
    extent = {x + frame->size().width, std::max(extent.height, frame->size().height)};
  }
  SetSize(extent);
}

void BitmapText::SetLetterSpacing(float points) {
  letter_spacing_ = points;
  SetString(string_);
}

void BitmapText::Draw(Canvas& canvas, const Transform& world, Color color) {
  canvas.DrawQuads(font_->texture, quads_, world, {.color = color});
}

}  // namespace engine
