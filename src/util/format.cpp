/*
 * Fills the %s and %d marks of a text with arguments in order. A mark with no argument left
 * vanishes, and surplus arguments are ignored.
 */
#include "util/format.h"

#include <fmt/core.h>

#include <cmath>

namespace game {
namespace {

// Only doubles heed the mark: 2.7 gives "2" for %d and "2.7" for %s.
std::string ToText(const FormatArg& argument, bool whole) {
  if (const auto* text = std::get_if<std::string>(&argument.value)) return *text;
  if (const auto* number = std::get_if<int64_t>(&argument.value)) return std::to_string(*number);
  const double real = std::get<double>(argument.value);
  // Adding zero turns -0 into 0.
  return whole ? fmt::format("{:.0f}", std::trunc(real) + 0.0) : fmt::format("{:.14g}", real);
}

}  // namespace

std::string Format(std::string_view text, const std::vector<FormatArg>& arguments) {
  std::string result;
  auto next = arguments.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    const char kind = text[i] == '%' && i + 1 < text.size() ? text[i + 1] : '\0';
    if (kind == 's' || kind == 'd') {
      if (next != arguments.end()) result += ToText(*next++, kind == 'd');
      ++i;
    } else {
      result += text[i];
      // "%%" yields one percent sign; before any other character, or at the end, a lone one stays.
      if (kind == '%') ++i;
    }
  }
  return result;
}

}  // namespace game
