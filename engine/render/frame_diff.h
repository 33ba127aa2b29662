#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/canvas.h"

namespace engine {

// The rectangle that the four corners of a quad span.
Rect QuadBounds(const Canvas::Vertex* quad);

// Keeps what a frame drew, and finds where a later one may differ from it: where the quads that moved,
// came or went were and are, and the whole of a batch whose texture's pixels, program, blend or state
// changed. A screen whose only motion is a pointer or a line of text that scrolls differs from a
// picture of itself in a small part, which is all that needs drawing again over that picture.
class FrameDiff {
 public:
  // Keeps the frame, to compare later ones with.
  void Keep(std::span<const Canvas::Batch> batches, const View& view);
  // Where the frame may differ from the one kept: a few rectangles in design points, inside the frame and
  // apart from each other; none when it is the same. Nothing when none is kept or the frame's size
  // changed, or when they would cover more than `most_share` of the frame.
  std::optional<std::vector<Rect>> Against(std::span<const Canvas::Batch> batches, const View& view,
                                           float most_share) const;
  void Forget() { known_ = false; }

 private:
  // A batch as it was drawn.
  struct Drawn {
    std::weak_ptr<Texture> texture;
    uint64_t texture_revision = 0;
    std::weak_ptr<Program> program;
    int program_revision = 0;
    Blend blend{};
    Filter filter{};
    Canvas::State state;
    bool opaque = false;
    bool tinted = false;
    bool where_clear = false;
    Rect bounds;
    std::vector<Canvas::Vertex> vertices;

    // Whether each quad of the batch is drawn just as the same quad would be in this one.
    bool IsLike(const Canvas::Batch& batch) const;
    void Take(const Canvas::Batch& batch);
  };

  std::vector<Drawn> kept_;
  size_t kept_count_ = 0;
  bool known_ = false;
  Size frame_size_;
  Rect frame_bounds_;
};

}  // namespace engine
