/*
 * Helpers for fonts and strings: names are mapped to font faces, text is measured through the
 * engine's font layout, and strings are broken into lines or split into fields. getShortStrings
 * relies on getStrWidth for each decision to break, so both see the same font, size and wrapping
 * rule. Nothing is kept between calls except the aliases, which live in the engine's font
 * registry.
 */
#include "util/common.h"

#include "engine/base/utf8.h"
#include "engine/engine.h"
#include "engine/text/fonts.h"
#include "rules/list_text.h"

namespace game {

void RegisterFonts(engine::Engine& engine) {
  using enum engine::FontWeight;
  constexpr std::pair<const char*, engine::FontWeight> kAliases[] = {{"", kBold},
                                                                     {sysfont, kRegular},
                                                                     {SIMHEI_FONT, kBold},
                                                                     {"fonts/chinese.ttf", kBold},
                                                                     {"fonts/MyriadPro-BoldCondIt.ttf", kBold},
                                                                     {"ui/fonts/chinese.ttf", kBold},
                                                                     {"fonts/pangwa.TTF", kBold}};
  for (const auto& [font, weight] : kAliases) engine.fonts().SetAlias(font, weight);
}

float getStrWidth(engine::Engine& engine, const std::string& font, float size, std::string_view text) {
  const float limit = font == sysfont ? 0 : engine.view().design_size().width;
  return engine.fonts().Layout(text, {.font = font, .size = size, .wrap_width = limit}).size.width;
}

std::string getShortStrings(engine::Engine& engine, std::string_view text, const std::string& font, float size,
                            float width) {
  std::string finished;
  std::string line;
  // The letter that crosses the width ends its line, inside words and after blanks alike; a letter keeps the
  // marks drawn on it, which would otherwise begin the next line alone.
  for (const std::string& letter : engine::utf8::Letters(text)) {
    line += letter;
    // A line exactly as wide as the limit is still open. With letters 10 wide and a limit of 25,
    // "abcde" becomes "abc", a newline and "de": the third letter reaches 30 and closes the line.
    if (getStrWidth(engine, font, size, line) <= width) continue;
    finished += line + '\n';
    line.clear();
  }
  // A text that never crossed the width comes back unchanged. When the last letter is itself the
  // one that crosses, the remainder is empty and the result ends in a newline.
  return finished.empty() ? std::string(text) : finished + line;
}

int Util::strlen(std::string_view text) { return rules::BoardLength(text); }

std::vector<std::string> Util::split(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> fields;
  // An empty delimiter would be found at position 0 without end, so it has to be turned away
  // before the loop.
  if (text.empty() || delimiter.empty()) return fields;
  for (size_t end = 0; (end = text.find(delimiter)) != std::string_view::npos;
       text.remove_prefix(end + delimiter.size())) {
    fields.emplace_back(text.substr(0, end));
  }
  // What follows the last delimiter is a field even when empty: "a,,b" gives "a", "" and "b", and
  // "a," gives "a" and "".
  fields.emplace_back(text);
  return fields;
}

}  // namespace game
