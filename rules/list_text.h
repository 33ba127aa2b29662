#pragma once

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace rules {

// The fields between separators, empty ones included. They point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Every maximal run of decimal digits, in order. They point into `text`.
std::vector<std::string_view> DigitRuns(std::string_view text);

// The message board's measure: 1 for an ASCII character, 2 for any other.
int BoardLength(std::string_view text);

// The first run of ASCII letters and digits; empty if there is none.
std::string_view FirstWord(std::string_view text);

// The number that the whole text writes; nothing if it writes none or the type cannot hold it.
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace rules
