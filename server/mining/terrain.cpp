#include "server/mining/terrain.h"

#include <algorithm>

#include "server/core/dice.h"

namespace server {
namespace {

using rules::BLOCK_TYPE;
using rules::Cell;

// The tutorial digs the two veins, from the tunnel's end.
constexpr Cell kTunnel[] = {{0, 0}, {0, 1}, {0, 2}, {-1, 2}, {-2, 2}, {-3, 2}};
constexpr Cell kFirstVeins[] = {{-3, 3}, {-3, 4}};
// Out of sight of the entrance and of those digs, and where the golems' band begins, so that whoever digs on
// down from the veins meets one.
constexpr Cell kFirstGolem = {-3, 10};
// Enough to fill the screen, and short of the first golems even after those two digs.
constexpr int kEntranceColumns = 7;
constexpr int kEntranceRows = 7;

}  // namespace

BLOCK_TYPE Terrain::At(Cell cell) const {
  if (std::ranges::count(kTunnel, cell) > 0) return BLOCK_TYPE::empty;
  if (std::ranges::count(kFirstVeins, cell) > 0) return BLOCK_TYPE::copper;
  if (cell == kFirstGolem) return BLOCK_TYPE::golem;
  // The deepest band goes on for ever.
  const int band = std::min(cell.y, tables_.Block(BLOCK_TYPE::lava_crust).maxY);
  Dice dice(seed_ ^ (static_cast<uint64_t>(cell.y) << 32 | static_cast<uint32_t>(cell.x)));
  const auto weight = [&](const rules::MiningDigInfoRow& row) {
    return band >= row.minY && band <= row.maxY ? row.weight : 0;
  };
  return static_cast<BLOCK_TYPE>(dice.PickWeighted(tables_.mining_dig_info_config, weight).ID);
}

rules::BlockMap Terrain::Entrance() const {
  rules::BlockMap map;
  for (int y = 0; y < kEntranceRows; ++y) {
    for (int x = -kEntranceColumns; x <= kEntranceColumns; ++x) map.Set({x, y}, At({x, y}));
  }
  return map;
}

std::vector<rules::Block> Terrain::Reveal(rules::BlockMap& map, Cell cell, int sight) const {
  std::vector<rules::Block> revealed;
  for (int y = std::max(0, cell.y - sight); y <= cell.y + sight; ++y) {
    const int reach = sight - std::abs(y - cell.y);
    for (int x = cell.x - reach; x <= cell.x + reach; ++x) {
      if (map.Find({x, y}) || std::max(std::abs(x), y) > rules::kMaxBlockCoordinate) continue;
      const BLOCK_TYPE kind = At({x, y});
      map.Set({x, y}, kind);
      revealed.push_back({{x, y}, NumberOf(kind)});
    }
  }
  return revealed;
}

}  // namespace server
