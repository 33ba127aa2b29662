/*
 * Stores sprites by row and then column in ordered maps, and draws those in view as one batch of
 * quads. Draw turns the clip into a range of rows and columns and lets lower_bound jump to its
 * start, so what lies before it is not walked.
 */
#include "lib/block_batch.h"

#include <cmath>

namespace game {

void BlockBatch::Set(rules::Cell cell, Sprite sprite) {
  auto [place, added] = rows_[cell.y].insert_or_assign(cell.x, sprite);
  // Replacing a sprite leaves the count as it is.
  if (added) ++count_;
}

// The pointer holds until its cell is taken or the batch is emptied, as map nodes do not move.
BlockBatch::Sprite* BlockBatch::Find(rules::Cell cell) {
  const auto row = rows_.find(cell.y);
  if (row == rows_.end()) return nullptr;
  const auto found = row->second.find(cell.x);
  return found == row->second.end() ? nullptr : &found->second;
}

std::optional<BlockBatch::Sprite> BlockBatch::Take(rules::Cell cell) {
  const auto row = rows_.find(cell.y);
  if (row == rows_.end()) return std::nullopt;
  const auto found = row->second.find(cell.x);
  if (found == row->second.end()) return std::nullopt;
  const Sprite sprite = found->second;
  row->second.erase(found);
  // An empty row must go, so that rows_.empty() in Draw still means that no cell is left.
  if (row->second.empty()) rows_.erase(row);
  --count_;
  return sprite;
}

void BlockBatch::Draw(engine::Canvas& canvas, const engine::Transform& world, engine::Color color) {
  if (!texture_ || rows_.empty()) return;
  // The clip, in this node's points, widened by one cell so that a cell cut by the edge is drawn.
  const engine::Rect seen = world.Inverse().Apply(canvas.state.clip);
  // With blocks of 60, a view from 130 to 250 gives first 2 - 1 = 1 and last 5 + 1 = 6.
  const auto first = [&](float from) { return static_cast<int>(std::floor(from / block_size_)) - 1; };
  const auto last = [&](float to) { return static_cast<int>(std::ceil(to / block_size_)) + 1; };
  const int left = first(seen.x);
  const int right = last(seen.x + seen.width);
  const float half = block_size_ / 2;

  quads_.clear();
  for (auto row = rows_.lower_bound(first(seen.y)); row != rows_.end() && row->first <= last(seen.y + seen.height);
       ++row) {
    for (auto cell = row->second.lower_bound(left); cell != row->second.end() && cell->first <= right; ++cell) {
      const engine::Vec2 centre(static_cast<float>(cell->first) * block_size_,
                                static_cast<float>(row->first) * block_size_);
      // Every frame is one whole block; a screen of another height stretches it to the cell.
      quads_.push_back({cell->second.source, {centre.x - half, centre.y - half, block_size_, block_size_}});
    }
  }
  if (!quads_.empty()) canvas.DrawQuads(texture_, quads_, world, {.color = color});
}

}  // namespace game
