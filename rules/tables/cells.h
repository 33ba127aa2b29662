#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "rules/constants.h"
#include "rules/csv.h"
#include "rules/list_text.h"

namespace rules {

// Turns the cells of one row after another into typed values, by column name. Anything that does not fit throws
// a TableError with the file, the row and the column.
class Cells {
 public:
  Cells(std::string file, const Csv& csv);

  void MoveTo(const std::vector<std::string>& row) { row_ = &row; }

  template <typename Value>
  void Read(std::string_view column, Value& value) const {
    Convert(column, Text(column), value);
  }

  // The columns `stem`1, `stem`2 and so on.
  template <typename Value, size_t kCount>
  void Read(std::string_view stem, std::array<Value, kCount>& values) const {
    for (size_t i = 0; i < kCount; ++i) Read(std::string(stem) + std::to_string(i + 1), values[i]);
  }

  void ReadBetween(std::string_view column, int& value, int least, int most) const;

  // Each of the columns is named after a resource and holds an amount.
  Price ReadPrice(std::initializer_list<RESOURCE_TYPE> columns) const;

  [[noreturn]] void Fail(std::string_view column, std::string_view problem) const;

 private:
  const std::string& Text(std::string_view column) const;
  [[noreturn]] void Refuse(std::string_view column, std::string_view text, std::string_view expected) const;

  static void Convert(std::string_view /*column*/, std::string_view text, std::string& value) { value = text; }
  void Convert(std::string_view column, std::string_view text, bool& value) const;
  void Convert(std::string_view column, std::string_view text, int& value) const;
  void Convert(std::string_view column, std::string_view text, int64_t& value) const;
  void Convert(std::string_view column, std::string_view text, double& value) const;
  void Convert(std::string_view column, std::string_view text, uint32_t& color) const;
  static void Convert(std::string_view column, std::string_view text, std::vector<std::string>& names);

  template <typename Enum>
  requires std::is_enum_v<Enum>
  void Convert(std::string_view column, std::string_view text, Enum& value) const {
    int number = 0;
    Convert(column, text, number);
    const std::optional<Enum> member = FromNumber<Enum>(number);
    if (!member) Refuse(column, text, "a known kind");
    value = *member;
  }

  template <typename Number>
  void Convert(std::string_view column, std::string_view text, std::vector<Number>& numbers) const {
    for (const std::string_view run : DigitRuns(text)) Convert(column, run, numbers.emplace_back());
  }

  std::string file_;
  std::unordered_map<std::string_view, size_t> places_;
  const std::vector<std::string>* row_ = nullptr;
};

}  // namespace rules
