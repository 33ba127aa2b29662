#pragma once

#include <pango/pangocairo.h>

#include <map>

#include "engine/text/fonts.h"

namespace engine {

// Lays text out with Pango, and remembers the faces that its glyphs came from.
class Fonts::Shaper {
 public:
  ~Shaper();

  void SetAlias(const std::string& font, FontWeight weight) { aliases_[font] = weight; }
  TextLayout Layout(std::string_view text, const TextStyle& style, bool with_carets);
  std::vector<size_t> LineBreaks(std::string_view text);
  PangoFont* face(uint16_t index) const { return faces_[index]; }

 private:
  void Configure(const TextStyle& style);
  void SetText(std::string_view text, const TextStyle& style);
  void HalveMarksAtLineEnds(std::string_view text);
  uint16_t Remember(PangoFont* face);
  void AddGlyphs(PangoLayoutLine* line, Vec2 pen, TextLayout& layout);
  void AddCarets(PangoLayoutLine* line, Vec2 top, TextLayout& layout);

  std::map<std::string, FontWeight> aliases_;
  // Made at the first use: finding the system's fonts takes a while.
  PangoLayout* layout_ = nullptr;
  std::vector<PangoFont*> faces_;
};

}  // namespace engine
