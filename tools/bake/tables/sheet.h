#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "bake/oven.h"

namespace bake {

// The folder of each language. The first holds the numbers as well.
inline constexpr std::array<const char*, 3> kLanguageFolders = {"src", "res_en", "res_th"};

// One cell in every language. Anything but a display text is the same in all of them.
struct Cell {
  Cell() = default;
  Cell(const std::string& text) { in.fill(text); }
  Cell(const char* text) : Cell(std::string(text)) {}
  Cell(bool flag) : Cell(flag ? "true" : "false") {}
  Cell(std::integral auto number) : Cell(std::to_string(number)) {}

  bool blank() const { return in == decltype(in){}; }

  std::array<std::string, kLanguageFolders.size()> in;
};

// A row being completed. What was written by hand always wins over what a generator would put there.
class SheetRow {
 public:
  // Blank if nothing is there yet.
  Cell Get(const std::string& column) const;
  // 0 if nothing is there yet.
  int64_t Number(const std::string& column) const;
  std::vector<int> List(const std::string& column) const;

  // Sets the cell if it is still blank.
  SheetRow& Fill(const std::string& column, const Cell& cell);

 private:
  friend class Sheet;
  std::map<std::string, Cell> cells_;
};

// One table's sources in all languages, on their way to three whole copies.
//
// The first language's file has every column. Its row "*" gives the value of the cells that stay blank, and its
// columns that begin with "_" are notes to the generators, left out of the copies. The other languages' files have
// the id and the texts.
class Sheet {
 public:
  Sheet(const Path& source_root, const std::string& name);

  std::map<std::string, SheetRow>& rows() { return rows_; }
  // Makes the row if there is none.
  SheetRow& operator[](int id) { return rows_[std::to_string(id)].Fill("ID", id); }
  bool Has(const std::string& id) const { return rows_.contains(id); }
  // Throws if there is none.
  const SheetRow& At(const Cell& id) const;

  std::string ToCsv(size_t language) const;

 private:
  void ReadLanguage(const Path& source_root, size_t language);

  std::string file_;
  std::vector<std::string> columns_;
  std::map<std::string, SheetRow> rows_;
  SheetRow defaults_;
};

// All sheets by name, and the phrases that texts are composed from.
class Book {
 public:
  explicit Book(const Path& source_root);

  std::map<std::string, Sheet>& sheets() { return sheets_; }
  Sheet& operator[](const std::string& name) { return sheets_.at(name); }

  Cell Phrase(const std::string& key, std::initializer_list<Cell> values = {}) const;
  // One of the phrases `stem`1, `stem`2 and so on, taking them in turn.
  Cell PhraseInTurn(const std::string& stem, int turn, std::initializer_list<Cell> values = {}) const;

 private:
  std::map<std::string, Sheet> sheets_;
  Sheet phrases_;
};

}  // namespace bake
