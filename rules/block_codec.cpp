/*
 * Keeps the known cells sorted by row and column, and converts cells to and from text and byte
 * pages. WriteBlockPages walks the rows once, sending near columns to compact pages and far ones
 * to a single extended page at the end. ReadBlockBytes takes one side of one page at a time, so
 * its caller must pass that page's offset, side and form along with the bytes.
 */
#include "rules/block_codec.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "rules/number_runs.h"

namespace rules {
namespace {

constexpr int kEndOfRow = 0xFF;
constexpr int kRowsPerPage = 100;
constexpr size_t kExtendedRecordSize = 5;

void Append(std::string& bytes, std::initializer_list<int> values) {
  for (const int value : values) bytes += static_cast<char>(value);
}

}  // namespace

std::vector<Block> BlockMap::blocks() const {
  std::vector<Block> all;
  for (const auto& [y, row] : rows_) {
    for (const auto& [x, kind] : row) all.push_back({{x, y}, NumberOf(kind)});
  }
  return all;
}

std::optional<BLOCK_TYPE> BlockMap::Find(Cell cell) const {
  const auto row = rows_.find(cell.y);
  if (row == rows_.end() || !row->second.contains(cell.x)) return std::nullopt;
  return row->second.at(cell.x);
}

int BlockMap::Depth() const {
  // Row 0 itself is not looked for: rows 1, 2 and 4 give 2.
  int depth = 0;
  while (rows_.contains(depth + 1)) ++depth;
  return depth;
}

bool BlockMap::HasEmptyNeighbour(Cell cell) const {
  // A cell missing from the map yields nothing, which does not equal `empty`, so unknown
  // neighbours do not count.
  return std::ranges::any_of(cell.Neighbours(), [&](Cell next) { return Find(next) == BLOCK_TYPE::empty; });
}

std::string WriteBlockText(const std::vector<Block>& blocks) {
  std::string text;
  for (const auto& [cell, kind] : blocks) text += fmt::format("{},{},{}|", cell.x, cell.y, kind);
  return text;
}

std::vector<Block> ReadBlockText(std::string_view text) {
  std::vector<Block> blocks;
  while (const auto entry = TakeNumbers(text, "s,u,u|")) {
    const auto fits = [](int64_t number) {
      return number >= -kMaxBlockCoordinate && number <= kMaxBlockCoordinate;
    };
    // Checked while still 64 bits wide, since the cast to int below could change a larger number.
    if (!std::ranges::all_of(*entry, fits)) continue;
    const auto at = [&](int i) { return static_cast<int>((*entry)[i]); };
    blocks.push_back({{at(0), at(1)}, at(2)});
  }
  return blocks;
}

std::vector<BlockPage> WriteBlockPages(const BlockMap& map) {
  std::vector<BlockPage> pages(1);
  BlockPage far{.is_ext = true};
  for (const auto& [y, row] : map.rows()) {
    // Rows 0, 99, 100 and 250 make pages at 0, 100 and 250. A row's byte thus stays below 100 and
    // cannot pass for the end mark.
    if (y >= pages.back().y_offset + kRowsPerPage) pages.push_back({.y_offset = y});
    BlockPage& page = pages.back();
    for (const auto side : {&BlockPage::negative, &BlockPage::positive}) {
      Append(page.*side, {y - page.y_offset});
      for (const auto& [x, kind] : row) {
        if ((x < 0) != (side == &BlockPage::negative)) continue;
        // Column 254 still fits here; 255 would read as the end mark, so it goes to the extended
        // page.
        if (const int column = std::abs(x); column < kEndOfRow) {
          Append(page.*side, {column, NumberOf(kind)});
        } else {
          // Append keeps only the low byte of each value, so row 300 becomes 1 and 44.
          Append(far.*side, {y >> 8, y, column >> 8, column, NumberOf(kind)});
        }
      }
      Append(page.*side, {kEndOfRow});
    }
  }
  if (!far.negative.empty() || !far.positive.empty()) pages.push_back(std::move(far));
  return pages;
}

std::vector<Block> ReadBlockBytes(int y_offset, std::string_view bytes, bool is_negative, bool is_ext) {
  // Where char is signed, bytes from 128 up would otherwise come out negative.
  const auto at = [&](size_t i) -> int { return static_cast<unsigned char>(bytes[i]); };
  const int sign = is_negative ? -1 : 1;
  std::vector<Block> blocks;
  if (is_ext) {
    for (size_t i = 0; i + kExtendedRecordSize <= bytes.size(); i += kExtendedRecordSize)
      blocks.push_back({{sign * (at(i + 2) * 256 + at(i + 3)), at(i) * 256 + at(i + 1)}, at(i + 4)});
    return blocks;
  }
  for (size_t start = 0, end = 0; (end = bytes.find(static_cast<char>(kEndOfRow), start)) != std::string_view::npos;
       start = end + 1) {
    // The offset comes from the wire: a row that it moves out of the mine is no cell.
    const int64_t row = int64_t{at(start)} + y_offset;
    if (row < 0 || row > kMaxBlockCoordinate) continue;
    for (size_t i = start + 1; i + 1 < end; i += 2)
      blocks.push_back({{sign * at(i), static_cast<int>(row)}, at(i + 1)});
  }
  return blocks;
}

}  // namespace rules
