#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace rules {

inline constexpr int kMaxNameWidth = 16;

// The code points; nothing for malformed text.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text);
// A code point above 255 counts twice.
int NameWidth(const std::vector<char32_t>& points);

}  // namespace rules
