#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

// A table that is missing or broken. The message names the file and, where it can, the row and the column.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  TableError(std::string_view file, std::string_view row, std::string_view column, std::string_view problem);
};

// A file of comma-separated cells: a line of column names, then rows of exactly that many cells, of which the
// first names the row. A cell in double quotes may hold commas, line breaks and doubled quotes. Lines that are
// empty or begin with "#" are skipped.
struct Csv {
  // Throws TableError, naming `file`.
  static Csv Parse(std::string_view file, std::string_view text);

  std::string ToText() const;

  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
};

}  // namespace rules
