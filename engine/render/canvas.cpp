#include "engine/render/canvas.h"

#include <array>

namespace engine {
namespace {

// How far back a drawing looks for a batch to join, and how many rectangles of a batch it is worth
// testing one by one.
constexpr size_t kBatchesSearched = 12;
constexpr size_t kRectanglesTested = 256;

// Nearest filtering right on a frame's edge may pick the neighbour's pixel.
constexpr float kEdgeGuard = 1.0F / 64;

bool Covers(const Canvas::Batch& batch, const Rect& bounds) {
  return batch.bounds.Overlaps(bounds) &&
         (batch.covered.size() > kRectanglesTested ||
          std::ranges::any_of(batch.covered, [&](const Rect& rect) { return rect.Overlaps(bounds); }));
}

bool Encloses(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && inner.right() <= outer.right() && outer.y <= inner.y && inner.top() <= outer.top();
}

// The four edges of the three slices along one axis. Ends that do not fit shrink together.
std::array<float, 4> SliceEdges(float start, float length, float first, float last) {
  const float fit = first + last > length ? length / (first + last) : 1;
  return {start, start + first * fit, start + length - last * fit, start + length};
}

}  // namespace

Canvas::Canvas(const View& view) : view_(view), white_(std::make_shared<Texture>(Bitmap(1, 1, kWhite))) {}

void Canvas::Clear() {
  for (Batch& batch : batches_) {
    batch.texture.reset();
    batch.program.reset();
  }
  batch_count_ = 0;
  state = {.clip = Rect::Of(view_.design_size())};
}

Canvas::Batch& Canvas::BatchFor(const std::shared_ptr<Texture>& texture, const Paint& paint, Filter filter,
                                const Rect& bounds) {
  for (size_t back = 1; back <= std::min(batch_count_, kBatchesSearched); ++back) {
    Batch& batch = batches_[batch_count_ - back];
    if (batch.texture == texture && batch.program == paint.program && batch.blend == paint.blend &&
        batch.filter == filter && batch.state == state) {
      batch.bounds = batch.bounds.Union(bounds);
      batch.covered.push_back(bounds);
      return batch;
    }
    if (Covers(batch, bounds)) break;
  }

  if (batch_count_ == batches_.size()) batches_.emplace_back();
  Batch& batch = batches_[batch_count_++];
  batch.texture = texture;
  batch.program = paint.program;
  batch.blend = paint.blend;
  batch.filter = filter;
  batch.state = state;
  batch.vertices.clear();
  batch.covered.assign(1, bounds);
  batch.bounds = bounds;
  return batch;
}

void Canvas::DrawQuads(const std::shared_ptr<Texture>& texture, std::span<const Quad> quads, const Transform& world,
                       const Paint& paint) {
  if (quads.empty() || paint.color.a == 0) return;
  Rect local = quads.front().target;
  for (const Quad& quad : quads.subspan(1)) local = local.Union(quad.target);
  const Rect bounds = world.Apply(local).Intersection(state.clip);
  if (bounds.empty()) return;

  if (HidesTheFrame(*texture, quads, world, paint)) batch_count_ = 0;

  const Filter filter = paint.filter.value_or(texture->filter());
  std::vector<Vertex>& vertices = BatchFor(texture, paint, filter, bounds).vertices;
  const Vec2 pixel = 1.0F / texture->size().ToVec2();
  const float guard = filter == Filter::kNearest ? kEdgeGuard : 0;
  for (const auto& [source, target] : quads) {
    const Vec2 from = (source.origin() + guard) * pixel;
    const Vec2 to = (Vec2(source.right(), source.top()) - guard) * pixel;
    vertices.push_back({world.Apply(target.origin()), {from.x, to.y}, paint.color});
    vertices.push_back({world.Apply(Vec2(target.right(), target.y)), to, paint.color});
    vertices.push_back({world.Apply(Vec2(target.x, target.top())), from, paint.color});
    vertices.push_back({world.Apply(Vec2(target.right(), target.top())), {to.x, from.y}, paint.color});
  }
}

bool Canvas::HidesTheFrame(const Texture& texture, std::span<const Quad> quads, const Transform& world,
                           const Paint& paint) const {
  // Inside a stencil the drawing may not reach every pixel; outside one, every stencil drawn so far
  // has been wiped again, so what is dropped leaves no bits behind.
  if (paint.color.a != 255 || paint.blend != Blend::kNormal || paint.program || !texture.opaque() ||
      state.stencil != Stencil{} || !world.IsUpright()) {
    return false;
  }
  const Rect frame = view_.frame_bounds();
  return std::ranges::any_of(
      quads, [&](const Quad& quad) { return Encloses(world.Apply(quad.target).Intersection(state.clip), frame); });
}

void Canvas::DrawFrame(const Frame& frame, const Rect& target, const Transform& world, const Paint& paint) {
  if (!frame || target.empty()) return;
  const Vec2 mirror(paint.flip_x ? -1 : 1, paint.flip_y ? -1 : 1);
  const Transform placed =
      mirror == Vec2(1) ? world : world * Transform::Of(target.center(), mirror, 0, target.center());
  if (frame.slices == Insets{}) {
    const Quad quad{frame.rect, target};
    return DrawQuads(frame.texture, {&quad, 1}, placed, paint);
  }

  const auto [left, top, right, bottom] = frame.slices;
  const auto source_x = SliceEdges(frame.rect.x, frame.rect.width, left, right);
  const auto source_y = SliceEdges(frame.rect.y, frame.rect.height, top, bottom);
  const auto target_x = SliceEdges(target.x, target.width, left * frame.scale, right * frame.scale);
  const auto target_y = SliceEdges(target.y, target.height, bottom * frame.scale, top * frame.scale);
  std::array<Quad, 9> quads;
  size_t count = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Textures count their rows downward, the screen upward.
      quads[count] = {
          Rect::Between({source_x[column], source_y[2 - row]}, {source_x[column + 1], source_y[3 - row]}),
          Rect::Between({target_x[column], target_y[row]}, {target_x[column + 1], target_y[row + 1]})};
      if (!quads[count].target.empty()) ++count;
    }
  }
  DrawQuads(frame.texture, {quads.data(), count}, placed, paint);
}

void Canvas::Fill(const Rect& target, const Transform& world, Color color) {
  const Quad quad{{0, 0, 1, 1}, target};
  if (batch_count_ > 0 && color.a != 0) {
    // The latest drawing lies at the end of the last batch: what joined earlier batches since lies
    // clear of this batch, and so of a fill of the same rectangle.
    Batch& last = batches_[batch_count_ - 1];
    const size_t count = last.vertices.size();
    const auto same_corners = [&] {
      const Vertex* corners = &last.vertices[count - 4];
      return corners[0].position == world.Apply(target.origin()) &&
             corners[1].position == world.Apply(Vec2(target.right(), target.y)) &&
             corners[2].position == world.Apply(Vec2(target.x, target.top())) &&
             corners[3].position == world.Apply(Vec2(target.right(), target.top()));
    };
    if (last.texture == white_ && !last.program && last.blend == Blend::kNormal && last.state == state &&
        count >= 4 && same_corners()) {
      color = Color::Over(color, last.vertices.back().color);
      last.vertices.resize(count - 4);
    }
  }
  DrawQuads(white_, {&quad, 1}, world, {.color = color});
}

}  // namespace engine
