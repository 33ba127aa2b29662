/*
 * Writes contact sheets of the bundle's art as PNG files, for looking over many pictures at once.
 * Most come from one packer that scales pictures and sets them in rows on a sheet that grows
 * downwards. One is composed instead: it reads the backdrop table, paints each row's layers into a
 * small strip from back to front, and sets the strips in a grid. Both blend by the picture's
 * alpha.
 */
#include "gallery/sheets.h"

#include <fstream>
#include <set>
#include <sstream>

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
  // A set keeps the files in path order, whatever order the folder lists them in, and takes a file
  // named twice only once.
  std::set<Path> files;
  for (const char* source : sources) {
    const Path path = support::BundleFolder() / "res" / source;
    if (is_directory(path))
      files.insert(std::filesystem::directory_iterator(path), {});
    else
      files.insert(path);
  }
  Bitmap sheet(kWidth, 0);
  int left = 0;
  int top = 0;
  for (const Path& file : files) {
    const Bitmap picture = Bitmap::Load(file);
    // Anything wider than the sheet is cut off at the right, not shrunk.
    const int width = std::min(kWidth, static_cast<int>(picture.width * zoom));
    const int height = static_cast<int>(picture.height * zoom);
    // At zoom 3, pictures 300 wide take 900 each: they start at 0 and 902, and the third, due at
    // 1804, would end past 1940 and so opens a new row below the tallest so far.
    if (left + width > kWidth) left = 0, top = sheet.height;
    sheet.height = std::max(sheet.height, top + height + 2);
    // Pixels lie row by row and the width is fixed, so adding rows at the end leaves what is
    // already drawn in place.
    sheet.pixels.resize(static_cast<size_t>(kWidth) * sheet.height, Color::Rgb(0x5A6478));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // Takes the nearest source pixel: at zoom 3, columns 0 to 2 read source column 0; at 0.5,
        // every second column is skipped.
        const Color color = picture.At(static_cast<int>(x / zoom), static_cast<int>(y / zoom));
        Color& ground = sheet.At(left + x, top + y);
        ground = Color::Mix(ground, color.WithAlpha(255), color.a / 255.0F);
      }
    }
    left += width + 2;
  }
  return sheet;
}

// Lays `picture` over `sheet` with its top left at (left, top), repeated across `width` when asked.
void Lay(Bitmap& sheet, const Bitmap& picture, int left, int top, int width = 0, int from_x = 0, int from_y = 0,
         int part_width = 0, int part_height = 0) {
  // Zero stands for the whole picture's size.
  part_width = part_width ? part_width : picture.width;
  part_height = part_height ? part_height : picture.height;
  // With `width` 0 this runs once and lays a single copy. With 320 and a part 150 wide, copies
  // start at 0, 150 and 300, and the last is cut to 20 columns.
  for (int x0 = left; x0 < left + std::max(width, 1); x0 += part_width) {
    for (int y = 0; y < part_height; ++y) {
      for (int x = 0; x < part_width && x0 + x < left + std::max(width, part_width); ++x) {
        // Pixels off the sheet are skipped, so callers may place a picture partly over an edge.
        if (x0 + x < 0 || x0 + x >= sheet.width || top + y < 0 || top + y >= sheet.height) continue;
        const Color color = picture.At(from_x + x, from_y + y);
        Color& ground = sheet.At(x0 + x, top + y);
        ground = Color::Mix(ground, color.WithAlpha(255), color.a / 255.0F);
      }
    }
  }
}

// Every maze backdrop as the strip stacks it, at half size: the far layers tiled, the ground at the foot, three
// walkers on their line, and the near layer in front of them.
Bitmap Strips() {
  constexpr int kWidth = 320;
  constexpr int kHeight = 168;
  constexpr int kGround = 26;
  constexpr int kColumns = 3;
  const Path root = support::BundleFolder();
  std::ifstream table(root / "src/config/maze_background.csv");
  std::vector<std::vector<std::string>> rows;
  std::string line;
  // Drops the heading row.
  std::getline(table, line);
  while (std::getline(table, line)) {
    std::vector<std::string> cells;
    std::stringstream cells_in(line);
    for (std::string cell; std::getline(cells_in, cell, ',');) cells.push_back(cell);
    // Splitting yields no cell after a final comma, so short rows are padded before columns up to
    // 5 are read.
    cells.resize(7);
    if (cells[1].empty() && cells[3].empty() && cells[4].empty() && cells[5].empty()) continue;
    rows.push_back(cells);
  }
  std::vector<Bitmap> walkers;
  for (const auto& file : std::filesystem::directory_iterator(root / "res/role")) {
    if (walkers.size() < 3 && file.path().stem().string().starts_with("11")) walkers.push_back(Bitmap::Load(file));
  }
  // Rounds up, so that a part-filled last row has room: 7 strips in 3 columns need 3 rows.
  const int sheet_rows = static_cast<int>((rows.size() + kColumns - 1) / kColumns);
  Bitmap sheet(kColumns * (kWidth + 4), sheet_rows * (kHeight + 4), Color::Rgb(0x5A6478));
  for (size_t i = 0; i < rows.size(); ++i) {
    Bitmap strip(kWidth, kHeight, Color::Rgb(0x000000));
    const auto layer = [&](int column) -> std::optional<Bitmap> {
      if (rows[i][column].empty()) return std::nullopt;
      return Bitmap::Load(root / "res/adventure" / (rows[i][column] + ".png"));
    };
    // The order of these calls is the depth: each layer covers those laid before it. An empty cell
    // leaves its layer out.
    if (auto far = layer(5)) Lay(strip, *far, 0, 0, kWidth);
    if (auto back = layer(3)) Lay(strip, *back, 0, 0, kWidth);
    if (auto middle = layer(2)) Lay(strip, *middle, 0, 0, kWidth);
    if (auto ground = layer(4)) Lay(strip, *ground, 0, kHeight - ground->height, kWidth);
    for (size_t w = 0; w < walkers.size(); ++w) {
      const int cell_width = walkers[w].width / 3;
      const int cell_height = walkers[w].height / 4;
      // Each walker's picture is cut as 3 columns by 4 rows. Walker `w` shows column `w` of the
      // third row, at x 140, 110 or 80, with the cell's foot at y 142, which is 168 less the 26 of
      // ground.
      Lay(strip, walkers[w], 140 - 30 * static_cast<int>(w), kHeight - kGround - cell_height, 0,
          static_cast<int>(w % 3) * cell_width, 2 * cell_height, cell_width, cell_height);
    }
    if (auto near = layer(1)) {
      // Set at 10, 160 and 310, with gaps or overlaps according to its width; what passes the
      // right edge is clipped.
      for (int x = 10; x < kWidth; x += 150) Lay(strip, *near, x, kHeight - near->height);
    }
    // Strip 4 goes to column 1, row 1, so its corner is at (324, 172).
    Lay(sheet, strip, static_cast<int>(i % kColumns) * (kWidth + 4),
        static_cast<int>(i / kColumns) * (kHeight + 4));
  }
  return sheet;
}

}  // namespace

void WriteSheets(const Path& folder) {
  Sheet({"ui/ui.png", "ui/carnival.png"}, 3).SavePng(folder / "kit_and_icons.png");
  Sheet({"ui/mercenary.png"}, 3).SavePng(folder / "figures.png");
  Sheet({"role"}, 2).SavePng(folder / "walks.png");
  Sheet({"ui/block.png"}, 3).SavePng(folder / "blocks.png");
  Sheet({"effect"}, 1).SavePng(folder / "effects.png");
  Sheet({"adventure"}, 1).SavePng(folder / "strip.png");
  Strips().SavePng(folder / "strips_stacked.png");
  Sheet({"battle_background", "camp", "ui/login_bg.png", "ui/logo.png", "ui/logo2.png", "ui/title_logo.png",
         "ui/edge.png"},
        0.5F)
      .SavePng(folder / "backdrops.png");
}

}  // namespace gallery
