/*
 * Loads the table sources of all languages into rows of cells, lets generators complete them, and
 * turns each sheet back into one CSV text per language. The first language's file sets the columns
 * and rows, and the other languages' texts are then laid over it. Book keeps the phrases apart
 * from the other sheets and composes texts from them in all languages at once.
 */
#include "bake/tables/sheet.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

#include "rules/csv.h"
#include "rules/list_text.h"

namespace bake {

constexpr char kPhrases[] = "phrase";

Cell SheetRow::Get(const std::string& column) const {
  const auto cell = cells_.find(column);
  return cell == cells_.end() ? Cell() : cell->second;
}

// Blank becomes a valid 0, so only a text that fails to parse throws.
int64_t SheetRow::Number(const std::string& column) const {
  const Cell cell = Get(column);
  const auto number = cell.blank() ? 0 : rules::ParseNumber<int64_t>(cell.in[0]);
  if (!number) throw rules::TableError("a table source", Get("ID").in[0], column, "not a whole number");
  return *number;
}

std::vector<int> SheetRow::List(const std::string& column) const {
  const Cell cell = Get(column);
  std::vector<int> numbers;
  for (const std::string_view run : rules::DigitRuns(cell.in[0])) numbers.push_back(std::stoi(std::string(run)));
  return numbers;
}

// A cell with text in even one language counts as present and is left whole. Filling with a blank
// cell leaves it open to a later Fill.
SheetRow& SheetRow::Fill(const std::string& column, const Cell& cell) {
  if (Cell& present = cells_[column]; present.blank()) present = cell;
  return *this;
}

Sheet::Sheet(const Path& source_root, const std::string& name) : file_("config/" + name + ".csv") {
  const Path path = Path(kLanguageFolders[0]) / file_;
  const rules::Csv csv = rules::Csv::Parse(path.string(), ReadFile(source_root / path));
  columns_ = csv.columns;
  for (const auto& line : csv.rows) {
    // This check must come before the row is looked up, since rows_[...] would create it.
    if (rows_.contains(line[0])) throw rules::TableError(path.string(), line[0], "ID", "the id is used twice");
    SheetRow& row = line[0] == "*" ? defaults_ : rows_[line[0]];
    // The text goes into all languages at once, so a missing translation falls back to the first
    // language.
    for (size_t i = 0; i < line.size(); ++i) row.Fill(columns_[i], line[i]);
  }
  for (size_t language = 1; language < kLanguageFolders.size(); ++language) ReadLanguage(source_root, language);
}

void Sheet::ReadLanguage(const Path& source_root, size_t language) {
  const std::string path = (Path(kLanguageFolders[language]) / file_).string();
  if (!exists(source_root / path)) return;
  const rules::Csv csv = rules::Csv::Parse(path, ReadFile(source_root / path));
  for (const auto& line : csv.rows) {
    const auto row = rows_.find(line[0]);
    if (row == rows_.end()) throw rules::TableError(path, line[0], "ID", "the table has no such row");
    // Writes past Fill, which would refuse a cell that already holds the first language's text.
    for (size_t i = 1; i < line.size(); ++i) row->second.cells_[csv.columns[i]].in[language] = line[i];
  }
}

const SheetRow& Sheet::At(const Cell& id) const {
  const auto row = rows_.find(id.in[0]);
  if (row == rows_.end()) throw rules::TableError(fmt::format("{} has no row {}", file_, id.in[0]));
  return row->second;
}

// Rows are keyed by text, where "10" sorts before "9", so they are put in numeric order first. The
// defaults from "*" are applied only here; generators still see those cells as blank. A filled
// cell whose column is not in the first file's header is not written.
std::string Sheet::ToCsv(size_t language) const {
  std::map<int64_t, const SheetRow*> by_id;
  for (const auto& [id, row] : rows_) by_id[row.Number("ID")] = &row;

  rules::Csv csv;
  std::ranges::copy_if(columns_, back_inserter(csv.columns), [](auto& column) { return !column.starts_with('_'); });
  for (const auto& [id, row] : by_id) {
    auto& line = csv.rows.emplace_back();
    for (const std::string& column : csv.columns) {
      const Cell cell = row->Get(column);
      line.push_back((cell.blank() ? defaults_.Get(column) : cell).in[language]);
    }
  }
  return csv.ToText();
}

Book::Book(const Path& source_root) : phrases_(source_root, kPhrases) {
  for (const auto& file : std::filesystem::directory_iterator(source_root / kLanguageFolders[0] / "config")) {
    const std::string name = file.path().stem();
    if (file.path().extension() == ".csv" && name != kPhrases) sheets_.try_emplace(name, source_root, name);
  }
}

// Each language's template receives the values in that same language. They arrive as strings, so a
// numeric format such as {:d} would throw.
Cell Book::Phrase(const std::string& key, std::initializer_list<Cell> values) const {
  Cell text = phrases_.At(key).Get("text");
  for (size_t language = 0; language < text.in.size(); ++language) {
    fmt::dynamic_format_arg_store<fmt::format_context> arguments;
    for (const Cell& value : values) arguments.push_back(value.in[language]);
    text.in[language] = fmt::vformat(text.in[language], arguments);
  }
  return text;
}

// Counts the phrases up to the first gap in their numbers. With three of them, turn 4 takes number
// 4 % 3 + 1 = 2. If there are none, looking up number 1 throws.
Cell Book::PhraseInTurn(const std::string& stem, int turn, std::initializer_list<Cell> values) const {
  int count = 1;
  while (phrases_.Has(stem + std::to_string(count + 1))) ++count;
  return Phrase(stem + std::to_string(turn % count + 1), values);
}

}  // namespace bake
