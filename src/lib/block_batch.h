#pragma once

#include <map>
#include <optional>

#include "engine/render/canvas.h"
#include "engine/scene/node.h"
#include "rules/block_codec.h"

namespace game {

// Cells of the mine drawn from one atlas in one go. Each cell holds a rectangle of the atlas and a tag, and stands
// centred on (column, row) times the block size. Only the cells under the clip are walked, so that a mine of twenty
// thousand known cells costs a frame no more than one of a thousand.
class BlockBatch : public engine::Node {
 public:
  struct Sprite {
    engine::Rect source;
    // The emitter that sparkles on it, or -1.
    int tag = -1;
  };

  BlockBatch(engine::Engine& engine, float block_size) : Node(engine), block_size_(block_size) {}

  void SetTexture(std::shared_ptr<engine::Texture> texture) { texture_ = std::move(texture); }
  void Set(rules::Cell cell, Sprite sprite);
  Sprite* Find(rules::Cell cell);
  // Answers the sprite that was taken.
  std::optional<Sprite> Take(rules::Cell cell);
  void RemoveAllSprites() {
    rows_.clear();
    count_ = 0;
  }
  int count() const { return count_; }

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new BlockBatch(*this)); }
  void Draw(engine::Canvas& canvas, const engine::Transform& world, engine::Color color) override;

 private:
  float block_size_;
  std::shared_ptr<engine::Texture> texture_;
  std::map<int, std::map<int, Sprite>> rows_;
  int count_ = 0;
  std::vector<engine::Quad> quads_;
};

}  // namespace game
