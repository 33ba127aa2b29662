/*
 * Finds the first place in a text where a pattern fits, by trying Match at one position after
 * another.
 */
#include "rules/number_runs.h"

#include <charconv>

namespace rules {
namespace {

std::optional<std::vector<int64_t>> Match(std::string_view& text, std::string_view pattern) {
  std::vector<int64_t> numbers;
  for (const char wanted : pattern) {
    // "u" and "s" stand for numbers, so a pattern cannot ask for these letters themselves.
    if (wanted != 'u' && wanted != 's') {
      if (!text.starts_with(wanted)) return std::nullopt;
      text.remove_prefix(1);
      continue;
    }
    // from_chars would accept the minus, as the target is signed.
    if (wanted == 'u' && text.starts_with('-')) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), numbers.emplace_back());
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(end - text.data());
  }
  return numbers;
}

}  // namespace

std::optional<std::vector<int64_t>> TakeNumbers(std::string_view& text, std::string_view pattern) {
  for (; !text.empty(); text.remove_prefix(1)) {
    // Match cuts what it reads even when it fails, so it works on a copy. Pattern "x=u" on
    // "ax=12b" gives 12 and leaves "b"; without a match the text ends up empty.
    std::string_view rest = text;
    if (auto numbers = Match(rest, pattern)) {
      text = rest;
      return numbers;
    }
  }
  return std::nullopt;
}

}  // namespace rules
