#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rules {

[[noreturn]] void ThrowMissingRow(std::string_view file, int64_t id);

// The rows of one data table, in the order of their `ID`. They never move, so holders keep pointers to them.
template <typename Row>
class Table {
 public:
  Table() = default;
  // The ids of `rows` ascend.
  Table(std::string file, std::vector<Row> rows) : file_(std::move(file)), rows_(std::move(rows)) {}
  Table(Table&&) noexcept = default;
  Table& operator=(Table&&) noexcept = default;

  // For an id from outside: null when there is no such row.
  const Row* Find(int64_t id) const {
    size_t low = 0;
    for (size_t high = rows_.size(); low < high;) {
      const size_t middle = (low + high) / 2;
      if (rows_[middle].ID < id) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    return low < rows_.size() && rows_[low].ID == id ? &rows_[low] : nullptr;
  }

  // For an id that a constant or another row names: throws when there is no such row.
  const Row& At(int64_t id) const {
    const Row* row = Find(id);
    if (row == nullptr) ThrowMissingRow(file_, id);
    return *row;
  }

  bool empty() const { return rows_.empty(); }
  int size() const { return static_cast<int>(rows_.size()); }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  friend class ConfigManager;  // Fills in the derived fields while it loads.

  std::string file_;
  std::vector<Row> rows_;
};

}  // namespace rules
