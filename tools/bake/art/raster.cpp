/*
 * Decides which pixels a shape covers, paints them and encodes the result as PNG. A Shape is a box
 * from `low` to `high` with a test, `holds`, that Fill asks only within the box. A pixel keeps its
 * colour and the shadow colour it takes when a later shape lies just above it. Colour 0 means
 * unpainted, which Tint, Place and the `inside` test of Fill rely on.
 */
#include "bake/art/raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace bake::art {
namespace {

// Needs at least one point, and leaves `holds` for the caller to set.
Shape Around(const std::vector<Point>& points, double margin) {
  const auto [left, right] = std::ranges::minmax(points, {}, &Point::x);
  const auto [top, bottom] = std::ranges::minmax(points, {}, &Point::y);
  return {{left.x - margin, top.y - margin}, {right.x + margin, bottom.y + margin}, {}};
}

// Keeps the alpha of `from`: Mix(0xFF204060, 0, 0.5) gives 0xFF102030. `part` has to lie between 0
// and 1, or a channel leaves its 8 bits.
uint32_t Mix(uint32_t from, uint32_t to, double part) {
  uint32_t mixed = from & 0xFF000000;
  for (const int shift : {0, 8, 16}) {
    mixed |= static_cast<uint32_t>(std::lerp(from >> shift & 255, to >> shift & 255, part)) << shift;
  }
  return mixed;
}

}  // namespace

Shape Shape::Box(Point a, Point b) {
  Shape shape = Around({a, b}, 0);
  shape.holds = [](Point) { return true; };
  return shape;
}

Shape Shape::Oval(Point a, Point b) {
  Shape shape = Around({a, b}, 0);
  shape.holds = [=](Point p) {
    return std::hypot((2 * p.x - a.x - b.x) / (b.x - a.x), (2 * p.y - a.y - b.y) / (b.y - a.y)) <= 1;
  };
  return shape;
}

Shape Shape::Polygon(std::vector<Point> corners) {
  Shape shape = Around(corners, 0);
  shape.holds = [corners = std::move(corners)](Point p) {
    bool within = false;
    Point a = corners.back();
    for (const Point b : corners) {
      // Each edge crossed to the right of p flips the answer. Comparing both ends with > counts a
      // shared corner once and skips level edges, which would divide by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) within = !within;
      a = b;
    }
    return within;
  };
  return shape;
}

Shape Shape::Line(std::vector<Point> points, double width) {
  Shape shape = Around(points, width / 2);
  shape.holds = [points = std::move(points), width](Point p) {
    Point a = points.front();
    for (const Point b : points) {
      const Point way{b.x - a.x, b.y - a.y};
      // The minimum avoids a division by zero on the first pass, where a equals b, and turns a
      // single point into a dot.
      const double square = std::max(1e-9, way.x * way.x + way.y * way.y);
      const double along = std::clamp(((p.x - a.x) * way.x + (p.y - a.y) * way.y) / square, 0.0, 1.0);
      // A line of width 1 along y 10 takes row 10, sampled 0.47 away, and not row 9, 0.53 away.
      if (std::hypot(p.x - a.x - along * way.x, p.y - a.y - along * way.y) <= width / 2 + 0.02) return true;
      a = b;
    }
    return false;
  };
  return shape;
}

double Raster::Threshold(int x, int y) {
  constexpr int kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Runs from 1/32 to 31/32, so that a share of 0 passes no pixel and a share of 1 passes all.
  return (kOrder[y & 3][x & 3] + 0.5) / 16;
}

void Raster::Fill(const Shape& shape, const Paint& paint, bool inside) {
  const auto holds = [&](int x, int y) {
    // Slightly off the centre, so that an edge through pixel centres takes one row and not two or none.
    const Point p{x + 0.47, y + 0.47};
    return p.x >= shape.low.x && p.x < shape.high.x && p.y >= shape.low.y && p.y < shape.high.y && shape.holds(p);
  };
  const double girth = std::min(shape.high.x - shape.low.x, shape.high.y - shape.low.y);
  const int depth = std::clamp(static_cast<int>(girth / 6.5), 1, 5);
  // Goes a row past the shape, for the shadow that a shape without a fixed tone casts below
  // itself.
  for (int y = std::max(0, static_cast<int>(shape.low.y)); y < height_ && y <= shape.high.y + 1; ++y) {
    for (int x = std::max(0, static_cast<int>(shape.low.x)); x < width_ && x <= shape.high.x; ++x) {
      Pixel& pixel = At(x, y);
      if (!holds(x, y)) {
        if (!paint.tone && holds(x, y - 1)) pixel.color = pixel.shadow;
      } else if (!inside || pixel.color != 0) {
        // A girth of 20 gives depth 3: light runs 1 pixel wide on the left and 2 on top, shade 3
        // on the right and below. Where both apply, as in a shape one pixel thick, they cancel to
        // the middle tone.
        const bool lit = !holds(x - 1, y) || !holds(x, y - (depth + 1) / 2);
        const bool shaded = !holds(x + depth, y) || !holds(x, y + depth);
        pixel = {paint.material[paint.tone.value_or(1 + lit - shaded)], paint.material[0]};
      }
    }
  }
}

void Raster::Outline(uint32_t color) {
  // Tests go to a copy, or fresh outline pixels would count as painted and spread further.
  const Raster was = *this;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const bool beside =
          was.Painted(x - 1, y) || was.Painted(x + 1, y) || was.Painted(x, y - 1) || was.Painted(x, y + 1);
      if (beside && !was.Painted(x, y)) At(x, y) = {color, color};
    }
  }
}

void Raster::Tint(uint32_t color, double part) {
  for (Pixel& pixel : pixels_) {
    if (pixel.color != 0) pixel = {Mix(pixel.color, color, part), Mix(pixel.shadow, color, part)};
  }
}

void Raster::Dissolve(double part) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // A part of 0.5 clears 8 pixels of each 4 by 4 block.
      if (Threshold(x, y) < part) At(x, y) = {};
    }
  }
}

void Raster::Place(const Raster& other, int left, int top, bool flipped) {
  for (int y = 0; y < other.height_; ++y) {
    for (int x = 0; x < other.width_; ++x) {
      const Pixel& pixel = other.At(flipped ? other.width_ - 1 - x : x, y);
      // The shadow comes along with the colour, so later shapes can still darken what was placed.
      if (pixel.color != 0) At(left + x, top + y) = pixel;
    }
  }
}

std::string Raster::Png(int zoom) const {
  const int width = width_ * zoom;
  std::vector<uint32_t> data;
  for (int y = 0; y < height_ * zoom; ++y) {
    for (int x = 0; x < width; ++x) {
      // Cairo keeps its colours multiplied by their alpha.
      const uint32_t color = At(x / zoom, y / zoom).color;
      // At alpha 128 a channel of 200 becomes 100, and Mix keeps the alpha.
      data.push_back(color >> 24 == 255 ? color : Mix(color, 0, 1 - (color >> 24) / 255.0));
    }
  }
  // Cairo works on this buffer in place, so `data` has to outlive the surface.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(data.data()), CAIRO_FORMAT_ARGB32, width, height_ * zoom, width * 4);
  std::string png;
  const auto append = [](void* out, const unsigned char* bytes, unsigned size) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(bytes), size);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_write_to_png_stream(surface, append, &png);
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace bake::art
