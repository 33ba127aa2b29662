#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace rules {

// The code points of well-formed UTF-8; nothing for any other text: a stray or missing continuation byte, a
// sequence longer than it needs to be, a surrogate, or a point past U+10FFFF. The server holds every text that a
// player writes to it to this before it keeps or looks up one.
std::optional<std::vector<char32_t>> DecodeStrictUtf8(std::string_view text);

}  // namespace rules
