/*
 * Registers one baking step for each SVG under res/art/vector; the step draws it with librsvg and
 * cairo at the drawing's own size and yields the bytes of a PNG. RenderPng runs only when the
 * step's lambda is called, so the lambda holds copies of the path and the target.
 */
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

#include "bake/stages.h"

namespace bake {
namespace {

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* owned) { Free(owned); })>;

std::string RenderPng(const Path& file) {
  const Owned<RsvgHandle, g_object_unref> drawing(rsvg_handle_new_from_file(file.c_str(), nullptr));
  RsvgRectangle area{};
  if (!drawing || !rsvg_handle_get_intrinsic_size_in_pixels(drawing.get(), &area.width, &area.height)) {
    throw std::runtime_error("not an SVG drawing with a size");
  }
  // Rounded up, so that no part of a pixel is cut off: a drawing of 10.2 by 7 gets an image of 11
  // by 7.
  const Owned<cairo_surface_t, cairo_surface_destroy> surface(cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height))));
  const Owned<cairo_t, cairo_destroy> cairo(cairo_create(surface.get()));
  if (!rsvg_handle_render_document(drawing.get(), cairo.get(), &area, nullptr))
    throw std::runtime_error("cannot be drawn");

  std::string png;
  const auto append = [](void* out, const unsigned char* data, unsigned size) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), size);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_write_to_png_stream(surface.get(), append, &png);
  return png;
}

}  // namespace

void AddVectors(Oven& oven) {
  const Path folder = oven.source_root() / "res/art/vector";
  for (const Path& file : oven.Sources(folder, ".svg")) {
    // Keeps the path below the folder and moves it under res: res/art/vector/ui/coin.svg becomes
    // res/ui/coin.png.
    const std::string target = ("res" / file.lexically_relative(folder)).replace_extension(".png");
    oven.Add(target, {file, "tools/bake/vectors.cpp"}, [=] { return Outputs{{target, RenderPng(file)}}; });
  }
}

}  // namespace bake
