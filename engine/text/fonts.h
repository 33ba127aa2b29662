#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/canvas.h"
#include "engine/text/text_layout.h"

namespace engine {

enum class FontWeight { kRegular, kBold };

// A text's glyphs as pictures, at one sharpness. Quads are in points from the block's top left, y upward.
struct GlyphRun {
  enum class Layer { kOutline, kFill, kColored };

  Layer layer;
  std::shared_ptr<Texture> texture;
  std::vector<Quad> quads;
};

// Shapes Latin, Chinese and Thai with the open Noto faces, and keeps the glyphs that were drawn in
// shared textures, so that all labels can go out in one batch.
class Fonts {
 public:
  Fonts();
  ~Fonts();

  // Says which face a font name stands for. The empty name is the default.
  void SetAlias(const std::string& font, FontWeight weight);

  // Malformed UTF-8 is laid out as replacement characters.
  TextLayout Layout(std::string_view text, const TextStyle& style, bool with_carets = false);

  // The text cut wherever a line may break: between words, Thai ones included, which have no spaces between
  // them; a word keeps the blanks after it. Malformed UTF-8 stays in one piece.
  std::vector<std::string_view> Words(std::string_view text);

  // In drawing order. Good while `generation` stays the same.
  std::vector<GlyphRun> Rasterize(const TextLayout& layout, float pixels_per_point, float outline_width);
  int generation() const { return generation_; }
  // One picture of the runs, each in its colour, to be drawn pixel for pixel as one quad in place of them
  // all: nothing unless that quad, blended once over anything, leaves just the pixels that the runs drawn in
  // turn would leave, which needs opaque colours. Good while `label_generation` stays the same.
  std::optional<GlyphRun> Compose(std::span<const GlyphRun> runs, std::span<const Color> colors,
                                  float pixels_per_point);
  int label_generation() const { return label_generation_; }
  // Starts the glyph textures afresh when they have grown too many, and labels' pictures when theirs are full.
  void BeginFrame();

 private:
  class Shaper;
  class GlyphAtlas;

  std::unique_ptr<Shaper> shaper_;
  std::unique_ptr<GlyphAtlas> atlas_;
  int generation_ = 0;
  std::unique_ptr<GlyphAtlas> label_atlas_;
  int label_generation_ = 0;
  // Counts up to the least number of frames between two times.
  int frames_since_labels_afresh_ = 0;
};

}  // namespace engine
