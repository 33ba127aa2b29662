#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bake/art/source.h"

namespace bake::art {

struct Point {
  double x = 0;
  double y = 0;
};

// An area: its bounds, and whether a point within them belongs to it.
struct Shape {
  static Shape Box(Point a, Point b);
  static Shape Oval(Point a, Point b);
  static Shape Polygon(std::vector<Point> corners);
  static Shape Line(std::vector<Point> points, double width);

  Point low;
  Point high;
  std::function<bool(Point)> holds;
};

// A material, in one flat tone or else lit from the upper left.
struct Paint {
  Material material{};
  std::optional<int> tone;
};

// Pixels that remember their material's shadow, so that what is drawn over them can cast one.
class Raster {
 public:
  Raster(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

  // With `inside`, only pixels that are already painted change.
  void Fill(const Shape& shape, const Paint& paint, bool inside);
  void Outline(uint32_t color);
  // Mixes every painted pixel with a colour.
  void Tint(uint32_t color, double part);
  // Clears that part of the pixels, in an even pattern.
  void Dissolve(double part);
  void Place(const Raster& other, int left, int top, bool flipped = false);
  std::string Png(int zoom = 1) const;

  // The ordered-dither threshold of a pixel, between 0 and 1.
  static double Threshold(int x, int y);

 private:
  struct Pixel {
    uint32_t color = 0;
    uint32_t shadow = 0;
  };

  bool Painted(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_ && At(x, y).color != 0; }
  Pixel& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Pixel& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  int width_;
  int height_;
  std::vector<Pixel> pixels_;
};

}  // namespace bake::art
