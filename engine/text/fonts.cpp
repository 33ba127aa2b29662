#include "engine/text/fonts.h"

#include <cmath>
#include <tuple>

#include "engine/text/shaper.h"

namespace engine {
namespace {

constexpr int kPageSide = 1024;
constexpr size_t kMostPages = 3;
// A glyph is kept for this many positions within a pixel, which keeps small text evenly spaced.
constexpr int kPhases = 3;

struct GlyphKey {
  uint16_t face;
  uint32_t index;
  float pixels_per_point;
  float outline_width;
  int phase;

  auto operator<=>(const GlyphKey&) const = default;  // NOLINT(modernize-use-nullptr): a misreading of clang 14
};

struct GlyphPicture {
  Bitmap pixels;
  // Of the top left corner from the pen, in pixels, y downward.
  Vec2 offset{0, 0};
  bool colored = false;
};

// Cairo's pixels have their alpha multiplied in. Plain glyphs become white, to be tinted.
void TakePixels(cairo_surface_t* surface, GlyphPicture& picture) {
  cairo_surface_flush(surface);
  Bitmap& bitmap = picture.pixels;
  for (int y = 0; y < bitmap.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                        ptrdiff_t{y} * cairo_image_surface_get_stride(surface));
    for (int x = 0; x < bitmap.width; ++x) {
      const Color pixel = Color::Rgb(row[x], static_cast<uint8_t>(row[x] >> 24));
      const auto plain = [&](int channel) { return static_cast<uint8_t>(pixel.a ? channel * 255 / pixel.a : 255); };
      bitmap.At(x, y) = {plain(pixel.r), plain(pixel.g), plain(pixel.b), pixel.a};
      picture.colored |= bitmap.At(x, y).WithAlpha(255) != kWhite;
    }
  }
}

GlyphPicture DrawGlyph(PangoFont* face, const GlyphKey& key) {
  PangoRectangle ink;
  pango_font_get_glyph_extents(face, key.index, &ink, nullptr);
  const float scale = key.pixels_per_point / PANGO_SCALE;
  const float margin = key.outline_width * key.pixels_per_point + 1;
  const auto edge = [&](int units, float outward) {
    return std::floor(static_cast<float>(units) * scale + outward);
  };
  const Vec2 low(edge(ink.x, -margin), edge(ink.y, -margin));
  const glm::ivec2 extent = Vec2(edge(ink.x + ink.width, margin + 2), edge(ink.y + ink.height, margin + 1)) - low;
  if (ink.width <= 0 || ink.height <= 0 || std::max(extent.x, extent.y) > kPageSide) return {};

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, extent.x, extent.y);
  cairo_t* cairo = cairo_create(surface);
  cairo_translate(cairo, static_cast<double>(key.phase) / kPhases - low.x, -low.y);
  cairo_scale(cairo, key.pixels_per_point, key.pixels_per_point);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  PangoGlyphInfo info{.glyph = key.index};
  PangoGlyphString glyphs{.num_glyphs = 1, .glyphs = &info};
  // Filled as a path, a glyph keeps its place within the pixel; emoji are pictures and have none.
  PangoFontDescription* description = pango_font_describe(face);
  const bool is_picture = std::string_view(pango_font_description_get_family(description)).ends_with("Emoji");
  pango_font_description_free(description);
  if (!is_picture) {
    pango_cairo_glyph_string_path(cairo, face, &glyphs);
    cairo_fill_preserve(cairo);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cairo, key.outline_width * 2);
    if (key.outline_width > 0) cairo_stroke(cairo);
  } else if (key.outline_width == 0) {
    pango_cairo_show_glyph_string(cairo, face, &glyphs);
  }

  GlyphPicture picture{Bitmap(extent.x, extent.y), low};
  TakePixels(surface, picture);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  return picture;
}

}  // namespace

// Glyph pictures packed into pages, shelf by shelf.
class Fonts::GlyphAtlas {
 public:
  struct Entry {
    std::shared_ptr<Texture> page;
    Rect rect;
    Vec2 offset{};
    bool colored{};
  };

  size_t page_count() const { return pages_.size(); }

  const Entry& Find(PangoFont* face, const GlyphKey& key) {
    const auto [entry, is_new] = entries_.try_emplace(key);
    if (is_new) {
      if (const GlyphPicture picture = DrawGlyph(face, key); picture.pixels.width > 0)
        entry->second = Pack(picture);
    }
    return entry->second;
  }

 private:
  Entry Pack(const GlyphPicture& picture) {
    const Bitmap& pixels = picture.pixels;
    if (next_.x + pixels.width > kPageSide) next_ = {0, shelf_bottom_};
    if (pages_.empty() || next_.y + pixels.height > kPageSide) {
      pages_.push_back(
          std::make_shared<Texture>(Bitmap(kPageSide, kPageSide, kWhite.WithAlpha(0)), Filter::kLinear));
      next_ = {0, shelf_bottom_ = 0};
    }
    pages_.back()->Write(next_.x, next_.y, pixels);
    const Rect rect = Rect::Between(next_, next_ + glm::ivec2(pixels.width, pixels.height));
    next_.x += pixels.width;
    shelf_bottom_ = std::max(shelf_bottom_, next_.y + pixels.height);
    return {pages_.back(), rect, picture.offset, picture.colored};
  }

  std::map<GlyphKey, Entry> entries_;
  std::vector<std::shared_ptr<Texture>> pages_;
  glm::ivec2 next_{0, 0};
  int shelf_bottom_ = 0;
};

Fonts::Fonts() : shaper_(std::make_unique<Shaper>()), atlas_(std::make_unique<GlyphAtlas>()) {}

Fonts::~Fonts() = default;

void Fonts::SetAlias(const std::string& font, FontWeight weight) { shaper_->SetAlias(font, weight); }

TextLayout Fonts::Layout(std::string_view text, const TextStyle& style, bool with_carets) {
  return shaper_->Layout(text, style, with_carets);
}

std::vector<std::string_view> Fonts::Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t previous = 0;
  for (const size_t at : shaper_->LineBreaks(text)) {
    words.push_back(text.substr(previous, at - previous));
    previous = at;
  }
  words.push_back(text.substr(previous));
  return words;
}

std::vector<GlyphRun> Fonts::Rasterize(const TextLayout& layout, float pixels_per_point, float outline_width) {
  std::vector<GlyphRun> runs;
  const auto add = [&](const TextLayout::Glyph& glyph, float outline) {
    const Vec2 pen = glyph.pen * pixels_per_point;
    const float column = std::floor(pen.x);
    const int phase = static_cast<int>((pen.x - column) * kPhases);
    const GlyphAtlas::Entry& entry =
        atlas_->Find(shaper_->face(glyph.face), {glyph.face, glyph.index, pixels_per_point, outline, phase});
    if (!entry.page) return;

    using enum GlyphRun::Layer;
    const GlyphRun::Layer layer = outline > 0 ? kOutline : entry.colored ? kColored : kFill;
    auto run =
        std::ranges::find_if(runs, [&](const GlyphRun& r) { return r.layer == layer && r.texture == entry.page; });
    if (run == runs.end()) run = runs.insert(run, {layer, entry.page, {}});
    const Vec2 corner = (Vec2(column, std::round(pen.y)) + entry.offset) / pixels_per_point;
    const Vec2 extent = entry.rect.size().ToVec2() / pixels_per_point;
    run->quads.push_back({entry.rect, {corner.x, -corner.y - extent.y, extent.x, extent.y}});
  };

  // All outlines first, or one would cut into the glyph before it.
  if (outline_width > 0) {
    for (const TextLayout::Glyph& glyph : layout.glyphs) add(glyph, outline_width);
  }
  for (const TextLayout::Glyph& glyph : layout.glyphs) add(glyph, 0);
  return runs;
}

void Fonts::BeginFrame() {
  if (atlas_->page_count() <= kMostPages) return;
  atlas_ = std::make_unique<GlyphAtlas>();
  ++generation_;
}

}  // namespace engine
