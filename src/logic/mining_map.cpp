/*
 * Keeps the client's copy of the mine's blocks. QueryBlockInfo asks for the map, the pages arrive
 * as separate messages, and the sub-scene opens when the two packet counters meet. Store is the
 * one path into the block list here, and it also files blocks that have a tip in a coordinate list
 * per tip.
 */
#include <algorithm>

#include "logic/mining.h"
#include "protocol/mining.pb.h"
#include "rules/config_manager.h"
#include "util/network.h"

namespace game {
namespace {

using rules::BLOCK_TYPE;

// Kinds may share a tip: diamond and diamond_sterling both give diamond. A kind without a case is
// tried as a boss, and nullopt keeps the block out of the coordinate lists.
std::optional<BlockTip> TipOf(BLOCK_TYPE kind) {
  switch (kind) {
    case BLOCK_TYPE::golem: return BlockTip::golem;
    case BLOCK_TYPE::golem_nightmare: return BlockTip::golem_nightmare;
    case BLOCK_TYPE::diamond:
    case BLOCK_TYPE::diamond_sterling: return BlockTip::diamond;
    case BLOCK_TYPE::titan_iron: return BlockTip::titan_iron;
    case BLOCK_TYPE::gem_red: return BlockTip::gem_red;
    case BLOCK_TYPE::gem_green: return BlockTip::gem_green;
    case BLOCK_TYPE::gem_yellow: return BlockTip::gem_yellow;
    case BLOCK_TYPE::gem_purple: return BlockTip::gem_purple;
    default: return IsBoss(kind) ? std::optional(BlockTip::boss) : std::nullopt;
  }
}

}  // namespace

void Mining::InitMap() {
  network_.RegisterEvent([this](const pb::QueryMiningBlockInfoRet& page) { OnPage(page); });
}

void Mining::QueryBlockInfo() {
  if (state_.has_queried_block_info)
    return graphic_.DispatchEvent(event::ShowWorldSubScene{screen::MiningSubScene{}});
  // Each page adds to these counts, so they start over with each request.
  state_.counts = {};
  network_.Send(pb::QueryMiningBlockInfo{});
}

void Mining::OnPage(const pb::QueryMiningBlockInfoRet& page) {
  ParseBlockInfoEx(page.y_offset(), page.negative_block_list(), true, page.is_ext());
  ParseBlockInfoEx(page.y_offset(), page.positive_block_list(), false, page.is_ext());
  // The finishing page brings the number of the other pages and is not counted itself: with a
  // count of 3, the counter has to reach 3 through ordinary pages.
  if (page.is_finish_query()) {
    state_.has_queried_block_info = true;
    state_.max_query_packet_count = page.count();
  } else {
    ++state_.cur_query_packet_count;
  }
  if (state_.cur_query_packet_count != state_.max_query_packet_count) return;
  // Read after the last page, since the block at the player's position may come in any of them.
  area_.cur_block_type = KindAtPosition();
  graphic_.DispatchEvent(event::ShowWorldSubScene{screen::MiningSubScene{}});
}

// Unlike ParseBlockInfoEx, this leaves the block counts alone.
void Mining::ParseBlockInfo(std::string_view text) {
  for (const rules::Block& block : rules::ReadBlockText(text)) Store(block);
}

void Mining::ParseBlockInfoEx(int y_offset, std::string_view bytes, bool is_negative, bool is_ext) {
  for (const rules::Block& block : rules::ReadBlockBytes(y_offset, bytes, is_negative, is_ext)) {
    // A block of unknown kind is neither stored nor counted.
    if (!Store(block)) continue;
    ++state_.counts.block_count;
    if (block.kind == NumberOf(BLOCK_TYPE::empty)) ++state_.counts.empty_block_count;
    if (block.kind == NumberOf(BLOCK_TYPE::rock)) ++state_.counts.rock_block_count;
  }
}

bool Mining::Store(const rules::Block& block) {
  const auto kind = rules::FromNumber<BLOCK_TYPE>(block.kind);
  if (!kind) {
    Log("unknown block kind " + std::to_string(block.kind));
    return false;
  }
  area_.block_list.Set(block.cell, *kind);
  AddCoordinate(*kind, block.cell);
  return true;
}

void Mining::AddCoordinate(BLOCK_TYPE kind, rules::Cell cell) {
  const auto tip = TipOf(kind);
  if (!tip) return;
  std::vector<rules::Block>& listed = area_.block_coordinates[*tip];
  // A map that was asked for twice comes twice.
  if (std::ranges::find(listed, cell, &rules::Block::cell) != listed.end()) return;
  listed.push_back({cell, NumberOf(kind)});
  graphic_.DispatchEvent(event::RefreshMiningTips{});
}

void Mining::RemoveCoordinate(BLOCK_TYPE kind, rules::Cell cell) {
  const auto tip = TipOf(kind);
  // The contains test keeps operator[] from adding an empty list for a tip that has none.
  if (!tip || !area_.block_coordinates.contains(*tip)) return;
  if (std::erase_if(area_.block_coordinates[*tip], [&](const rules::Block& block) { return block.cell == cell; }) >
      0)
    graphic_.DispatchEvent(event::RefreshMiningTips{});
}

BLOCK_TYPE Mining::KindAtPosition() const {
  // A cell that the map does not hold counts as empty.
  return area_.block_list.Find(cur_position()).value_or(BLOCK_TYPE::empty);
}

// A position outside the carried range is logged, and the cell keeps its old value.
void Mining::Place(rules::Cell& cell, const pb::Position& position) const {
  const rules::Cell placed{position.x(), position.y()};
  if (!rules::IsCarriedCell(placed)) return Log("a position beyond the mine");
  cell = placed;
}

// Null when the row's destroy_level is 0. A cell without a known type is looked up as empty.
const rules::MiningDigInfoRow* Mining::GetBlockInfo(int x, int y) const {
  const rules::MiningDigInfoRow& row = tables().Block(GetBlockType(x, y).value_or(BLOCK_TYPE::empty));
  return row.destroy_level == 0 ? nullptr : &row;
}

}  // namespace game
