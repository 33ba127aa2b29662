/*
 * Finds where a frame's batches differ from those kept earlier, as a few rectangles to draw again.
 * `Keep` copies the batches; `Against` pairs old and new ones by their place in the list, then
 * their quads by their place in the batch. The bounds of what differs go to `Changes`, which joins
 * near rectangles and gives up once they cover too much. A batch inserted at the front shifts the
 * pairs after it, which can make the result larger than the true change.
 */
#include "engine/render/frame_diff.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {
namespace {

using Vertex = Canvas::Vertex;
// They are compared byte for byte: a position of -0 against one of 0 counts as a change, which only draws
// a little more again.
static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color));

template <class T>
bool SameOwner(const std::weak_ptr<T>& kept, const std::shared_ptr<T>& now) {
  // Compares control blocks, not addresses: the kept weak pointer holds its block, so a new object
  // at a freed one's address is not taken for it. Two empty pointers match, as for batches without
  // a program.
  return !kept.owner_before(now) && !now.owner_before(kept);
}

// Rectangles that far apart, in design points, or nearer are taken as one.
constexpr float kNear = 2;
// As many rectangles as are kept apart; more are joined, those first that join with the least added.
constexpr size_t kMostAreas = 4;

// Growing one of the two by the full distance is enough: `a` from 0 to 10 becomes -2 to 12, and so
// meets a `b` that starts at 11.
bool Near(const Rect& a, const Rect& b) {
  return Rect{a.x - kNear, a.y - kNear, a.width + 2 * kNear, a.height + 2 * kNear}.Overlaps(b);
}

// What may differ, so far.
class Changes {
 public:
  Changes(const Rect& frame, float most_area) : frame_(frame), most_area_(most_area) {}

  void Add(const Rect& area) {
    Rect seen = area.Intersection(frame_);
    // Once there is too much, further areas are ignored, so the list is no longer complete.
    if (seen.empty() || too_much_) return;
    for (size_t index = 0; index < areas_.size();) {
      if (!Near(areas_[index], seen)) {
        ++index;
        continue;
      }
      // The union may reach rectangles that were already passed over, so the search starts again.
      // Each join removes one, so it ends.
      seen = seen.Union(areas_[index]);
      areas_.erase(areas_.begin() + static_cast<ptrdiff_t>(index));
      index = 0;
    }
    areas_.push_back(seen);
    if (areas_.size() > kMostAreas) JoinClosest();
    // The rectangles kept do not overlap, so the sum counts no point twice.
    float total = 0;
    for (const Rect& kept : areas_) total += kept.area();
    too_much_ = total > most_area_;
  }
  void AddQuad(const Vertex* quad, const Rect& clip) { Add(QuadBounds(quad).Intersection(clip)); }
  // Nothing more need be added.
  bool too_much() const { return too_much_; }
  const std::vector<Rect>& areas() const { return areas_; }

 private:
  void JoinClosest() {
    std::pair<float, std::pair<size_t, size_t>> best{std::numeric_limits<float>::max(), {0, 1}};
    for (size_t first = 0; first < areas_.size(); ++first) {
      for (size_t second = first + 1; second < areas_.size(); ++second) {
        // Two 10 by 10 squares with a gap of 10 between them have a union of 300, so joining them
        // adds 100.
        const float added =
            areas_[first].Union(areas_[second]).area() - areas_[first].area() - areas_[second].area();
        best = std::min(best, {added, {first, second}});
      }
    }
    const auto [first, second] = best.second;
    const Rect joined = areas_[first].Union(areas_[second]);
    // The later one goes first, which leaves the earlier index valid.
    areas_.erase(areas_.begin() + static_cast<ptrdiff_t>(second));
    areas_.erase(areas_.begin() + static_cast<ptrdiff_t>(first));
    // The union may now lie near others, so it goes through `Add` again; with two gone, that call
    // cannot exceed the limit.
    Add(joined);
  }

  Rect frame_;
  float most_area_;
  std::vector<Rect> areas_;
  bool too_much_ = false;
};

// Whether the quad shows any of those pixels of a texture of that size, or, filtered smoothly, their
// neighbours, which it blends in.
bool ShowsAny(const Vertex* quad, Size size, Filter filter, std::span<const Rect> pixels) {
  Vec2 low = quad[0].texcoord;
  Vec2 high = low;
  for (int corner = 1; corner < 4; ++corner) {
    low = glm::min(low, quad[corner].texcoord);
    high = glm::max(high, quad[corner].texcoord);
  }
  // Texture coordinates are fractions of the size: 0.25 to 0.5 of a width of 256 is pixels 64 to
  // 128, or 63 to 129 when filtered smoothly.
  const Vec2 scale = size.ToVec2();
  const float reach = filter == Filter::kLinear ? 1 : 0;
  const Rect shown = Rect::Between(low * scale - reach, high * scale + reach);
  return std::ranges::any_of(pixels, [&](const Rect& changed) { return changed.Overlaps(shown); });
}

}  // namespace

Rect QuadBounds(const Vertex* quad) {
  Vec2 low = quad[0].position;
  Vec2 high = low;
  // All four corners count, since a turned quad may have its extremes at any of them.
  for (int corner = 1; corner < 4; ++corner) {
    low = glm::min(low, quad[corner].position);
    high = glm::max(high, quad[corner].position);
  }
  return Rect::Between(low, high);
}

// Leaves out the texture's revision, which `Against` handles apart, since changed pixels need not
// concern every quad.
bool FrameDiff::Drawn::IsLike(const Canvas::Batch& batch) const {
  return SameOwner(texture, batch.texture) && SameOwner(program, batch.program) &&
         (!batch.program || program_revision == batch.program->revision()) && blend == batch.blend &&
         filter == batch.filter && state == batch.state && opaque == batch.opaque && tinted == batch.tinted &&
         where_clear == batch.where_clear;
}

void FrameDiff::Drawn::Take(const Canvas::Batch& batch) {
  // Held weakly, so a kept frame does not keep its textures alive. A batch must have a texture,
  // but may lack a program.
  texture = batch.texture;
  texture_revision = batch.texture->revision();
  program = batch.program;
  program_revision = batch.program ? batch.program->revision() : 0;
  blend = batch.blend;
  filter = batch.filter;
  state = batch.state;
  opaque = batch.opaque;
  tinted = batch.tinted;
  where_clear = batch.where_clear;
  bounds = batch.bounds;
  vertices.assign(batch.vertices.begin(), batch.vertices.end());
}

void FrameDiff::Keep(std::span<const Canvas::Batch> batches, const View& view) {
  frame_size_ = view.frame_size();
  frame_bounds_ = view.frame_bounds();
  // Never shrinks, so that the vertex memory is used again; `kept_count_` tells which entries
  // belong to the kept frame.
  if (kept_.size() < batches.size()) kept_.resize(batches.size());
  for (size_t index = 0; index < batches.size(); ++index) kept_[index].Take(batches[index]);
  kept_count_ = batches.size();
  known_ = true;
}

std::optional<std::vector<Rect>> FrameDiff::Against(std::span<const Canvas::Batch> batches, const View& view,
                                                    float most_share) const {
  // Nothing means that the whole frame must be drawn, whereas an empty list means that no part
  // must be.
  if (!known_ || view.frame_size() != frame_size_ || view.frame_bounds() != frame_bounds_) return std::nullopt;
  Changes changes(frame_bounds_, most_share * frame_bounds_.area());
  for (size_t index = 0; index < std::max(batches.size(), kept_count_) && !changes.too_much(); ++index) {
    if (index >= batches.size()) {
      changes.Add(kept_[index].bounds);
      continue;
    }
    const Canvas::Batch& batch = batches[index];
    if (index >= kept_count_) {
      changes.Add(batch.bounds);
      continue;
    }
    const Drawn& drawn = kept_[index];
    // Where the texture's pixels changed, as where a new glyph went, what shows them changed too.
    std::optional<std::vector<Rect>> repainted;
    if (drawn.IsLike(batch) && drawn.texture_revision != batch.texture->revision())
      repainted = batch.texture->ChangedSince(drawn.texture_revision);
    if (!drawn.IsLike(batch) || (drawn.texture_revision != batch.texture->revision() && !repainted)) {
      // The old place must show what was beneath, and the new one the batch.
      changes.Add(drawn.bounds);
      changes.Add(batch.bounds);
      continue;
    }
    if (repainted && !repainted->empty()) {
      const Size size = batch.texture->size();
      // Looking at the new quads is enough: one that differs from its old self has its old place
      // added further down.
      for (size_t quad = 0; quad + 4 <= batch.vertices.size() && !changes.too_much(); quad += 4) {
        if (ShowsAny(&batch.vertices[quad], size, batch.filter, *repainted))
          changes.AddQuad(&batch.vertices[quad], batch.state.clip);
      }
    }
    const std::vector<Vertex>& now = batch.vertices;
    const size_t common = std::min(drawn.vertices.size(), now.size());
    // One comparison settles the usual case of an unchanged batch. The test for 0 keeps the null
    // pointers that empty vectors may give away from `memcmp`.
    const bool same_start =
        common == 0 || std::memcmp(drawn.vertices.data(), now.data(), common * sizeof(Vertex)) == 0;
    if (!same_start) {
      for (size_t quad = 0; quad + 4 <= common && !changes.too_much(); quad += 4) {
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): bytes that differ, as -0 and 0, only redraw more.
        if (std::memcmp(&drawn.vertices[quad], &now[quad], 4 * sizeof(Vertex)) == 0) continue;
        changes.AddQuad(&drawn.vertices[quad], drawn.state.clip);
        changes.AddQuad(&now[quad], batch.state.clip);
      }
    }
    // At most one of these two loops runs, for the quads that the longer list has beyond the
    // shorter.
    for (size_t quad = common; quad + 4 <= drawn.vertices.size(); quad += 4) {
      changes.AddQuad(&drawn.vertices[quad], drawn.state.clip);
    }
    for (size_t quad = common; quad + 4 <= now.size(); quad += 4) changes.AddQuad(&now[quad], batch.state.clip);
  }
  if (changes.too_much()) return std::nullopt;
  return changes.areas();
}

}  // namespace engine
