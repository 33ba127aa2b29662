#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/base/color.h"

namespace engine {

// Pixels in memory, the top row first.
struct Bitmap {
  Bitmap() = default;
  Bitmap(int columns, int rows, Color fill = kClear)
      : width(columns), height(rows), pixels(static_cast<size_t>(columns) * rows, fill) {}

  // Both throw an error that names the file.
  static Bitmap Load(const std::filesystem::path& file);
  void SavePng(const std::filesystem::path& file) const;

  // Whether every pixel covers what lies beneath.
  bool IsOpaque() const {
    return std::ranges::all_of(pixels, [](Color pixel) { return pixel.a == 255; });
  }

  Color& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  Color At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
};

}  // namespace engine
