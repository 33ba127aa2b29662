#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace rules {

// Finds the first place in `text` that fits `pattern`, answers its numbers and drops everything up to its end.
// In a pattern "u" stands for a run of digits, "s" for one that may have a "-" before it, and any other
// character for itself.
std::optional<std::vector<int64_t>> TakeNumbers(std::string_view& text, std::string_view pattern);

}  // namespace rules
