#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

enum class Align { kStart, kCenter, kEnd };

// What decides where a text's glyphs stand.
struct TextStyle {
  // A name of `Fonts::SetAlias`; any other gives the default face.
  std::string font;
  float size = 24;
  float letter_spacing = 0;
  // The distance between baselines, as a multiple of the size. It is the same for every script.
  float line_height = 1.3F;
  // Lines break at this width; 0 breaks only at line feeds.
  float wrap_width = 0;
  // With a wrap width: the text is cut after so many lines and ends in an ellipsis. 0 is no limit.
  int max_lines = 0;
  Align align = Align::kStart;
  // Byte ranges [first, second) of the text inside which no line breaks, not even where a word is too long
  // for its line: a sign and the count that it goes with, for example. A line may still break before one.
  std::vector<std::pair<size_t, size_t>> unbroken;

  bool operator==(const TextStyle&) const = default;
};

// A shaped text, in points from the top left of its block, y downward. It does not depend on the
// window's size.
struct TextLayout {
  struct Glyph {
    // An index into the faces that `Fonts` has met.
    uint16_t face;
    uint32_t index;
    // On the baseline.
    Vec2 pen;
  };
  // A place where the caret can stand: before that byte, at the top of its line.
  struct Caret {
    size_t byte;
    Vec2 top;
  };

  std::vector<Glyph> glyphs;
  std::vector<Caret> carets;
  // The byte that each line starts at.
  std::vector<size_t> line_starts;
  // Lines that start inside a word, which was too long for its line.
  int split_words = 0;
  Size size;
  float line_advance = 0;
  int line_count = 0;
  int missing_glyphs = 0;
};

}  // namespace engine
