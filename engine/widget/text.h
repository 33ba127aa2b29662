#pragma once

#include <string>

#include "engine/text/text_block.h"
#include "engine/widget/widget.h"

namespace engine {

// What a text does when it is too long for the box that it was given.
enum class Fit {
  // Breaks into lines.
  kWrap,
  // Breaks into lines, and makes its font up to a quarter smaller where that is not enough.
  kShrink,
  // Keeps the lines that fit and ends in an ellipsis. For what players write.
  kEllipsis,
};

// A label: plain text, never markup. Anchored at its centre. Its size follows the text, unless it
// is given a box with `SetSize`; a box of height 0 only sets the width that lines break at.
class Text : public Widget {
 public:
  explicit Text(Engine& engine, std::string string = "", TextStyle style = {});

  const std::string& string() const { return string_; }
  void SetString(std::string string);

  const TextStyle& style() const { return style_; }
  void SetStyle(TextStyle style);
  void SetFontSize(float size);
  void SetLetterSpacing(float points);
  void SetAlign(Align horizontal, Align vertical);

  // The node's colour tints both the text colour and the outline.
  Color text_color() const { return text_color_; }
  void SetTextColor(Color color) { text_color_ = color; }
  Outline outline() const { return outline_; }
  void SetOutline(Outline outline) { outline_ = outline; }

  void SetSize(Size box) override;
  void SetWrapWidth(float width) { SetSize({width, 0}); }
  void SetFit(Fit fit);

  // Of the text as it is laid out, whatever the box.
  Size text_size() const { return block_.layout().size; }
  int line_count() const { return block_.layout().line_count; }
  int missing_glyphs() const { return block_.layout().missing_glyphs; }
  bool overflows() const;
  // Where the glyphs stand, in this node's coordinates.
  Rect TextRect() const;

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new Text(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;

 private:
  void Relayout();

  std::string string_;
  TextStyle style_;
  Size box_;
  Fit fit_ = Fit::kShrink;
  Align vertical_align_ = Align::kCenter;
  Color text_color_;
  Outline outline_;
  TextBlock block_;
};

}  // namespace engine
