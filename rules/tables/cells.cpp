/*
 * Converts table cells to typed values and turns each misfit into a TableError that names the
 * place. Read finds the cell through Text and hands it to the Convert overload for the field's
 * type, and refusals end in Fail. MoveTo must have set a row before anything is read, because Text
 * and Fail both use it.
 */
#include "rules/tables/cells.h"

#include <fmt/core.h>

#include <cmath>

namespace rules {

Cells::Cells(std::string file, const Csv& csv) : file_(std::move(file)) {
  // The keys are views, so the column names must outlive this object. If a name occurs twice, the
  // later column wins.
  for (size_t place = 0; place < csv.columns.size(); ++place) places_[csv.columns[place]] = place;
}

// Both bounds are inclusive. `value` is already overwritten when a bound refuses it.
void Cells::ReadBetween(std::string_view column, int& value, int least, int most) const {
  Read(column, value);
  if (value < least) Refuse(column, Text(column), fmt::format("at least {}", least));
  if (value > most) Refuse(column, Text(column), fmt::format("at most {}", most));
}

Price Cells::ReadPrice(std::initializer_list<RESOURCE_TYPE> columns) const {
  Price price;
  for (const RESOURCE_TYPE type : columns) {
    int64_t amount = 0;
    Read(NameOf(type), amount);
    if (amount < 0) Fail(NameOf(type), "a price cannot be negative");
    // Zero amounts are left out, so a price lists just what is really charged, in the order of
    // `columns`.
    if (amount > 0) price.push_back({type, amount});
  }
  return price;
}

void Cells::Fail(std::string_view column, std::string_view problem) const {
  // The row is identified by its first cell.
  throw TableError(file_, row_->front(), column, problem);
}

const std::string& Cells::Text(std::string_view column) const {
  const auto place = places_.find(column);
  if (place == places_.end()) Fail(column, "the column is missing");
  return (*row_)[place->second];
}

void Cells::Refuse(std::string_view column, std::string_view text, std::string_view expected) const {
  Fail(column, fmt::format("\"{}\" is not {}", text, expected));
}

void Cells::Convert(std::string_view column, std::string_view text, bool& value) const {
  if (text != "true" && text != "false") Refuse(column, text, "true or false");
  value = text == "true";
}

void Cells::Convert(std::string_view column, std::string_view text, int& value) const {
  const auto number = ParseNumber<int>(text);
  if (!number) Refuse(column, text, "a whole number of 32 bits");
  value = *number;
}

void Cells::Convert(std::string_view column, std::string_view text, int64_t& value) const {
  const auto number = ParseNumber<int64_t>(text);
  if (!number) Refuse(column, text, "a whole number");
  value = *number;
}

void Cells::Convert(std::string_view column, std::string_view text, double& value) const {
  const auto number = ParseNumber<double>(text);
  // The finite check keeps infinities and NaN out of later arithmetic.
  if (!number || !std::isfinite(*number)) Refuse(column, text, "a number");
  value = *number;
}

void Cells::Convert(std::string_view column, std::string_view text, uint32_t& color) const {
  // `from_chars` takes no "0x" prefix, hence the offset of 2. Comparing the end pointer refuses
  // text such as "0x12G456", where parsing stops early.
  const bool is_color = text.size() == 8 && text.starts_with("0x") &&
                        std::from_chars(text.data() + 2, text.data() + 8, color, 16).ptr == text.data() + 8;
  if (!is_color) Refuse(column, text, "a colour like 0xRRGGBB");
}

void Cells::Convert(std::string_view /*column*/, std::string_view text, std::vector<std::string>& names) {
  for (const std::string_view name : Split(text, '|')) {
    // Empty names are dropped, so "a||b" gives two. Names are appended to what the vector already
    // holds.
    if (!name.empty()) names.emplace_back(name);
  }
}

}  // namespace rules
