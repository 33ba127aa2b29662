#pragma once

#include <string>

#include "engine/render/texture.h"
#include "engine/text/text_block.h"
#include "engine/widget/widget.h"

namespace engine {

// What a text does when it is too long for the box that it was given.
enum class Fit {
  // Breaks into lines.
  kWrap,
  // Breaks into lines, and makes its font up to a quarter smaller where that is not enough, or where a word
  // would have to be cut in two.
  kShrink,
  // Keeps the lines that fit and ends in an ellipsis. For what players write.
  kEllipsis,
  // Breaks into lines at full size. Lines that the box cannot hold roll up through it, a line at a
  // time, and then it starts again from the top: for a description in a small fixed box.
  kRoll,
};

// A label: plain text, never markup. Anchored at its centre. Its size follows the text, unless it
// is given a box with `SetSize`; a box of height 0 only sets the width that lines break at.
class Text : public Widget {
 public:
  explicit Text(Engine& engine, std::string string = "", TextStyle style = {});

  const std::string& string() const { return string_; }
  void SetString(std::string string);
  // With byte ranges that never break across lines (see `TextStyle::unbroken`); a plain `SetString` drops them.
  void SetString(std::string string, std::vector<std::pair<size_t, size_t>> unbroken);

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
  const std::vector<size_t>& line_starts() const { return block_.layout().line_starts; }
  int missing_glyphs() const { return block_.layout().missing_glyphs; }
  bool overflows() const;
  // Whether lines lie beyond the box, which roll into it.
  bool rolls() const;
  // A mark drawn at the right end of a rolling text's foot while lines are still to roll in, so that a line cut
  // there reads as the top of more. None unless given.
  void SetMoreMark(Frame mark) {
    more_mark_ = std::move(mark);
    Relayout();
  }
  bool ShowsMoreMark() const;
  // Where the glyphs stand, in this node's coordinates; of a rolling text, the part within its box.
  Rect TextRect() const;

  // How long a rolling text rests on its first lines, on each further one, and on its last, and how
  // long each step up takes.
  static constexpr double kRollFirstRest = 2.5;
  static constexpr double kRollRest = 1.6;
  static constexpr double kRollLastRest = 2.5;
  static constexpr double kRollStep = 0.4;

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new Text(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;
  void Update(double elapsed) override { roll_time_ += elapsed; }

 private:
  void Relayout();
  // A rolling text keeps a column at its right for the mark of more, which stands in its lower right corner: the
  // mark never hides the end of a line.
  float MarkColumn() const;
  Size MarkSize() const;
  // Of a rolling text: how many whole lines its box holds, and how far its lines stand above the box's
  // top, 0 while the first ones show.
  int LinesShown() const;
  float RollOffset() const;

  std::string string_;
  TextStyle style_;
  Size box_;
  Fit fit_ = Fit::kShrink;
  Align vertical_align_ = Align::kCenter;
  Color text_color_;
  Outline outline_;
  TextBlock block_;
  double roll_time_ = 0;
  Frame more_mark_;
};

}  // namespace engine
