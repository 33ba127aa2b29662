#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/bitmap.h"

namespace engine {

enum class Filter { kNearest, kLinear };

// The least alpha of a pixel that drawing into the stencil takes: the stencil's shader passes alpha
// from 0.05 up, which lies between 12 and 13 of 255.
inline constexpr uint8_t kLeastStencilAlpha = 13;

// A picture that can be drawn. Only the renderer talks to the graphics driver, and only when the
// texture is first drawn; so a game that is stepped without drawing needs no driver, and a lost
// drawing context loses nothing.
class Texture {
 public:
  // Reads no more than the PNG file's size; throws if it is none.
  explicit Texture(std::filesystem::path file);
  explicit Texture(Bitmap pixels, Filter filter = Filter::kNearest);

  Size size() const { return size_; }
  const std::filesystem::path& file() const { return file_; }
  Filter filter() const { return filter_; }
  // Whether every pixel is known to cover what lies beneath: known once the pixels have been seen.
  bool opaque() const { return opaque_; }
  // Whether every pixel that `source`, in pixels from the top left, touches is known to cover what
  // lies beneath.
  bool Covers(const Rect& source) const;
  // The least rectangle, in pixels from the top left, that holds every pixel of `source` that covers what lies
  // beneath; empty when none does. While the pixels have not been seen, all of `source`.
  Rect OpaqueBounds(const Rect& source) const;
  // Whether every pixel that `source` touches is known to be one that a stencil takes: as opaque as
  // `kLeastStencilAlpha` or more.
  bool Stencils(const Rect& source) const;
  // Whether it is a single white pixel: it reads as one wherever it is sampled, so that what is drawn
  // with it shows its colour alone. Known once the pixel has been seen.
  bool white() const { return white_; }
  // Whether its pixels are in memory, or have been handed to a driver.
  bool decoded() const { return pixels_ || uploaded_; }
  // Its pixels while they are in memory: always for one made from a bitmap, and a file's until the driver has them.
  const Bitmap* pixels() const { return pixels_ ? &*pixels_ : nullptr; }
  // Counts the changes of its pixels.
  uint64_t revision() const { return revision_; }
  // Where its pixels changed since that revision, in pixels from the top left; nothing when that is no
  // longer known, as after the pixels were replaced whole.
  std::optional<std::vector<Rect>> ChangedSince(uint64_t revision) const;
  void SetFilter(Filter filter) { filter_ = filter; }

  // Hands over the file's decoded pixels ahead of the first draw.
  void Prefetch(Bitmap pixels);
  // For textures made from a bitmap: replaces the pixels at (x, y).
  void Write(int x, int y, const Bitmap& patch);

 private:
  friend class Renderer;

  void SetPixels(Bitmap pixels);
  void NotePixels(const Bitmap& pixels, int x, int y);
  void NoteWhite();
  bool AllSet(const std::vector<uint64_t>& bits, const Rect& source) const;
  bool Walk(const std::vector<uint64_t>& bits, int left, int right, int first_row, int bottom) const;

  std::filesystem::path file_;
  Size size_;
  Filter filter_ = Filter::kNearest;
  // A file's pixels are dropped once the driver has them.
  std::optional<Bitmap> pixels_;
  bool opaque_ = false;
  bool white_ = false;
  // A bit for each pixel that covers what lies beneath, and one for each that a stencil takes, row
  // after row. They outlive the pixels.
  std::vector<uint64_t> opaque_bits_;
  std::vector<uint64_t> stencil_bits_;
  int bit_columns_ = 0;
  int bit_rows_ = 0;
  // What `AllSet` found for each span of pixels that it was asked about since the pixels last
  // changed. The same pictures are asked about frame after frame, and a large one is a walk over
  // every row of its bits each time.
  mutable std::unordered_map<uint64_t, bool> known_;
  bool uploaded_ = false;
  std::optional<Rect> changed_;
  uint64_t revision_ = 0;
  // The latest writes, each with the revision that it made, and the revision before the oldest of them.
  std::vector<std::pair<uint64_t, Rect>> writes_;
  uint64_t writes_since_ = 0;
};

// A named part of a texture.
struct Frame {
  std::shared_ptr<Texture> texture;
  // In pixels from the texture's top left. It may be fractional, and may reach past the texture.
  Rect rect;
  // Points a pixel: 2 for art that is drawn at half size.
  float scale = 1;
  // In pixels. All zero for a picture that stretches evenly.
  Insets slices;

  static Frame Whole(std::shared_ptr<Texture> texture) {
    const Rect rect = Rect::Of(texture->size());
    return {std::move(texture), rect};
  }
  Size size() const { return {rect.width * scale, rect.height * scale}; }
  explicit operator bool() const { return texture != nullptr; }
};

}  // namespace engine
