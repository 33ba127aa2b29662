#pragma once

#include <vector>

namespace rules {

inline constexpr int kMaxNameWidth = 16;

// A code point above 255 counts twice.
int NameWidth(const std::vector<char32_t>& points);

}  // namespace rules
