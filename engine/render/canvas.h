#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/program.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"

namespace engine {

// kNormal is source alpha over one minus source alpha.
enum class Blend { kNormal, kAdd, kMultiply };

// How a picture is put on the screen.
struct Paint {
  Color color;
  Blend blend = Blend::kNormal;
  std::shared_ptr<Program> program;
  // Instead of the texture's own.
  std::optional<Filter> filter;
  bool flip_x = false;
  bool flip_y = false;
};

// A rectangle of a texture, in pixels from its top left, and where it goes.
struct Quad {
  Rect source;
  Rect target;
};

// Collects one frame's drawing into as few batches as will give the same picture. What lies outside
// the clip is dropped, and a drawing joins an earlier batch of its kind when nothing drawn since
// lies under it, so rows of pictures and labels do not cost two batches each. Whatever an opaque
// picture over the whole frame hides is dropped too, and so is what a large opaque picture hides of
// the frame: under a box, the screens and veils behind it are drawn only around it. A fill laid
// right over a fill of the same rectangle, as stacked dimmers are, is drawn once in the colour of
// both. A batch whose every pixel covers what lies beneath is marked opaque, so that it is written
// rather than blended; a framed picture's opaque slices go apart from the rest for that.
class Canvas {
 public:
  struct Vertex {
    Vec2 position{};
    Vec2 texcoord{};
    Color color;
  };
  struct Stencil {
    // Pixels pass where the bits of `test_mask` equal `test_value`.
    uint8_t test_mask = 0;
    uint8_t test_value = 0;
    // When not 0, drawing sets these bits to `write_value` and changes no colour.
    uint8_t write_mask = 0;
    uint8_t write_value = 0;

    bool operator==(const Stencil&) const = default;
  };
  struct State {
    Rect clip;
    Stencil stencil;

    bool operator==(const State&) const = default;
  };
  struct Batch {
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Program> program;
    Blend blend{};
    Filter filter{};
    State state;
    // Four to a quad: bottom left, bottom right, top left, top right.
    std::vector<Vertex> vertices;
    std::vector<Rect> covered;
    Rect bounds;
    // Every pixel of every quad covers what lies beneath, so blending it over changes nothing.
    bool opaque = false;
    // Some quad has a colour other than white, which the texture's is multiplied by.
    bool tinted = false;
    // Draws its colour alone, and only where the texture is too clear for a stencil to take.
    bool where_clear = false;
  };

  // Restores the clip and the stencil when it goes.
  class Scope {
   public:
    explicit Scope(Canvas& canvas) : canvas_(canvas), saved_(canvas.state) {}
    ~Scope() { canvas_.state = saved_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Canvas& canvas_;
    State saved_;
  };

  explicit Canvas(const View& view);

  void Clear();
  const View& view() const { return view_; }
  std::span<const Batch> batches() const { return {batches_.data(), batch_count_}; }

  bool IsVisible(const Rect& world_bounds) const { return world_bounds.Overlaps(state.clip); }

  void DrawQuads(const std::shared_ptr<Texture>& texture, std::span<const Quad> quads, const Transform& world,
                 const Paint& paint);
  // Stretches the frame over `target`, by its nine slices if it has them.
  void DrawFrame(const Frame& frame, const Rect& target, const Transform& world, const Paint& paint);
  void Fill(const Rect& target, const Transform& world, Color color);

  // Draws `draw_inside` where what `draw_stencil` draws lies, or, `inverted`, where it does not.
  void DrawStenciled(bool inverted, const std::function<void()>& draw_stencil,
                     const std::function<void()>& draw_inside);
  // Lays `color` over `target` as an inverted stencil of what `draw_hole` draws would: not where its
  // pictures lie, save where they are too clear for a stencil to take. Upright pictures side by side
  // need no stencil for it, which spares the driver two passes over them: they cut their quads out
  // of the veil, which goes into them only where some pixel is clear, through their alpha.
  void DrawVeil(const Rect& target, const Transform& world, Color color, const std::function<void()>& draw_hole);

  // Applies to what is drawn next. Change it under a `Scope`.
  State state;

 private:
  // A quad of a veil's hole, as it would have been drawn.
  struct HoleQuad {
    std::shared_ptr<Texture> texture;
    Filter filter{};
    std::array<Vertex, 4> corners;
    // Every pixel that it touches is one that a stencil takes.
    bool stencils = false;
    bool upright = false;
  };

  Batch& BatchFor(const std::shared_ptr<Texture>& texture, const Paint& paint, Filter filter, bool opaque,
                  const Rect& bounds, bool where_clear = false);
  // Whether the veil over `target` can do without a stencil: it is upright, and the quads of its hole
  // are upright, and lie inside it and clear of each other wherever they lie inside the frame.
  bool VeilNeedsNoStencil(const Rect& target, const Transform& world) const;
  // Whether the quads so painted show only pixels that cover what lies beneath.
  bool Opaque(const Texture& texture, std::span<const Quad> quads, const Paint& paint, Filter filter) const;
  bool HidesTheFrame(const Texture& texture, std::span<const Quad> quads, const Transform& world) const;
  // Whether a drawing so painted may hide what lies beneath: opaque, upright, and plainly laid over it.
  bool MayHide(const Transform& world, const Paint& paint) const;
  // `bounds` holds all of the quads as they are drawn.
  void HideUnder(const Texture& texture, std::span<const Quad> quads, const Transform& world, const Rect& bounds,
                 Filter filter);
  // Cuts what has been drawn so far out of `area`: a quad inside it goes, and an upright one that
  // reaches into it keeps only its parts around it.
  void CutOut(const Rect& area);

  const View& view_;
  std::shared_ptr<Texture> white_;
  // Batches past the count only keep their memory for the next frame.
  std::vector<Batch> batches_;
  size_t batch_count_ = 0;
  // Where a batch's quads are cut; it swaps with the batch's own, so both keep their memory.
  std::vector<Vertex> cut_;
  // While a veil's hole is drawn, its quads go here instead.
  std::optional<std::vector<HoleQuad>> hole_;
};

}  // namespace engine
