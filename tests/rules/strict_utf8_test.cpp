#include "rules/strict_utf8.h"

#include <gmock/gmock.h>

namespace rules {
namespace {

using Points = std::vector<char32_t>;

// Each length at its least and most, and each way that a text can fall short of well-formed.
TEST(StrictUtf8, DecodesWellFormedTextAndRefusesTheRest) {
  const std::pair<std::string_view, std::optional<Points>> kCases[] = {
      {"", Points{}},
      {"a\x7F", Points{'a', 0x7F}},
      {"\xC2\x80\xDF\xBF", Points{0x80, 0x7FF}},
      {"\xE0\xA0\x80\xE5\x82\xAD\xEF\xBF\xBF", Points{0x800, 0x50AD, 0xFFFF}},
      {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", Points{0x10000, 0x10FFFF}},
      {"\xE0\xB8\x99\xE0\xB9\x89", Points{0x0E19, 0x0E49}},
      {"\x80", std::nullopt},              // a continuation with no lead
      {"a\xC3", std::nullopt},             // cut short at the end
      {"\xE5\x82!", std::nullopt},         // cut short by a plain byte
      {"\xC0\xAF", std::nullopt},          // "/" in two bytes
      {"\xE0\x9F\xBF", std::nullopt},      // U+07FF in three
      {"\xF0\x8F\xBF\xBF", std::nullopt},  // U+FFFF in four
      {"\xED\xA0\x80", std::nullopt},      // a surrogate
      {"\xED\xBF\xBF", std::nullopt},
      {"\xF4\x90\x80\x80", std::nullopt},      // past U+10FFFF
      {"\xF8\x88\x80\x80\x80", std::nullopt},  // a five-byte lead
      {"\xFF", std::nullopt},
  };
  for (const auto& [text, points] : kCases)
    EXPECT_EQ(DecodeStrictUtf8(text), points) << testing::PrintToString(text);
}

}  // namespace
}  // namespace rules
