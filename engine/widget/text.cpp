/*
 * Lays out a string with a style, fits it to an optional box and draws it. Every setter that
 * changes what the layout depends on ends in `Relayout`, which rebuilds the block, gives the
 * widget its size and starts the roll again. The questions about overflow, rolling and position
 * read that finished block, so they hold only after a layout. `Draw` changes nothing: a rolling
 * text's position follows from the time counted since the last layout.
 */
#include "engine/widget/text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine.h"

namespace engine {

Text::Text(Engine& engine, std::string string, TextStyle style)
    : Widget(engine), string_(std::move(string)), style_(std::move(style)), box_{style_.wrap_width, 0} {
  SetAnchor({0.5F, 0.5F});
  Relayout();
}

void Text::SetString(std::string string) { SetString(std::move(string), {}); }

void Text::SetString(std::string string, std::vector<std::pair<size_t, size_t>> unbroken) {
  // The ranges are byte offsets into the string, so both are replaced together before a single
  // layout.
  if (string == string_ && unbroken == style_.unbroken) return;
  string_ = std::move(string);
  style_.unbroken = std::move(unbroken);
  Relayout();
}

// The style's wrap width has no effect here: `Relayout` overwrites it with the box's width, which
// only the constructor takes from a style.
void Text::SetStyle(TextStyle style) {
  if (style == style_) return;
  style_ = std::move(style);
  Relayout();
}

void Text::SetFontSize(float size) {
  if (std::exchange(style_.size, size) != size) Relayout();
}

void Text::SetLetterSpacing(float points) {
  if (std::exchange(style_.letter_spacing, points) != points) Relayout();
}

void Text::SetAlign(Align horizontal, Align vertical) {
  // Needs no layout: `TextRect` reads it whenever the text is drawn.
  vertical_align_ = vertical;
  if (std::exchange(style_.align, horizontal) != horizontal) Relayout();
}

void Text::SetSize(Size box) {
  if (std::exchange(box_, box) != box) Relayout();
}

void Text::SetFit(Fit fit) {
  if (std::exchange(fit_, fit) != fit) Relayout();
}

// With a line advance of 24 and a line height of 1.2, the spare is 4: a text 48 high still fits a
// box of 44, but not one of 43. The half point absorbs rounding.
bool Text::overflows() const {
  // A line is taller than its glyphs, so a box may be a little lower than its lines.
  const float spare = block_.layout().line_advance * (1 - 1 / style_.line_height);
  return fit_ != Fit::kRoll && box_.height > 0 && text_size().height - spare > box_.height + 0.5F;
}

// A box of 60 with lines of 24 holds 2. The answer is never below 1, so even a box lower than a
// line has one to roll through.
int Text::LinesShown() const {
  return std::max(1, static_cast<int>(std::floor((box_.height + 0.5F) / block_.layout().line_advance)));
}

bool Text::rolls() const { return fit_ == Fit::kRoll && box_.height > 0 && line_count() > LinesShown(); }

bool Text::ShowsMoreMark() const {
  if (!more_mark_ || !rolls()) return false;
  const float last = block_.layout().line_advance * static_cast<float>(line_count() - LinesShown());
  return RollOffset() < last - 0.5F;
}

float Text::RollOffset() const {
  if (!rolls()) return 0;
  const float line = block_.layout().line_advance;
  const int steps = line_count() - LinesShown();
  // The last step is followed by the last rest in place of an ordinary one. Two steps make a cycle
  // of 2.5 + 2 * 2.0 - 1.6 + 2.5 = 7.4 seconds.
  const double cycle = kRollFirstRest + steps * (kRollStep + kRollRest) - kRollRest + kRollLastRest;
  double time = std::fmod(roll_time_, cycle) - kRollFirstRest;
  float offset = 0;
  // At 4.7 seconds, 2.2 remain after the first rest: step one is complete, 0.2 is left for step
  // two, and the offset is 1.5 lines. During the first rest the time is negative and the loop does
  // not run.
  for (int step = 0; step < steps && time > 0; ++step) {
    offset += line * static_cast<float>(std::min(1.0, time / kRollStep));
    time -= kRollStep + kRollRest;
  }
  return offset;
}

void Text::Relayout() {
  constexpr float kSmallest = 0.75F;
  // A copy, so that a shrunk size is never stored and the next layout starts again from the size
  // asked for.
  TextStyle style = style_;
  style.wrap_width = box_.width - MarkColumn();
  if (fit_ == Fit::kEllipsis && box_.height > 0) {
    style.max_lines = std::max(1, static_cast<int>(box_.height / std::round(style.size * style.line_height)));
  }
  block_.SetLayout(engine().fonts().Layout(string_, style));
  // A smaller font comes before a word cut in two.
  while (fit_ == Fit::kShrink && (overflows() || block_.layout().split_words > 0) &&
         style.size - 1 >= style_.size * kSmallest) {
    // A size of 20 goes down to 15 at the least, one of 10 to 8. Each step needs a new layout,
    // because the loop's condition reads the block.
    style.size -= 1;
    block_.SetLayout(engine().fonts().Layout(string_, style));
  }
  // The base's method, as our own would store the result as the box, and the size would no longer
  // follow the text.
  Widget::SetSize(
      {box_.width > 0 ? box_.width : text_size().width, box_.height > 0 ? box_.height : text_size().height});
  roll_time_ = 0;
  SetUpdating(rolls());
}

Size Text::MarkSize() const {
  // No taller than the letters' body, so that it reads as the end of the line it stands beside.
  const Size mark = more_mark_.size();
  // A mark 40 high beside a font of 20 is scaled by 0.4, to 16. It is never enlarged, and a height
  // of 0 is not divided by.
  const float scale = mark.height > 0 ? std::min(1.0F, style_.size * 0.8F / mark.height) : 1;
  return {mark.width * scale, mark.height * scale};
}

// Must not depend on the block, since `Relayout` asks before there is one. So the column is kept
// even when the lines turn out to fit.
float Text::MarkColumn() const {
  const float width = MarkSize().width;
  return fit_ == Fit::kRoll && more_mark_ && box_.width > width ? width : 0;
}

Rect Text::TextRect() const {
  // Lines are set within the room left of the mark's column.
  const Vec2 spare = size().ToVec2() - text_size().ToVec2() - Vec2{MarkColumn(), 0};
  // The alignment's number, halved, is the share of the spare room to the left: 1 gives half.
  // Vertically the share is turned round, as y grows upwards.
  const float x = spare.x * static_cast<float>(style_.align) / 2;
  if (rolls()) return {x, 0, text_size().width, size().height};
  return {x, spare.y * (1 - static_cast<float>(vertical_align_) / 2), text_size().width, text_size().height};
}

void Text::Draw(Canvas& canvas, const Transform& world, Color color) {
  Widget::Draw(canvas, world, color);
  const Rect rect = TextRect();
  if (!rolls())
    return block_.Draw(engine().fonts(), canvas, world, {rect.x, rect.top()}, text_color_, outline_, color);
  // Whole lines only, from the box's top: no sliver of the next one below them.
  const float shown = block_.layout().line_advance * static_cast<float>(LinesShown());
  {
    const Canvas::Scope scope(canvas);
    // With a box of 60 and lines of 24, the clip runs from y 12 to 60.
    canvas.state.clip =
        canvas.state.clip.Intersection(world.Apply(Rect{0, size().height - shown, size().width, shown}));
    block_.Draw(engine().fonts(), canvas, world, {rect.x, rect.top() + RollOffset()}, text_color_, outline_, color);
  }
  if (!ShowsMoreMark()) return;
  const Size mark = MarkSize();
  canvas.DrawFrame(more_mark_, {size().width - mark.width, 0, mark.width, mark.height}, world,
                   Paint{.color = color});
}

}  // namespace engine
