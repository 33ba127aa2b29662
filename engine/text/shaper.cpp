#include "engine/text/shaper.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/utf8.h"

namespace engine {
namespace {

// Pango finds the emoji face by itself; named here, it would also take the digits.
constexpr char kFamilies[] = "Noto Sans,Noto Sans Thai,Noto Sans CJK TC";

// How far the baseline lies below the middle of its line, in font sizes: capitals and Chinese
// characters then look centred.
constexpr float kBaselineDrop = 0.37F;

int ToUnits(float points) { return pango_units_from_double(points); }
float ToPoints(int units) { return static_cast<float>(pango_units_to_double(units)); }

PangoLayout* NewLayout() {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  // Unhinted, a text has the same width at every window size.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
  pango_context_set_language(context, pango_language_from_string("zh-tw"));

  PangoLayout* layout = pango_layout_new(context);
  g_object_unref(context);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  pango_layout_set_auto_dir(layout, FALSE);
  return layout;
}

// Without the blank that a wrapped line ends in.
float LineWidth(PangoLayoutLine* line) {
  PangoRectangle logical;
  pango_layout_line_get_extents(line, nullptr, &logical);
  return ToPoints(logical.width);
}

// The full-width marks of Chinese text: its punctuation and brackets.
bool IsWideMark(gunichar character) {
  return (character >= 0x3001 && character <= 0x303F) || (character >= 0xFF01 && character <= 0xFF60);
}

// The wide marks that end a line, by their first byte.
std::set<int> MarksAtLineEnds(PangoLayout* layout, const char* text) {
  std::set<int> ends;
  for (const GSList* link = pango_layout_get_lines_readonly(layout); link != nullptr; link = link->next) {
    const auto* line = static_cast<const PangoLayoutLine*>(link->data);
    const char* begin = text + line->start_index;
    const char* end = begin + line->length;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\n')) --end;
    if (end == begin) continue;
    const char* last = g_utf8_prev_char(end);
    if (IsWideMark(g_utf8_get_char(last))) ends.insert(static_cast<int>(last - text));
  }
  return ends;
}

}  // namespace

Fonts::Shaper::~Shaper() {
  for (PangoFont* face : faces_) g_object_unref(face);
  if (layout_ != nullptr) g_object_unref(layout_);
}

void Fonts::Shaper::Configure(const TextStyle& style) {
  if (layout_ == nullptr) layout_ = NewLayout();
  const auto alias = aliases_.contains(style.font) ? aliases_.find(style.font) : aliases_.find("");
  const bool bold = alias != aliases_.end() && alias->second == FontWeight::kBold;

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family_static(font, kFamilies);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, ToUnits(std::max(style.size, 1.0F)));
  pango_layout_set_font_description(layout_, font);
  pango_font_description_free(font);

  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  if (style.letter_spacing != 0) {
    pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(ToUnits(style.letter_spacing)));
  }
  pango_layout_set_attributes(layout_, attributes);
  pango_attr_list_unref(attributes);

  const bool cuts = style.wrap_width > 0 && style.max_lines > 0;
  pango_layout_set_width(layout_, style.wrap_width > 0 ? ToUnits(style.wrap_width) : -1);
  pango_layout_set_ellipsize(layout_, cuts ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
  pango_layout_set_height(layout_, cuts ? -style.max_lines : -1);
}

void Fonts::Shaper::SetText(std::string_view text, const TextStyle& style) {
  pango_layout_set_text(layout_, text.data(), static_cast<int>(text.size()));
  std::vector<std::pair<size_t, size_t>> together;
  // Thai writes its repeat mark after a space, but it belongs to the word before it: a line
  // that starts with it reads wrongly, so no line breaks between the word's space and the mark.
  constexpr std::string_view kRepeatMark = "\u0E46";
  for (size_t mark = text.find(kRepeatMark); mark != std::string_view::npos;
       mark = text.find(kRepeatMark, mark + kRepeatMark.size())) {
    size_t space = mark;
    while (space > 0 && text[space - 1] == ' ') --space;
    if (space != mark) together.emplace_back(space, mark + kRepeatMark.size());
  }
  for (const auto& [from, to] : style.unbroken) {
    if (from < to && to <= text.size()) together.emplace_back(from, to);
  }
  if (together.empty()) return;
  PangoAttrList* attributes = pango_attr_list_copy(pango_layout_get_attributes(layout_));
  if (attributes == nullptr) attributes = pango_attr_list_new();
  for (const auto& [from, to] : together) {
    PangoAttribute* unbroken = pango_attr_allow_breaks_new(FALSE);
    unbroken->start_index = static_cast<unsigned>(from);
    unbroken->end_index = static_cast<unsigned>(to);
    pango_attr_list_insert(attributes, unbroken);
  }
  pango_layout_set_attributes(layout_, attributes);
  pango_attr_list_unref(attributes);
}

// Chinese type lets a mark that ends a line take half its width. Without that, a comma or a stop that no longer
// fits takes the character before it down to the next line, so that a narrow box holds lines of two characters.
// The marks that end lines when every mark is halved are halved, and again until the ends hold still.
void Fonts::Shaper::HalveMarksAtLineEnds(std::string_view text) {
  const char* start = pango_layout_get_text(layout_);
  std::set<int> marks;
  for (const char* at = start; at < start + text.size(); at = g_utf8_next_char(at)) {
    if (IsWideMark(g_utf8_get_char(at))) marks.insert(static_cast<int>(at - start));
  }
  if (marks.empty()) return;

  PangoAttrList* plain = pango_attr_list_copy(pango_layout_get_attributes(layout_));
  const auto halve = [&](const std::set<int>& which) {
    PangoAttrList* attributes = plain != nullptr ? pango_attr_list_copy(plain) : pango_attr_list_new();
    for (const int mark : which) {
      PangoAttribute* half = pango_attr_font_features_new("halt");
      half->start_index = static_cast<unsigned>(mark);
      half->end_index = static_cast<unsigned>(g_utf8_next_char(start + mark) - start);
      pango_attr_list_insert(attributes, half);
    }
    pango_layout_set_attributes(layout_, attributes);
    pango_attr_list_unref(attributes);
  };
  halve(marks);
  std::set<int> halved;
  for (int round = 0; round < 3; ++round) {
    std::set<int> ends = MarksAtLineEnds(layout_, start);
    if (std::ranges::includes(halved, ends)) break;
    halved.merge(ends);
    halve(halved);
  }
  if (halved.empty()) halve(halved);
  if (plain != nullptr) pango_attr_list_unref(plain);
}

uint16_t Fonts::Shaper::Remember(PangoFont* face) {
  const auto known = std::ranges::find(faces_, face);
  if (known != faces_.end()) return static_cast<uint16_t>(known - faces_.begin());
  faces_.push_back(PANGO_FONT(g_object_ref(face)));
  return static_cast<uint16_t>(faces_.size() - 1);
}

void Fonts::Shaper::AddGlyphs(PangoLayoutLine* line, Vec2 pen, TextLayout& layout) {
  for (const GSList* link = line->runs; link != nullptr; link = link->next) {
    const auto& run = *static_cast<const PangoGlyphItem*>(link->data);
    if (run.item->analysis.font == nullptr) continue;
    const uint16_t face = Remember(run.item->analysis.font);
    for (const PangoGlyphInfo& info : std::span(run.glyphs->glyphs, run.glyphs->num_glyphs)) {
      if (info.glyph != PANGO_GLYPH_EMPTY) {
        if (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) ++layout.missing_glyphs;
        layout.glyphs.push_back(
            {face, info.glyph, pen + Vec2(ToPoints(info.geometry.x_offset), ToPoints(info.geometry.y_offset))});
      }
      pen.x += ToPoints(info.geometry.width);
    }
  }
}

void Fonts::Shaper::AddCarets(PangoLayoutLine* line, Vec2 top, TextLayout& layout) {
  const char* text = pango_layout_get_text(layout_);
  const PangoLogAttr* marks = pango_layout_get_log_attrs_readonly(layout_, nullptr);
  const char* at = text + line->start_index;
  for (long character = g_utf8_pointer_to_offset(text, at); at - text <= line->start_index + line->length;
       at = g_utf8_next_char(at), ++character) {
    if (!marks[character].is_cursor_position) continue;
    const auto byte = static_cast<size_t>(at - text);
    int x = 0;
    pango_layout_line_index_to_x(line, static_cast<int>(byte), FALSE, &x);
    // Where a line was wrapped, the caret stands at the start of the next.
    if (!layout.carets.empty() && layout.carets.back().byte == byte) layout.carets.pop_back();
    layout.carets.push_back({byte, top + Vec2(ToPoints(x), 0)});
  }
}

TextLayout Fonts::Shaper::Layout(std::string_view text, const TextStyle& style, bool with_carets) {
  TextLayout layout{.line_advance = std::round(style.size * style.line_height)};
  if (text.empty()) {
    layout.carets.push_back({0, {0, 0}});
    layout.size.height = layout.line_advance;
    return layout;
  }

  Configure(style);
  const std::string valid = utf8::MakeValid(text);
  // Offsets into a mended text would not be offsets into this one.
  if (valid == text) {
    SetText(valid, style);
  } else {
    SetText(valid, TextStyle{});
  }
  if (style.wrap_width > 0) HalveMarksAtLineEnds(valid);
  layout.line_count = pango_layout_get_line_count(layout_);
  if (style.max_lines > 0) layout.line_count = std::min(layout.line_count, style.max_lines);
  std::vector<PangoLayoutLine*> lines;
  const char* start = pango_layout_get_text(layout_);
  const PangoLogAttr* marks = pango_layout_get_log_attrs_readonly(layout_, nullptr);
  for (const GSList* link = pango_layout_get_lines_readonly(layout_); std::ssize(lines) < layout.line_count;
       link = link->next) {
    lines.push_back(static_cast<PangoLayoutLine*>(link->data));
    const int first = lines.back()->start_index;
    layout.line_starts.push_back(static_cast<size_t>(first));
    if (first > 0 && !marks[g_utf8_pointer_to_offset(start, start + first)].is_line_break) ++layout.split_words;
    layout.size.width = std::max(layout.size.width, LineWidth(lines.back()));
  }

  // Lines are stacked here, since Pango would give each the height of its tallest script.
  for (PangoLayoutLine* line : lines) {
    const Vec2 top((layout.size.width - LineWidth(line)) * static_cast<float>(style.align) / 2, layout.size.height);
    AddGlyphs(line, top + Vec2(0, layout.line_advance / 2 + style.size * kBaselineDrop), layout);
    if (with_carets) AddCarets(line, top, layout);
    layout.size.height += layout.line_advance;
  }
  return layout;
}

std::vector<size_t> Fonts::Shaper::LineBreaks(std::string_view text) {
  std::vector<size_t> breaks;
  // Offsets into a mended text would not be offsets into this one.
  if (text.empty() || utf8::MakeValid(text) != text) return breaks;
  Configure(TextStyle{});
  SetText(text, TextStyle{});
  int count = 0;
  const PangoLogAttr* marks = pango_layout_get_log_attrs_readonly(layout_, &count);
  const char* start = pango_layout_get_text(layout_);
  const char* at = start;
  for (int character = 0; character < count && static_cast<size_t>(at - start) < text.size();
       ++character, at = g_utf8_next_char(at)) {
    if (character > 0 && marks[character].is_line_break) breaks.push_back(static_cast<size_t>(at - start));
  }
  return breaks;
}

}  // namespace engine
