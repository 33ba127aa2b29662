/*
 * Cuts text into pieces and measures it; the pieces are views, so the caller must keep the
 * characters alive while using them.
 */
#include "rules/list_text.h"

namespace rules {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> fields;
  for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
    fields.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // What follows the last separator is a field too: "a," gives "a" and "", and an empty text gives
  // one empty field.
  fields.push_back(text);
  return fields;
}

std::vector<std::string_view> DigitRuns(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789";
  std::vector<std::string_view> runs;
  for (size_t start = text.find_first_of(kDigits); start != std::string_view::npos;) {
    // For a run that reaches the end this is npos; substr cuts the length to fit, and the next
    // search finds nothing.
    const size_t end = text.find_first_not_of(kDigits, start);
    runs.push_back(text.substr(start, end - start));
    start = text.find_first_of(kDigits, end);
  }
  return runs;
}

int BoardLength(std::string_view text) {
  int length = 0;
  bool after_continuation = false;
  for (const char byte : text) {
    const bool is_continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    // In UTF-8 the lead byte counts one and the first continuation byte one more, so a character
    // of two, three or four bytes measures 2.
    if (!is_continuation || !after_continuation) ++length;
    after_continuation = is_continuation;
  }
  return length;
}

std::string_view FirstWord(std::string_view text) {
  constexpr char kLetters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const size_t begin = text.find_first_of(kLetters);
  return begin == std::string_view::npos ? "" : text.substr(begin, text.find_first_not_of(kLetters, begin) - begin);
}

}  // namespace rules
