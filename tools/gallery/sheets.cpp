#include "gallery/sheets.h"

#include <set>

#include "engine/render/bitmap.h"
#include "support/folders.h"

namespace gallery {
namespace {

using engine::Bitmap;
using engine::Color;
using Path = std::filesystem::path;

// Lays out the pictures, and those inside the folders, in rows on a neutral ground.
Bitmap Sheet(std::initializer_list<const char*> sources, float zoom) {
  constexpr int kWidth = 1940;
  std::set<Path> files;
  for (const char* source : sources) {
    const Path path = support::BundleFolder() / "res" / source;
    if (is_directory(path))
      files.insert(std::filesystem::directory_iterator(path), {});
    else
      files.insert(path);
  }
  Bitmap sheet(kWidth, 0);
  int left = 0, top = 0;
  for (const Path& file : files) {
    const Bitmap picture = Bitmap::Load(file);
    const int width = std::min(kWidth, static_cast<int>(picture.width * zoom));
    const int height = static_cast<int>(picture.height * zoom);
    if (left + width > kWidth) left = 0, top = sheet.height;
    sheet.height = std::max(sheet.height, top + height + 2);
    sheet.pixels.resize(static_cast<size_t>(kWidth) * sheet.height, Color::Rgb(0x5A6478));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Color color = picture.At(static_cast<int>(x / zoom), static_cast<int>(y / zoom));
        Color& ground = sheet.At(left + x, top + y);
        ground = Color::Mix(ground, color.WithAlpha(255), color.a / 255.0F);
      }
    }
    left += width + 2;
  }
  return sheet;
}

}  // namespace

void WriteSheets(const Path& folder) {
  Sheet({"ui/ui.png", "ui/carnival.png"}, 3).SavePng(folder / "kit_and_icons.png");
  Sheet({"ui/mercenary.png"}, 3).SavePng(folder / "figures.png");
  Sheet({"role"}, 2).SavePng(folder / "walks.png");
  Sheet({"ui/block.png"}, 3).SavePng(folder / "blocks.png");
  Sheet({"effect"}, 0.5F).SavePng(folder / "effects.png");
  Sheet({"adventure"}, 1).SavePng(folder / "strip.png");
  Sheet({"battle_background", "camp", "ui/login_bg.png", "ui/logo.png", "ui/logo2.png", "ui/edge.png"}, 0.5F)
      .SavePng(folder / "backdrops.png");
}

}  // namespace gallery
