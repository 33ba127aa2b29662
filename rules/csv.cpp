/*
 * Turns comma-separated text into a Csv and back. Parse keeps no index: the helpers cut what they
 * read off the front of one view, so what remains of it is the position. TakeCell stops before the
 * separator, and Parse then sees whether the row goes on or ends.
 */
#include "rules/csv.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "rules/table.h"

namespace rules {
namespace {

bool Take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool EndsCell(char letter) { return letter == ',' || letter == '\n' || letter == '\r'; }

// Takes one cell off the front of the text; nothing if its quotes are broken.
std::optional<std::string> TakeCell(std::string_view& text) {
  std::string cell;
  if (!Take(text, "\"")) {
    // Quotes inside an unquoted cell are plain letters. Nothing before the separator gives an
    // empty cell, so a line "a," makes two cells.
    cell.assign(text.begin(), std::ranges::find_if(text, EndsCell));
    text.remove_prefix(cell.size());
    return cell;
  }
  for (size_t quote = text.find('"'); quote != std::string_view::npos; quote = text.find('"')) {
    cell += text.substr(0, quote);
    text.remove_prefix(quote + 1);
    // A quote closes the cell only before a separator or the end of the text; a doubled one stands
    // for one quote. So "a""b" reads as a"b, while "a"b counts as broken.
    if (text.empty() || EndsCell(text.front())) return cell;
    if (!Take(text, "\"")) break;
    cell += '"';
  }
  return std::nullopt;
}

void AppendLine(std::string& text, const std::vector<std::string>& cells) {
  for (const std::string& cell : cells) {
    if (&cell != &cells.front()) text += ',';
    if (cell.find_first_of(",\"\r\n") == std::string::npos) {
      text += cell;
      continue;
    }
    text += '"';
    for (const char letter : cell) text.append(letter == '"' ? 2 : 1, letter);
    text += '"';
  }
  text += '\n';
}

}  // namespace

TableError::TableError(std::string_view file, std::string_view row, std::string_view column,
                       std::string_view problem)
    : std::runtime_error(fmt::format("{}, row {}, column {}: {}", file, row, column, problem)) {}

void ThrowMissingRow(std::string_view file, int64_t id) {
  throw TableError(fmt::format("{} has no row {}", file, id));
}

Csv Csv::Parse(std::string_view file, std::string_view text) {
  Csv csv;
  Take(text, "\xEF\xBB\xBF");  // Spreadsheets start their files with a byte order mark.
  while (!text.empty()) {
    // A row stops in front of its line break, so the break is eaten here; "\r\n" takes two rounds.
    if (Take(text, "\n") || Take(text, "\r")) continue;
    if (text.starts_with('#')) {
      // On a last line without a break find returns npos, which min turns into the length of the
      // rest.
      text.remove_prefix(std::min(text.find('\n'), text.size()));
      continue;
    }
    std::vector<std::string> cells;
    cells.reserve(csv.columns.size());
    // This reads the cells when called, so "?" stands for a row whose first cell failed.
    const auto error = [&](size_t column, std::string_view problem) {
      return TableError(file, cells.empty() ? "?" : cells.front(),
                        column < csv.columns.size() ? csv.columns[column] : std::to_string(column + 1), problem);
    };
    do {
      std::optional<std::string> cell = TakeCell(text);
      if (!cell) throw error(cells.size(), "the quotes are broken");
      cells.push_back(std::move(*cell));
    } while (Take(text, ","));

    if (csv.columns.empty()) {
      csv.columns = std::move(cells);
      continue;
    }
    if (cells.size() < csv.columns.size()) throw error(cells.size(), "the row ends too early");
    // The first surplus column has no name, so with three columns the message says 4.
    if (cells.size() > csv.columns.size()) throw error(csv.columns.size(), "the row has too many cells");
    csv.rows.push_back(std::move(cells));
  }
  if (csv.columns.empty()) throw TableError(fmt::format("{} is empty", file));
  return csv;
}

std::string Csv::ToText() const {
  std::string text;
  AppendLine(text, columns);
  for (const auto& row : rows) AppendLine(text, row);
  return text;
}

}  // namespace rules
