#include <cairo.h>
#include <fmt/core.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bake/stages.h"

namespace bake {
namespace {

// A bitmap font drawn from one of the game's faces: every printable character of ASCII, each its own
// frame as wide as the pen moves and as high as a line, so that a row of frames set side by side is
// the text as the face would set it. Drawn at twice the size and shown at half, for crisp edges.
struct BitmapFont {
  const char* name;
  const char* family;
  PangoWeight weight;
  double size;
  // In the drawn pixels.
  double outline;
};

constexpr BitmapFont kFonts[] = {
    {"fonts/sans_outlined", "Noto Sans", PANGO_WEIGHT_BOLD, 24, 3},
};
constexpr int kZoom = 2;
constexpr int kAtlasWidth = 1024;

std::string Escaped(char character) {
  switch (character) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return "&quot;";
    default: return std::string(1, character);
  }
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using Layout = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

Outputs Bake(const BitmapFont& font) {
  // One context for measuring and drawing, on a surface that is replaced once the frames are placed.
  Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1), cairo_surface_destroy);
  Context measure(cairo_create(scratch.get()), cairo_destroy);
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.family);
  pango_font_description_set_weight(description, font.weight);
  pango_font_description_set_absolute_size(description, font.size * kZoom * PANGO_SCALE);
  Layout layout(pango_cairo_create_layout(measure.get()), g_object_unref);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);

  struct Glyph {
    char character;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  const int margin = static_cast<int>(std::ceil(font.outline));
  std::vector<Glyph> glyphs;
  int x = 1;
  int y = 1;
  int bottom = 1;
  for (char character = ' '; character <= '~'; ++character) {
    pango_layout_set_text(layout.get(), &character, 1);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
    Glyph glyph{character, 0, 0, logical.width + 2 * margin, logical.height + 2 * margin};
    // Whole points, so that the frames' sizes stay whole at half size.
    glyph.width += glyph.width % kZoom;
    glyph.height += glyph.height % kZoom;
    if (x + glyph.width >= kAtlasWidth) x = 1, y = bottom;
    glyph.x = x;
    glyph.y = y;
    x += glyph.width + 1;
    bottom = std::max(bottom, y + glyph.height + 1);
    glyphs.push_back(glyph);
  }

  Surface atlas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kAtlasWidth, bottom), cairo_surface_destroy);
  Context draw(cairo_create(atlas.get()), cairo_destroy);
  pango_cairo_update_layout(draw.get(), layout.get());
  std::string list =
      fmt::format("<atlas texture=\"{}.png\" filter=\"linear\">\n", Path(font.name).filename().string());
  for (const Glyph& glyph : glyphs) {
    pango_layout_set_text(layout.get(), &glyph.character, 1);
    // The outline first and the white over it, so that the dark edge lies outside the letter.
    cairo_move_to(draw.get(), glyph.x + margin, glyph.y + margin);
    pango_cairo_layout_path(draw.get(), layout.get());
    cairo_set_line_join(draw.get(), CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(draw.get(), 2 * font.outline);
    cairo_set_source_rgb(draw.get(), 0x1b / 255.0, 0x16 / 255.0, 0x12 / 255.0);
    cairo_stroke(draw.get());
    cairo_move_to(draw.get(), glyph.x + margin, glyph.y + margin);
    cairo_set_source_rgb(draw.get(), 1, 1, 1);
    pango_cairo_show_layout(draw.get(), layout.get());
    list += fmt::format(R"(  <frame name="{}" rect="{} {} {} {}" scale="{}"/>)", Escaped(glyph.character), glyph.x,
                        glyph.y, glyph.width, glyph.height, 1.0 / kZoom);
    list += "\n";
  }
  cairo_surface_flush(atlas.get());
  std::string png;
  const auto append = [](void* out, const unsigned char* bytes, unsigned size) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(bytes), size);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_write_to_png_stream(atlas.get(), append, &png);
  const std::string stem = "res/" + std::string(font.name);
  return {{stem + ".png", png}, {stem + ".fnt", list + "</atlas>\n"}};
}

}  // namespace

void AddBitmapFonts(Oven& oven) {
  for (const BitmapFont& font : kFonts) {
    oven.Add(std::string("bitmap_fonts/") + font.name, {"tools/bake/bitmap_fonts.cpp"},
             [&font] { return Bake(font); });
  }
}

}  // namespace bake
