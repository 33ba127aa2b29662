/*
 * Decodes UTF-8 one sequence at a time and gives up at the first malformed one, so no partial
 * result gets out; empty text yields an empty list.
 */
#include "rules/strict_utf8.h"

#include <algorithm>
#include <bit>

namespace rules {

std::optional<std::vector<char32_t>> DecodeStrictUtf8(std::string_view text) {
  constexpr char32_t kLeastOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
  std::vector<char32_t> points;
  while (!text.empty()) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // The leading one bits give the sequence length: none for ASCII, exactly one for a stray
    // continuation byte.
    const size_t ones = std::countl_one(lead);
    const size_t length = std::max<size_t>(ones, 1);
    if (ones == 1 || length > 4 || length > text.size()) return std::nullopt;
    char32_t point = lead & (0x7F >> ones);
    for (const char byte : text.substr(1, length - 1)) {
      if ((byte & 0xC0) != 0x80) return std::nullopt;
      point = point << 6 | (byte & 0x3F);
    }
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is refused.
    if (point < kLeastOfLength[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
      return std::nullopt;
    points.push_back(point);
    text.remove_prefix(length);
  }
  return points;
}

}  // namespace rules
