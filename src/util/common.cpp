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

namespace {

// Each character goes on the line; the one that crosses the width ends it. Returns the lines finished.
std::string BreakCharacters(engine::Engine& engine, std::string_view text, const std::string& font, float size,
                            float width, std::string& line) {
  std::string finished;
  for (const std::string_view character : engine::utf8::Split(text)) {
    line += character;
    if (getStrWidth(engine, font, size, line) <= width) continue;
    finished += line + '\n';
    line.clear();
  }
  return finished;
}

}  // namespace

std::string getShortStrings(engine::Engine& engine, std::string_view text, const std::string& font, float size,
                            float width) {
  std::string line;
  // Chinese breaks after the character that crosses the width. Thai and Latin words stay whole: a line breaks
  // before the word that would cross it, and only a word wider than a line is broken inside.
  if (!engine::utf8::HasWords(text)) return BreakCharacters(engine, text, font, size, width, line) + line;
  std::string finished;
  for (const std::string_view word : engine.fonts().Words(text)) {
    if (!line.empty() && getStrWidth(engine, font, size, line + std::string(word)) > width) {
      finished += line + '\n';
      line.clear();
    }
    if (line.empty() && getStrWidth(engine, font, size, word) > width) {
      finished += BreakCharacters(engine, word, font, size, width, line);
    } else {
      line += word;
    }
  }
  return finished + line;
}

int Util::strlen(std::string_view text) { return rules::BoardLength(text); }

std::vector<std::string> Util::split(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> fields;
  if (text.empty() || delimiter.empty()) return fields;
  for (size_t end = 0; (end = text.find(delimiter)) != std::string_view::npos;
       text.remove_prefix(end + delimiter.size())) {
    fields.emplace_back(text.substr(0, end));
  }
  fields.emplace_back(text);
  return fields;
}

}  // namespace game
