#include "engine/render/canvas.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// How far back a drawing looks for a batch to join, and how many rectangles of a batch it is worth
// testing one by one.
constexpr size_t kBatchesSearched = 12;
constexpr size_t kRectanglesTested = 256;
// A drawing of so few quads notes where each of them lies, rather than where all of them do: a framed
// picture's edges then lie under nothing that is drawn inside its middle, such as a row's contents.
constexpr size_t kQuadsNotedApart = 9;

// Nearest filtering right on a frame's edge may pick the neighbour's pixel.
constexpr float kEdgeGuard = 1.0F / 64;
// The least share of the frame that an opaque drawing must hide to be worth cutting out of what lies
// beneath it.
constexpr float kLeastHiddenShare = 1.0F / 32;

using Vertex = Canvas::Vertex;

// The pixels that drawing `source` reads: smooth filtering blends in those just outside it.
Rect Sampled(const Rect& source, Filter filter) {
  const float reach = filter == Filter::kLinear ? 1 : 0;
  return {source.x - reach, source.y - reach, source.width + 2 * reach, source.height + 2 * reach};
}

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

// A rectangle by its edges as they stand: a width added back to its left edge may not give the
// right edge again, and a veil's pieces must meet the quads of its hole exactly.
struct Edges {
  float left;
  float right;
  float bottom;
  float top;

  static Edges Of(const Rect& rect) { return {rect.x, rect.right(), rect.y, rect.top()}; }
  static Edges Of(const Vertex* quad) {
    Edges edges{quad[0].position.x, quad[0].position.x, quad[0].position.y, quad[0].position.y};
    for (int corner = 1; corner < 4; ++corner) {
      edges.left = std::min(edges.left, quad[corner].position.x);
      edges.right = std::max(edges.right, quad[corner].position.x);
      edges.bottom = std::min(edges.bottom, quad[corner].position.y);
      edges.top = std::max(edges.top, quad[corner].position.y);
    }
    return edges;
  }
  bool Encloses(const Edges& inner) const {
    return left <= inner.left && inner.right <= right && bottom <= inner.bottom && inner.top <= top;
  }
  bool Overlaps(const Edges& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
  }
  // What of these lies inside `outer`.
  Edges Within(const Edges& outer) const {
    return {std::max(left, outer.left), std::min(right, outer.right), std::max(bottom, outer.bottom),
            std::min(top, outer.top)};
  }
  bool empty() const { return right <= left || top <= bottom; }
};

// Adds to `kept` what of the quad lies outside `area`. A quad that is not upright is kept whole
// unless it lies wholly inside.
void KeepAround(const Vertex* quad, const Edges& area, std::vector<Vertex>& kept) {
  const auto [low_x, high_x, low_y, high_y] = Edges::Of(quad);
  if (!area.Overlaps(Edges::Of(quad))) {
    kept.insert(kept.end(), quad, quad + 4);
    return;
  }
  if (area.Encloses(Edges::Of(quad))) return;

  const Vec2 start = quad[0].position;
  const Vec2 across = quad[1].position - start;
  const Vec2 up = quad[2].position - start;
  const bool upright = across.y == 0 && up.x == 0 && quad[3].position == start + across + up;
  const bool one_colour =
      std::all_of(quad + 1, quad + 4, [&](const Vertex& vertex) { return vertex.color == quad[0].color; });
  if (!upright || !one_colour || across.x == 0 || up.y == 0) {
    kept.insert(kept.end(), quad, quad + 4);
    return;
  }
  // A piece's texture follows the quad's, so that it shows just what the quad showed there.
  const auto piece = [&](float from_x, float from_y, float to_x, float to_y) {
    const auto corner = [&](float x, float y) {
      const float along = (x - start.x) / across.x;
      const float upward = (y - start.y) / up.y;
      const Vec2 texcoord = quad[0].texcoord + (quad[1].texcoord - quad[0].texcoord) * along +
                            (quad[2].texcoord - quad[0].texcoord) * upward;
      return Vertex{{x, y}, texcoord, quad[0].color};
    };
    kept.insert(kept.end(),
                {corner(from_x, from_y), corner(to_x, from_y), corner(from_x, to_y), corner(to_x, to_y)});
  };
  const float hole_left = std::max(low_x, area.left);
  const float hole_right = std::min(high_x, area.right);
  const float hole_bottom = std::max(low_y, area.bottom);
  const float hole_top = std::min(high_y, area.top);
  if (low_y < hole_bottom) piece(low_x, low_y, high_x, hole_bottom);
  if (hole_top < high_y) piece(low_x, hole_top, high_x, high_y);
  if (low_x < hole_left) piece(low_x, hole_bottom, hole_left, hole_top);
  if (hole_right < high_x) piece(hole_right, hole_bottom, high_x, hole_top);
}

// The four corners of the quad, as `world` places it.
std::array<Vertex, 4> Corners(const Quad& quad, const Transform& world, Vec2 pixel, float guard, Color color) {
  const auto& [source, target] = quad;
  const Vec2 from = (source.origin() + guard) * pixel;
  const Vec2 to = (Vec2(source.right(), source.top()) - guard) * pixel;
  return {Vertex{world.Apply(target.origin()), {from.x, to.y}, color},
          Vertex{world.Apply(Vec2(target.right(), target.y)), to, color},
          Vertex{world.Apply(Vec2(target.x, target.top())), from, color},
          Vertex{world.Apply(Vec2(target.right(), target.top())), {to.x, from.y}, color}};
}

void AddCorners(std::vector<Vertex>& vertices, const Quad& quad, const Transform& world, Vec2 pixel, float guard,
                Color color) {
  const std::array<Vertex, 4> corners = Corners(quad, world, pixel, guard, color);
  vertices.insert(vertices.end(), corners.begin(), corners.end());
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
                                bool opaque, const Rect& bounds, bool where_clear) {
  for (size_t back = 1; back <= std::min(batch_count_, kBatchesSearched); ++back) {
    Batch& batch = batches_[batch_count_ - back];
    if (batch.texture == texture && batch.program == paint.program && batch.blend == paint.blend &&
        batch.filter == filter && batch.opaque == opaque && batch.where_clear == where_clear &&
        batch.state == state) {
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
  batch.opaque = opaque;
  batch.tinted = false;
  batch.where_clear = where_clear;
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

  const Filter filter = paint.filter.value_or(texture->filter());
  const Vec2 pixel = 1.0F / texture->size().ToVec2();
  const float guard = filter == Filter::kNearest ? kEdgeGuard : 0;
  if (hole_) {
    for (const Quad& quad : quads) {
      hole_->push_back({texture, filter, Corners(quad, world, pixel, guard, paint.color),
                        texture->Stencils(Sampled(quad.source, filter)), world.IsUpright()});
    }
    return;
  }
  if (MayHide(world, paint)) {
    if (HidesTheFrame(*texture, quads, world)) {
      batch_count_ = 0;
    } else {
      HideUnder(*texture, quads, world, bounds, filter);
    }
  }

  Batch& batch = BatchFor(texture, paint, filter, Opaque(*texture, quads, paint, filter), bounds);
  batch.tinted = batch.tinted || paint.color != kWhite;
  if (quads.size() > 1 && quads.size() <= kQuadsNotedApart) {
    batch.covered.pop_back();
    for (const Quad& quad : quads) {
      const Rect piece = world.Apply(quad.target).Intersection(state.clip);
      if (!piece.empty()) batch.covered.push_back(piece);
    }
  }
  std::vector<Vertex>& vertices = batch.vertices;
  const size_t first = vertices.size();
  vertices.resize(first + 4 * quads.size());
  Vertex* corners = &vertices[first];
  for (const Quad& quad : quads)
    corners = std::ranges::copy(Corners(quad, world, pixel, guard, paint.color), corners).out;
}

bool Canvas::MayHide(const Transform& world, const Paint& paint) const {
  // Inside a stencil the drawing may not reach every pixel; outside one, every stencil drawn so far
  // has been wiped again, so what is dropped leaves no bits behind.
  return paint.color.a == 255 && paint.blend == Blend::kNormal && !paint.program && state.stencil == Stencil{} &&
         world.IsUpright();
}

bool Canvas::Opaque(const Texture& texture, std::span<const Quad> quads, const Paint& paint, Filter filter) const {
  // What draws into the stencil changes no colour.
  return paint.color.a == 255 && paint.blend == Blend::kNormal && !paint.program && state.stencil.write_mask == 0 &&
         std::ranges::all_of(quads, [&](const Quad& quad) { return texture.Covers(Sampled(quad.source, filter)); });
}

bool Canvas::HidesTheFrame(const Texture& texture, std::span<const Quad> quads, const Transform& world) const {
  if (!texture.opaque()) return false;
  const Rect frame = view_.frame_bounds();
  return std::ranges::any_of(
      quads, [&](const Quad& quad) { return Encloses(world.Apply(quad.target).Intersection(state.clip), frame); });
}

void Canvas::HideUnder(const Texture& texture, std::span<const Quad> quads, const Transform& world,
                       const Rect& bounds, Filter filter) {
  const Rect frame = view_.frame_bounds();
  const float least_area = frame.width * frame.height * kLeastHiddenShare;
  // No quad hides more than all of them together do, but for rounding, for which half leaves room: so a label's
  // glyphs, or a small sprite, need not be looked at one by one.
  if (bounds.width * bounds.height < least_area / 2) return;
  // The clip's edges round to whole pixels, so what is cut stays a pixel inside the drawing.
  const float pixel = 1 / view_.scale();
  for (const Quad& quad : quads) {
    const Rect area = world.Apply(quad.target).Intersection(state.clip);
    if (area.empty() || area.width * area.height < least_area) continue;
    if (texture.Covers(Sampled(quad.source, filter))) {
      CutOut({area.x + pixel, area.y + pixel, area.width - 2 * pixel, area.height - 2 * pixel});
    }
  }
}

void Canvas::CutOut(const Rect& area) {
  if (area.empty()) return;
  for (size_t index = 0; index < batch_count_; ++index) {
    Batch& batch = batches_[index];
    // Drawing into the stencil changes no colour, and it is wiped again before anything can hide it.
    if (batch.state.stencil.write_mask != 0 || !batch.bounds.Overlaps(area)) continue;
    std::vector<Vertex>& vertices = batch.vertices;
    cut_.clear();
    for (size_t quad = 0; quad < vertices.size(); quad += 4) KeepAround(&vertices[quad], Edges::Of(area), cut_);
    vertices.swap(cut_);
  }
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
  // The slices lie side by side, so their order does not matter: those that cover what lies beneath, such as a
  // panel's middle, go first, into a batch that is written rather than blended.
  std::array<Quad, 9> quads;
  size_t opaque = 0;
  size_t count = 0;
  const Filter filter = paint.filter.value_or(frame.texture->filter());
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Textures count their rows downward, the screen upward.
      const Quad quad{
          Rect::Between({source_x[column], source_y[2 - row]}, {source_x[column + 1], source_y[3 - row]}),
          Rect::Between({target_x[column], target_y[row]}, {target_x[column + 1], target_y[row + 1]})};
      if (quad.target.empty()) continue;
      quads[count++] = quad;
      if (Opaque(*frame.texture, {&quad, 1}, paint, filter)) std::swap(quads[opaque++], quads[count - 1]);
    }
  }
  DrawQuads(frame.texture, {quads.data(), opaque}, placed, paint);
  DrawQuads(frame.texture, {quads.data() + opaque, count - opaque}, placed, paint);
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

void Canvas::DrawStenciled(bool inverted, const std::function<void()>& draw_stencil,
                           const std::function<void()>& draw_inside) {
  const Scope scope(*this);
  const Stencil outer = state.stencil;
  // Each level of nesting takes the next bit.
  const auto bit = static_cast<uint8_t>(outer.test_mask + 1);
  const auto write = [&](uint8_t value) {
    state.stencil = {outer.test_mask, outer.test_value, bit, value};
    draw_stencil();
  };

  write(bit);
  state.stencil = {static_cast<uint8_t>(outer.test_mask | bit),
                   static_cast<uint8_t>(outer.test_value | (inverted ? 0 : bit))};
  draw_inside();
  write(0);
}

bool Canvas::VeilNeedsNoStencil(const Rect& target, const Transform& world) const {
  if (!world.IsUpright()) return false;
  const Edges outer = Edges::Of(Corners({{0, 0, 1, 1}, target}, world, Vec2(1), 0, kWhite).data());
  // What of the hole lies past the frame shows nowhere, so only what lies inside it must lie inside the veil.
  const Edges frame = Edges::Of(view_.frame_bounds());
  const auto seen = [&](const HoleQuad& quad) { return Edges::Of(quad.corners.data()).Within(frame); };
  for (auto quad = hole_->begin(); quad != hole_->end(); ++quad) {
    const Edges edges = seen(*quad);
    if (!quad->upright) return false;
    if (edges.empty()) continue;
    if (!outer.Encloses(edges)) return false;
    for (auto other = hole_->begin(); other != quad; ++other) {
      if (edges.Overlaps(seen(*other))) return false;
    }
  }
  return true;
}

void Canvas::DrawVeil(const Rect& target, const Transform& world, Color color,
                      const std::function<void()>& draw_hole) {
  hole_.emplace();
  draw_hole();
  const bool needs_no_stencil = VeilNeedsNoStencil(target, world);
  const std::vector<HoleQuad> hole = *std::exchange(hole_, std::nullopt);
  if (!needs_no_stencil) return DrawStenciled(true, draw_hole, [&] { Fill(target, world, color); });

  const Rect bounds = world.Apply(target).Intersection(state.clip);
  if (color.a == 0 || bounds.empty()) return;
  // The veil is a fill of the white texture, as `Fill` draws it, cut around the hole's quads.
  std::vector<Vertex> veil;
  AddCorners(veil, {{0, 0, 1, 1}, target}, world, Vec2(1), kEdgeGuard, color);
  for (const HoleQuad& quad : hole) {
    cut_.clear();
    for (size_t piece = 0; piece < veil.size(); piece += 4) {
      KeepAround(&veil[piece], Edges::Of(quad.corners.data()), cut_);
    }
    veil.swap(cut_);
  }
  Batch& batch = BatchFor(white_, {.color = color}, Filter::kNearest, color.a == 255, bounds);
  batch.tinted = batch.tinted || color != kWhite;
  batch.vertices.insert(batch.vertices.end(), veil.begin(), veil.end());

  for (const HoleQuad& quad : hole) {
    const Edges edges = Edges::Of(quad.corners.data());
    const Rect shown =
        Rect{edges.left, edges.bottom, edges.right - edges.left, edges.top - edges.bottom}.Intersection(state.clip);
    if (quad.stencils || shown.empty()) continue;
    Batch& through = BatchFor(quad.texture, {.color = color}, quad.filter, false, shown, true);
    for (Vertex corner : quad.corners) {
      corner.color = color;
      through.vertices.push_back(corner);
    }
  }
}

}  // namespace engine
