#include "engine/text/fonts.h"

#include <glm/common.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <ranges>
#include <tuple>

#include "engine/text/shaper.h"

namespace engine {
namespace {

constexpr int kPageSide = 1024;
// Labels' pages are as wide as glyphs' but a quarter as tall, for a screen's labels fill less than one
// as a rule, and each page is held twice over, in memory and by the driver.
constexpr glm::ivec2 kLabelPage{kPageSide, kPageSide / 4};
constexpr size_t kMostPages = 3;
// Room for more than a whole frame of labels' pictures.
constexpr size_t kMostLabelPages = 4;
// Once the labels' pages are full, they are made afresh, but not sooner than so many frames after the last
// time: a screen whose labels' pictures take more room than there is would make them over and over.
constexpr int kLeastFramesBetweenLabelPagesAfresh = 240;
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

// A glyph's quad in a label's picture: where its texels land, in whole pixels, y downward.
struct Placed {
  const Bitmap* page;
  glm::ivec2 source;
  glm::ivec2 size;
  glm::ivec2 target;
  Color color;
  bool colored;
};

// What a pixel of a label's picture holds, layer by layer.
struct Layered {
  enum Kind : uint8_t {
    kNothing,
    // One layer that lets what lies beneath show through: the pixel is that layer's.
    kOneClear,
    // What some layer that covers, and the layers after it, leave: the same over anything.
    kCovered,
    // Layers that each let what lies beneath show through, two or more, which no one colour blended
    // once stands for: the picture leaves the pixel alone, and the layers are drawn over it one by one.
    kLayers,
  };
  Color color = kClear;
  Kind kind = kNothing;
};

// The pixels of a label's picture, each of its glyphs' quads laid over them in turn.
struct LabelPixels {
  glm::ivec2 low;
  glm::ivec2 extent;
  std::vector<Layered> pixels;
  // The layers of each pixel of the `kLayers` kind, by its place in the picture.
  std::map<size_t, std::vector<Color>> kept;

  glm::ivec2 At(size_t place) const {
    return {static_cast<int>(place % extent.x), static_cast<int>(place / extent.x)};
  }
};

LabelPixels LayOver(std::span<const Placed> placed) {
  LabelPixels label{glm::ivec2(std::numeric_limits<int>::max()), glm::ivec2(0), {}, {}};
  glm::ivec2 high(std::numeric_limits<int>::min());
  for (const Placed& quad : placed) {
    label.low = glm::min(label.low, quad.target);
    high = glm::max(high, quad.target + quad.size);
  }
  label.extent = high - label.low;
  label.pixels.resize(static_cast<size_t>(label.extent.x) * label.extent.y);
  for (const Placed& quad : placed) {
    for (int row = 0; row < quad.size.y; ++row) {
      for (int column = 0; column < quad.size.x; ++column) {
        const Color texel = quad.page->At(quad.source.x + column, quad.source.y + row);
        // Blended with no alpha, a layer leaves the pixel as it was.
        if (texel.a == 0) continue;
        const Color layer = (quad.colored ? texel : quad.color).WithAlpha(texel.a);
        const glm::ivec2 at = quad.target + glm::ivec2(column, row) - label.low;
        const size_t place = static_cast<size_t>(at.y) * label.extent.x + at.x;
        Layered& pixel = label.pixels[place];
        if (layer.a == 255) {
          if (pixel.kind == Layered::kLayers) label.kept.erase(place);
          pixel = {layer, Layered::kCovered};
        } else if (pixel.kind == Layered::kCovered) {
          pixel.color = Color::BlendedOver(layer, pixel.color);
        } else if (pixel.kind == Layered::kNothing) {
          pixel = {layer, Layered::kOneClear};
        } else if (pixel.kind == Layered::kOneClear) {
          label.kept[place] = {pixel.color, layer};
          pixel = {kClear, Layered::kLayers};
        } else {
          label.kept[place].push_back(layer);
        }
      }
    }
  }
  return label;
}

// Pixels that keep their layers, drawn over the picture as one quad for each layer that the deepest holds.
struct Group {
  glm::ivec2 low{0};
  glm::ivec2 high{0};
  size_t depth = 0;
  std::vector<size_t> places;

  void Take(glm::ivec2 from, glm::ivec2 to, size_t layers) {
    low = depth == 0 ? from : glm::min(low, from);
    high = depth == 0 ? to : glm::max(high, to);
    depth = std::max(depth, layers);
  }
};

// The pixels that keep their layers lie where glyphs' soft edges cross, a few together here and there: each
// group of them that touch, and then groups near each other where one quad over both costs less than the
// quads that it saves. To the driver, setting up a quad takes about as long as filling a few hundred pixels,
// and it does only the filling in parallel. None for a label of more groups than are worth weighing.
std::vector<Group> GroupKept(const LabelPixels& label) {
  std::vector<Group> groups;
  std::vector<bool> grouped(label.pixels.size());
  for (const auto& [first, layers] : label.kept) {
    if (grouped[first]) continue;
    Group& group = groups.emplace_back();
    std::vector<size_t> reached{first};
    grouped[first] = true;
    while (!reached.empty()) {
      const size_t place = reached.back();
      reached.pop_back();
      group.places.push_back(place);
      const glm::ivec2 at = label.At(place);
      group.Take(at, at + 1, label.kept.at(place).size());
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const glm::ivec2 next = at + glm::ivec2(dx, dy);
          if (next.x < 0 || next.y < 0 || next.x >= label.extent.x || next.y >= label.extent.y) continue;
          const size_t next_place = static_cast<size_t>(next.y) * label.extent.x + next.x;
          if (grouped[next_place] || label.pixels[next_place].kind != Layered::kLayers) continue;
          grouped[next_place] = true;
          reached.push_back(next_place);
        }
      }
    }
  }

  // In the order of their left edges, each group is weighed against the few after it: a label's groups lie
  // along its lines, and those far apart along them are not worth joining. The weighing is done again
  // after each join; past so many groups, as in a long outlined paragraph, it would take too long.
  constexpr size_t kMostGroups = 512;
  constexpr size_t kWeighedNeighbours = 8;
  if (groups.size() > kMostGroups) return {};
  std::ranges::sort(groups, {}, [](const Group& group) { return group.low.x; });
  constexpr int kPixelsAQuadCosts = 256;
  const auto cost = [](glm::ivec2 from, glm::ivec2 to, size_t depth) {
    const glm::ivec2 size = to - from;
    return static_cast<long>(depth) * (size.x * size.y + kPixelsAQuadCosts);
  };
  while (groups.size() > 1) {
    std::optional<std::pair<size_t, size_t>> best;
    long best_saving = 0;
    for (size_t first = 0; first < groups.size(); ++first) {
      for (size_t second = first + 1; second < std::min(groups.size(), first + 1 + kWeighedNeighbours); ++second) {
        const Group& a = groups[first];
        const Group& b = groups[second];
        const long saving = cost(a.low, a.high, a.depth) + cost(b.low, b.high, b.depth) -
                            cost(glm::min(a.low, b.low), glm::max(a.high, b.high), std::max(a.depth, b.depth));
        if (saving > best_saving) {
          best_saving = saving;
          best = {first, second};
        }
      }
    }
    if (!best) break;
    Group& into = groups[best->first];
    Group& from = groups[best->second];
    into.Take(from.low, from.high, from.depth);
    into.places.insert(into.places.end(), from.places.begin(), from.places.end());
    // The joined group keeps the left edge of the first, and so its place in the order.
    groups.erase(groups.begin() + static_cast<ptrdiff_t>(best->second));
  }
  return groups;
}

}  // namespace

// Glyph pictures, or labels' pictures, packed into pages shelf by shelf.
class Fonts::GlyphAtlas {
 public:
  explicit GlyphAtlas(glm::ivec2 page = glm::ivec2(kPageSide)) : page_(page) {}

  struct Entry {
    std::shared_ptr<Texture> page;
    Rect rect;
    Vec2 offset{};
    bool colored{};
  };

  size_t page_count() const { return pages_.size(); }
  // Whether some pixels found no room in the pages allowed.
  bool full() const { return full_; }

  const Entry& Find(PangoFont* face, const GlyphKey& key) {
    const auto [entry, is_new] = entries_.try_emplace(key);
    if (is_new) {
      if (const GlyphPicture picture = DrawGlyph(face, key); picture.pixels.width > 0)
        entry->second = Pack(picture);
    }
    return entry->second;
  }

  // Writes the pixels into the page where they fit, opening a new one when none has room, up to
  // `most_pages`: past that, and for pixels larger than a page, there is no entry.
  Entry Place(const Bitmap& pixels, size_t most_pages = std::numeric_limits<size_t>::max()) {
    if (pixels.width > page_.x || pixels.height > page_.y) return {};
    const bool next_shelf = next_.x + pixels.width > page_.x;
    const bool next_page = pages_.empty() || (next_shelf ? shelf_bottom_ : next_.y) + pixels.height > page_.y;
    if (next_page && pages_.size() >= most_pages) {
      full_ = true;
      return {};
    }
    if (next_shelf) next_ = {0, shelf_bottom_};
    if (next_page) {
      pages_.push_back(std::make_shared<Texture>(Bitmap(page_.x, page_.y, kWhite.WithAlpha(0)), Filter::kLinear));
      next_ = {0, shelf_bottom_ = 0};
    }
    pages_.back()->Write(next_.x, next_.y, pixels);
    const Rect rect = Rect::Between(next_, next_ + glm::ivec2(pixels.width, pixels.height));
    next_.x += pixels.width;
    shelf_bottom_ = std::max(shelf_bottom_, next_.y + pixels.height);
    return {pages_.back(), rect};
  }

 private:
  Entry Pack(const GlyphPicture& picture) {
    Entry entry = Place(picture.pixels);
    entry.offset = picture.offset;
    entry.colored = picture.colored;
    return entry;
  }

  glm::ivec2 page_;
  bool full_ = false;
  std::map<GlyphKey, Entry> entries_;
  std::vector<std::shared_ptr<Texture>> pages_;
  glm::ivec2 next_{0, 0};
  int shelf_bottom_ = 0;
};

Fonts::Fonts()
    : shaper_(std::make_unique<Shaper>()),
      atlas_(std::make_unique<GlyphAtlas>()),
      label_atlas_(std::make_unique<GlyphAtlas>(kLabelPage)) {}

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

std::optional<GlyphRun> Fonts::Compose(std::span<const GlyphRun> runs, std::span<const Color> colors,
                                       float pixels_per_point) {
  std::vector<Placed> placed;
  for (size_t index = 0; index < runs.size(); ++index) {
    const GlyphRun& run = runs[index];
    const Color color = colors[index];
    const bool colored = run.layer == GlyphRun::Layer::kColored;
    // A plain glyph's texels are white, and an emoji's show as they are only in white.
    if (color.a != 255 || (colored && color != kWhite) || run.texture->pixels() == nullptr) return std::nullopt;
    for (const Quad& quad : run.quads) {
      placed.push_back({run.texture->pixels(), glm::ivec2(quad.source.x, quad.source.y),
                        glm::ivec2(quad.source.width, quad.source.height),
                        glm::round(Vec2(quad.target.x, -quad.target.top()) * pixels_per_point), color, colored});
    }
  }
  if (placed.empty()) return std::nullopt;

  const LabelPixels label = LayOver(placed);
  const std::vector<Group> groups = GroupKept(label);
  // Too many crossings to weigh: the label stays glyph by glyph.
  if (groups.empty() && !label.kept.empty()) return std::nullopt;
  size_t quad_count = 1;
  for (const Group& group : groups) quad_count += group.depth;
  // Only fewer quads than the glyphs' own pay.
  if (quad_count >= placed.size()) return std::nullopt;

  // Beside the picture, and below it once there is no more room beside it, lie the groups' layers shelf by
  // shelf: a picture of each group for each layer deep.
  const glm::ivec2 extent = label.extent;
  std::vector<glm::ivec2> origins;
  glm::ivec2 next{extent.x, 0};
  int shelf_bottom = 0;
  glm::ivec2 size_used = extent;
  bool beside = true;
  for (const Group& group : groups) {
    const glm::ivec2 size = group.high - group.low;
    for (size_t layer = 0; layer < group.depth; ++layer) {
      if (next.x + size.x > kLabelPage.x) next = {beside ? extent.x : 0, shelf_bottom};
      if (beside && next.y + size.y > extent.y) {
        beside = false;
        next = {0, shelf_bottom = extent.y};
      }
      origins.push_back(next);
      next.x += size.x;
      shelf_bottom = std::max(shelf_bottom, next.y + size.y);
      size_used = glm::max(size_used, next + glm::ivec2(0, size.y));
    }
  }
  Bitmap picture(size_used.x, size_used.y);
  for (int row = 0; row < extent.y; ++row) {
    std::ranges::transform(label.pixels.begin() + ptrdiff_t{row} * extent.x,
                           label.pixels.begin() + ptrdiff_t{row + 1} * extent.x, &picture.At(0, row),
                           [](const Layered& pixel) { return pixel.color; });
  }
  for (size_t group = 0, origin = 0; group < groups.size(); origin += groups[group++].depth) {
    for (const size_t place : groups[group].places) {
      const std::vector<Color>& layers = label.kept.at(place);
      for (size_t layer = 0; layer < layers.size(); ++layer) {
        const glm::ivec2 texel = origins[origin + layer] + label.At(place) - groups[group].low;
        picture.At(texel.x, texel.y) = layers[layer];
      }
    }
  }
  const GlyphAtlas::Entry entry = label_atlas_->Place(picture, kMostLabelPages);
  if (!entry.page) return std::nullopt;

  const auto quad = [&](glm::ivec2 source, glm::ivec2 target, glm::ivec2 size) {
    const Vec2 corner = Vec2(target + label.low) / pixels_per_point;
    const Vec2 points = Vec2(size) / pixels_per_point;
    return Quad{{entry.rect.x + static_cast<float>(source.x), entry.rect.y + static_cast<float>(source.y),
                 static_cast<float>(size.x), static_cast<float>(size.y)},
                {corner.x, -corner.y - points.y, points.x, points.y}};
  };
  GlyphRun run{GlyphRun::Layer::kColored, entry.page, {quad({0, 0}, {0, 0}, extent)}};
  auto origin = origins.begin();
  for (const Group& group : groups) {
    for (size_t layer = 0; layer < group.depth; ++layer)
      run.quads.push_back(quad(*origin++, group.low, group.high - group.low));
  }
  return run;
}

void Fonts::BeginFrame() {
  // Labels that no longer show keep their pictures' room until the pages are made afresh, which makes every
  // label's picture again; so where a screen's labels alone take more room, that is done only now and then.
  frames_since_labels_afresh_ = std::min(frames_since_labels_afresh_ + 1, kLeastFramesBetweenLabelPagesAfresh);
  if (label_atlas_->full() && frames_since_labels_afresh_ == kLeastFramesBetweenLabelPagesAfresh) {
    label_atlas_ = std::make_unique<GlyphAtlas>(kLabelPage);
    ++label_generation_;
    frames_since_labels_afresh_ = 0;
  }
  if (atlas_->page_count() <= kMostPages) return;
  atlas_ = std::make_unique<GlyphAtlas>();
  ++generation_;
}

}  // namespace engine
