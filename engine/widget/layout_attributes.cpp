/*
 * Turns the texts of one element's attributes into typed values. Every getter goes through String,
 * which takes the entry out of the map, so a second read of the same name finds nothing. What
 * remains is what no one asked for, so ExpectAllRead must come after the last getter.
 */
#include "engine/widget/layout_attributes.h"

#include "engine/base/xml.h"

namespace engine {
namespace {

float ParseLength(std::string_view text, float whole) {
  const size_t percent = text.find('%');
  if (percent == std::string_view::npos) return ParseNumber(text);
  // What follows the sign is added as it stands: "100%-16" of 200 is 100 * 200 / 100 - 16 = 184.
  const std::string_view offset = text.substr(percent + 1);
  return ParseNumber(text.substr(0, percent)) * whole / 100 + (offset.empty() ? 0 : ParseNumber(offset));
}

}  // namespace

std::optional<std::string> LayoutAttributes::String(const std::string& name) {
  auto entry = values_.extract(name);
  return entry ? std::optional(std::move(entry.mapped())) : std::nullopt;
}

std::optional<std::string> LayoutAttributes::Words(const std::string& name, const std::string& key_name) {
  // Both names are taken whichever wins, so neither is left over for ExpectAllRead. The key wins
  // only if a translator is set.
  std::optional<std::string> words = String(name);
  const std::optional<std::string> key = String(key_name);
  return key && context_.translate ? context_.translate(*key) : words;
}

std::optional<float> LayoutAttributes::Number(const std::string& name) {
  const std::optional<std::string> text = String(name);
  return text ? std::optional(ParseNumber(*text)) : std::nullopt;
}

std::optional<bool> LayoutAttributes::Flag(const std::string& name) {
  return Choice<bool>(name, {{"true", true}, {"false", false}});
}

std::optional<Vec2> LayoutAttributes::Pair(const std::string& name) {
  const std::optional<std::string> text = String(name);
  if (!text) return std::nullopt;
  const std::vector<std::string_view> words = SplitWords(*text);
  if (words.empty() || words.size() > 2) throw Error(name + " is not two numbers");
  // A single word is both front and back: "50%" in a parent of 200 by 100 gives (100, 50).
  return Vec2(ParseLength(words.front(), context_.parent_size.width),
              ParseLength(words.back(), context_.parent_size.height));
}

std::optional<Insets> LayoutAttributes::Edges(const std::string& name) {
  const std::optional<std::string> text = String(name);
  if (!text) return std::nullopt;
  const auto [left, top, right, bottom] = ParseNumbers<4>(*text);
  return Insets{left, top, right, bottom};
}

std::optional<Color> LayoutAttributes::Tone(const std::string& name) {
  const std::optional<std::string> text = String(name);
  if (!text) return std::nullopt;
  const auto named = context_.colors.find(*text);
  // A name from the style sheet goes first; other text is parsed as the colour itself.
  const std::optional<Color> color = Color::Parse(named == context_.colors.end() ? *text : named->second);
  if (!color) throw Error("\"" + *text + "\" is not a colour");
  return color;
}

void LayoutAttributes::ExpectAllRead() const {
  if (!values_.empty()) throw Error("unknown attribute \"" + values_.begin()->first + "\"");
}

}  // namespace engine
