/*
 * Counts each code point once and the wide ones again: U+00E9 adds 1, U+20AC adds 2.
 */
#include "rules/leader_name.h"

#include <algorithm>

namespace rules {

int NameWidth(const std::vector<char32_t>& points) {
  return static_cast<int>(std::ssize(points) +
                          std::ranges::count_if(points, [](char32_t point) { return point > 255; }));
}

}  // namespace rules
