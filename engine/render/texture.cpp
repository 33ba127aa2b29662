#include "engine/render/texture.h"

#include <cstring>
#include <fstream>

#include "engine/base/error.h"

namespace engine {
namespace {

constexpr uint32_t kLargestSide = 8192;

Size SizeOf(const Bitmap& bitmap) { return {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)}; }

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

Texture::Texture(std::filesystem::path file) : file_(std::move(file)), size_(ReadPngSize(file_)) {}

Texture::Texture(Bitmap pixels, Filter filter) : size_(SizeOf(pixels)), filter_(filter) {
  SetPixels(std::move(pixels));
}

void Texture::Prefetch(Bitmap pixels) { SetPixels(std::move(pixels)); }

void Texture::SetPixels(Bitmap pixels) {
  opaque_ = pixels.IsOpaque();
  pixels_ = std::move(pixels);
}

void Texture::Write(int x, int y, const Bitmap& patch) {
  for (int row = 0; row < patch.height; ++row) {
    std::copy_n(patch.pixels.begin() + ptrdiff_t{row} * patch.width, patch.width, &pixels_->At(x, y + row));
  }
  const Rect area{static_cast<float>(x), static_cast<float>(y), SizeOf(patch).width, SizeOf(patch).height};
  changed_ = changed_ ? changed_->Union(area) : area;
  opaque_ = opaque_ && patch.IsOpaque();
}

}  // namespace engine
