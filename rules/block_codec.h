#pragma once

#include <array>
#include <compare>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rules/constants.h"

// The cells of the mine, and the three forms in which they travel.
namespace rules {

// Rows count from 0 at the entrance; columns run both ways from it.
struct Cell {
  int x = 0;
  int y = 0;

  std::array<Cell, 4> Neighbours() const { return {{{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}}}; }
  auto operator<=>(const Cell&) const = default;  // NOLINT(modernize-use-nullptr): its 0 is no pointer
};

// The kind is as it was sent, and need not be a BLOCK_TYPE.
struct Block {
  Cell cell;
  int kind = 0;

  auto operator<=>(const Block&) const = default;  // NOLINT(modernize-use-nullptr): its 0 is no pointer
};

// The known cells, by row and then by column.
class BlockMap {
 public:
  using Rows = std::map<int, std::map<int, BLOCK_TYPE>>;

  const Rows& rows() const { return rows_; }
  std::vector<Block> blocks() const;
  std::optional<BLOCK_TYPE> Find(Cell cell) const;
  void Set(Cell cell, BLOCK_TYPE kind) { rows_[cell.y][cell.x] = kind; }

  // How many rows follow row 0 without a gap.
  int Depth() const;
  bool HasEmptyNeighbour(Cell cell) const;

 private:
  Rows rows_;
};

constexpr bool IsBoss(BLOCK_TYPE kind) { return kind >= BLOCK_TYPE::red_king; }

// The largest row or column that any form can carry.
inline constexpr int kMaxBlockCoordinate = 65535;

// Whether a cell from outside lies where any form could carry it.
constexpr bool IsCarriedCell(Cell cell) {
  return cell.x >= -kMaxBlockCoordinate && cell.x <= kMaxBlockCoordinate && cell.y >= -kMaxBlockCoordinate &&
         cell.y <= kMaxBlockCoordinate;
}

// As in "-3,4,27|0,5,2|". Whatever forms no entry is skipped.
std::string WriteBlockText(const std::vector<Block>& blocks);
std::vector<Block> ReadBlockText(std::string_view text);

// The byte lists hold columns without their sign, so a page has one list for each side.
//   compact:  for each row, the row less `y_offset`, pairs of column and kind, and 0xFF
//   extended: for each cell, row and column in two bytes each, high byte first, and the kind
struct BlockPage {
  int y_offset = 0;
  bool is_ext = false;
  std::string negative;
  std::string positive;
};

// Compact pages, and an extended one for the columns that a byte cannot hold. At least one page.
std::vector<BlockPage> WriteBlockPages(const BlockMap& map);
std::vector<Block> ReadBlockBytes(int y_offset, std::string_view bytes, bool is_negative, bool is_ext);

}  // namespace rules
