/*
 * Holds a picture's pixels and answers, without reading them again, which parts are opaque and
 * what has changed. A texture made from a file reads only its size at first; its pixels come later
 * through `SetPixels`, from `Prefetch` or the renderer's first bind. `SetPixels` and `Write` boil
 * the alpha down to two bit maps, one bit a pixel, which stay when the renderer lets a file's
 * pixels go. `Covers`, `Stencils` and `OpaqueBounds` read those maps, the first two through a
 * memory of earlier answers. Both ways of changing pixels also raise `revision_`, against which
 * `ChangedSince` answers.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr uint32_t kLargestSide = 8192;
constexpr int kBitsPerWord = 64;
// Each edge of a span that `AllSet` remembers takes so many bits of its key; a larger texture is
// walked every time.
constexpr int kKeyBitsPerEdge = 15;
// Past so many spans, what is known is forgotten and learnt again.
constexpr size_t kMostKnown = 1024;

// Rounded up, so that each row starts on a word of its own: 64 columns take one word, 65 take two.
int WordsPerRow(int columns) { return (columns + kBitsPerWord - 1) / kBitsPerWord; }

// `count` bits from bit `offset` on, within one word.
uint64_t BitsFrom(int offset, int count) {
  // A shift by all 64 bits is undefined, so a full word is made apart. Offset 3 and count 2 give
  // binary 11000.
  return (count == kBitsPerWord ? ~uint64_t{0} : (uint64_t{1} << count) - 1) << offset;
}

Size SizeOf(const Bitmap& bitmap) { return {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}; }

// A file that is missing or too short leaves zeros in `head`, and so fails the check below like
// any other bad file.
Size ReadPngSize(const std::filesystem::path& file) {
  unsigned char head[24] = {};
  std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(head), sizeof head);
  const auto number = [&](int at) {
    return uint32_t{head[at]} << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  const uint32_t width = number(16);
  const uint32_t height = number(20);
  if (std::memcmp(head, "\x89PNG", 4) != 0 || std::min(width, height) == 0 ||
      std::max(width, height) > kLargestSide) {
    throw Error(file.string() + ": not a PNG picture that can be drawn");
  }
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

// The size is read from `file_`, as the argument has been moved from by then; `file_` must
// therefore be declared before `size_`.
Texture::Texture(std::filesystem::path file) : file_(std::move(file)), size_(ReadPngSize(file_)) {}

Texture::Texture(Bitmap pixels, Filter filter) : size_(SizeOf(pixels)), filter_(filter) {
  SetPixels(std::move(pixels));
}

void Texture::Prefetch(Bitmap pixels) { SetPixels(std::move(pixels)); }

void Texture::SetPixels(Bitmap pixels) {
  writes_.clear();
  // No write before this revision is remembered, so `ChangedSince` has no list to give for an
  // older one.
  writes_since_ = ++revision_;
  opaque_ = pixels.IsOpaque();
  bit_columns_ = pixels.width;
  bit_rows_ = pixels.height;
  opaque_bits_.assign(static_cast<size_t>(WordsPerRow(bit_columns_)) * bit_rows_, 0);
  stencil_bits_.assign(opaque_bits_.size(), 0);
  NotePixels(pixels, 0, 0);
  pixels_ = std::move(pixels);
  NoteWhite();
}

// Rewrites the bits of a patch whose corner is at `x`, `y`; it must lie within the texture. Ten
// pixels from column 60 go as four bits at the end of one word and six at the start of the next.
void Texture::NotePixels(const Bitmap& pixels, int x, int y) {
  // The remembered answers were worked out from the old bits.
  known_.clear();
  const int words = WordsPerRow(bit_columns_);
  for (int row = 0; row < pixels.height; ++row) {
    const size_t first_word = static_cast<size_t>(y + row) * words;
    const Color* pixel = &pixels.pixels[static_cast<size_t>(row) * pixels.width];
    for (int column = 0; column < pixels.width;) {
      // The pixels of one word at a time.
      const int at = x + column;
      const int offset = at % kBitsPerWord;
      const int count = std::min(pixels.width - column, kBitsPerWord - offset);
      uint64_t opaque = 0;
      uint64_t stencils = 0;
      for (int i = 0; i < count; ++i) {
        opaque |= uint64_t{pixel[column + i].a == 255} << i;
        stencils |= uint64_t{pixel[column + i].a >= kLeastStencilAlpha} << i;
      }
      const uint64_t wanted = BitsFrom(offset, count);
      const size_t index = first_word + at / kBitsPerWord;
      // The old bits are wiped first, since a patch can also make opaque pixels clear.
      opaque_bits_[index] = (opaque_bits_[index] & ~wanted) | (opaque << offset);
      stencil_bits_[index] = (stencil_bits_[index] & ~wanted) | (stencils << offset);
      column += count;
    }
  }
}

bool Texture::Covers(const Rect& source) const { return AllSet(opaque_bits_, source); }

bool Texture::Stencils(const Rect& source) const { return AllSet(stencil_bits_, source); }

bool Texture::AllSet(const std::vector<uint64_t>& bits_of, const Rect& source) const {
  if (bits_of.empty()) return false;
  // Pixels past the edge repeat the edge's.
  const auto edge = [](float at, int side, bool up) {
    return std::clamp(static_cast<int>(up ? std::ceil(at) : std::floor(at)), 0, side);
  };
  // The span keeps at least one column, and likewise one row: in a texture 10 wide, a source from
  // 12 to 15 becomes column 9 alone.
  const int left = std::min(edge(source.x, bit_columns_, false), bit_columns_ - 1);
  const int right = std::max(edge(source.right(), bit_columns_, true), left + 1);
  const int first_row = std::min(edge(source.y, bit_rows_, false), bit_rows_ - 1);
  const int bottom = std::max(edge(source.top(), bit_rows_, true), first_row + 1);
  if (std::max(bit_columns_, bit_rows_) >= 1 << kKeyBitsPerEdge)
    return Walk(bits_of, left, right, first_row, bottom);

  // One bit for the map and four edges of 15 make 61 bits, which fit the key. The map is told by
  // its address, so callers must pass the member itself, not a copy.
  uint64_t key = &bits_of == &stencil_bits_ ? 1 : 0;
  for (const int at : {left, right, first_row, bottom}) key = key << kKeyBitsPerEdge | static_cast<uint64_t>(at);
  if (const auto known = known_.find(key); known != known_.end()) return known->second;
  if (known_.size() >= kMostKnown) known_.clear();
  return known_[key] = Walk(bits_of, left, right, first_row, bottom);
}

bool Texture::Walk(const std::vector<uint64_t>& bits_of, int left, int right, int first_row, int bottom) const {
  const int words = WordsPerRow(bit_columns_);
  for (int row = first_row; row < bottom; ++row) {
    const uint64_t* bits = &bits_of[static_cast<size_t>(row) * words];
    for (int at = left; at < right;) {
      const int offset = at % kBitsPerWord;
      const int count = std::min(right - at, kBitsPerWord - offset);
      const uint64_t wanted = BitsFrom(offset, count);
      if ((bits[at / kBitsPerWord] & wanted) != wanted) return false;
      at += count;
    }
  }
  return true;
}

// The smallest rectangle around the fully opaque pixels in `source`; clear ones may lie inside it.
// While no pixels are known it is `source` itself, and with no opaque pixel it is empty.
Rect Texture::OpaqueBounds(const Rect& source) const {
  if (opaque_bits_.empty()) return source;
  const int left = std::clamp(static_cast<int>(std::floor(source.x)), 0, bit_columns_);
  const int right = std::clamp(static_cast<int>(std::ceil(source.right())), 0, bit_columns_);
  const int first_row = std::clamp(static_cast<int>(std::floor(source.y)), 0, bit_rows_);
  const int bottom = std::clamp(static_cast<int>(std::ceil(source.top())), 0, bit_rows_);
  const int words = WordsPerRow(bit_columns_);
  int low_x = right;
  int high_x = left;
  int low_y = bottom;
  int high_y = first_row;
  for (int row = first_row; row < bottom; ++row) {
    const uint64_t* bits = &opaque_bits_[static_cast<size_t>(row) * words];
    for (int at = left; at < right; ++at) {
      if ((bits[at / kBitsPerWord] >> (at % kBitsPerWord) & 1U) == 0) continue;
      low_x = std::min(low_x, at);
      high_x = std::max(high_x, at + 1);
      low_y = std::min(low_y, row);
      high_y = std::max(high_y, row + 1);
    }
  }
  if (low_x >= high_x) return {};
  return Rect::Between({static_cast<float>(low_x), static_cast<float>(low_y)},
                       {static_cast<float>(high_x), static_cast<float>(high_y)});
}

// The pixels must still be held, and the patch must fit inside them.
void Texture::Write(int x, int y, const Bitmap& patch) {
  // As many as a label that is typed out letter by letter writes in a few frames.
  constexpr size_t kWritesKept = 32;
  if (writes_.size() == kWritesKept) {
    // Dropping the write of revision 2 still leaves everything after 2 listed, so 2 can be asked
    // about, but 1 no longer.
    writes_since_ = writes_.front().first;
    writes_.erase(writes_.begin());
  }
  writes_.emplace_back(
      ++revision_, Rect{static_cast<float>(x), static_cast<float>(y), SizeOf(patch).width, SizeOf(patch).height});
  for (int row = 0; row < patch.height; ++row) {
    std::copy_n(patch.pixels.begin() + ptrdiff_t{row} * patch.width, patch.width, &pixels_->At(x, y + row));
  }
  const Rect area{static_cast<float>(x), static_cast<float>(y), SizeOf(patch).width, SizeOf(patch).height};
  changed_ = changed_ ? changed_->Union(area) : area;
  // Once false, this stays so until `SetPixels`, even if patches cover every clear pixel.
  opaque_ = opaque_ && patch.IsOpaque();
  NotePixels(patch, x, y);
  NoteWhite();
}

// None means that the changes are no longer known; an empty list means that there were none. The
// areas may overlap.
std::optional<std::vector<Rect>> Texture::ChangedSince(uint64_t revision) const {
  if (revision < writes_since_) return std::nullopt;
  std::vector<Rect> changed;
  for (const auto& [made, area] : writes_) {
    if (made > revision) changed.push_back(area);
  }
  return changed;
}

// The renderer draws such a texture without sampling it, so this has to be worked out anew after
// each change.
void Texture::NoteWhite() { white_ = pixels_->width == 1 && pixels_->height == 1 && pixels_->At(0, 0) == kWhite; }

}  // namespace engine
