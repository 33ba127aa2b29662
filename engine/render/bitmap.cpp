/*
 * Reads image files into rows of RGBA pixels and writes them back as PNG, with SDL surfaces in
 * between.
 */
#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/base/error.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

Bitmap Bitmap::Load(const std::filesystem::path& file) {
  Surface surface(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    // The old surface is freed only after the conversion has read it. A failed conversion leaves
    // null, which the check below reports like a failed load.
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface) throw Error(file.string() + ": " + SDL_GetError());

  Bitmap bitmap(surface->w, surface->h);
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows are copied one by one because a surface's pitch may be more than width * 4.
    const auto* row = static_cast<const char*>(surface->pixels) + ptrdiff_t{y} * surface->pitch;
    std::memcpy(static_cast<void*>(&bitmap.At(0, y)), row, bitmap.width * sizeof(Color));
  }
  return bitmap;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
  // A folder that could not be made shows up as a failed save below.
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  // SDL asks for a writable buffer, but only reads it here.
  void* const readable = const_cast<Color*>(pixels.data());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
  // The surface borrows the pixels, and freeing it leaves them alone.
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(readable, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) throw Error(file.string() + ": " + SDL_GetError());
}

}  // namespace engine
