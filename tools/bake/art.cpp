/*
 * Turns the `.pix` drawings under res/art into PNG textures and frame lists, through jobs handed
 * to the oven. AddArt ties a list of files to one of three makers. When a job runs, it reads its
 * files into one Source, and the maker has Draw paint the frames and Place copy them into larger
 * sheets. The result maps output paths to their bytes.
 */
#include <fmt/core.h>

#include <algorithm>

#include "bake/art/painter.h"
#include "bake/stages.h"

namespace bake {
namespace {

using art::Drawing;
using art::Raster;
using art::Source;

// Packs the drawings on shelves, a pixel apart, into `stem`.png and the frame list `stem``suffix`.
Outputs Atlas(const Source& source, const Path& stem, const std::string& suffix) {
  constexpr int kWidth = 640;
  std::vector<Drawing> drawings = source.drawings;
  // Tallest first, so the first drawing on a shelf sets its height; equal heights keep their
  // order.
  std::ranges::stable_sort(drawings, std::greater(), &Drawing::height);
  std::string list = fmt::format("<atlas texture=\"{}.png\" filter=\"nearest\">\n", stem.filename().string());
  std::vector<std::pair<int, int>> places;
  int x = 1;
  int y = 1;
  int bottom = 1;
  for (const Drawing& drawing : drawings) {
    // Widths 300, 300 and 100 would start at x 1, 302 and 603; the third would reach 703, so it
    // opens a new shelf below everything placed so far.
    if (x + drawing.width >= kWidth) x = 1, y = bottom;
    places.emplace_back(x, y);
    list += fmt::format(R"(  <frame name="{}{}" rect="{} {} {} {}" scale="{}")", drawing.name,
                        suffix == ".fnt" ? "" : ".png", x, y, drawing.width, drawing.height, drawing.scale);
    if (!drawing.numbers.empty()) list += fmt::format(R"( slices="{0} {0} {0} {0}")", drawing.numbers[0]);
    list += "/>\n";
    x += drawing.width + 1;
    bottom = std::max(bottom, y + drawing.height + 1);
  }
  Raster texture(kWidth, bottom);
  // `places` follows the sorted order, so it goes with `drawings` and not with source.drawings.
  for (size_t i = 0; i < drawings.size(); ++i)
    texture.Place(Draw(source, drawings[i]), places[i].first, places[i].second);
  return {{stem.string() + ".png", texture.Png()}, {stem.string() + suffix, list + "</atlas>\n"}};
}

// A walking sheet for each figure, and their portraits in one atlas.
Outputs Figures(Source source) {
  constexpr const char* kViews[] = {"front", "side", "side", "back"};
  constexpr int kLeftRow = 1;
  Outputs outputs;
  for (Drawing& figure : source.drawings) {
    Raster sheet(3 * figure.width, 4 * figure.height);
    for (int row = 0; row < 4; ++row) {
      for (int step = 0; step < 3; ++step) {
        // The steps fall at times 0, 0.5 and 1.
        sheet.Place(Draw(source, figure, {kViews[row], step / 2.0}), step * figure.width, row * figure.height,
                    row == kLeftRow);
      }
    }
    outputs["res/role/" + figure.name + ".png"] = sheet.Png();
    // Renamed only after the sheet is drawn: the name is in the sheet's path, and it also seeds
    // the chance in Draw, so a portrait scatters differently from its sheet.
    figure.name = "mercenary/" + figure.name;
  }
  outputs.merge(Atlas(source, "res/ui/mercenary", ".plist"));
  return outputs;
}

// A file has no scale of its own, so its pixels are enlarged instead.
Outputs Files(const Source& source) {
  Outputs outputs;
  for (const Drawing& drawing : source.drawings) {
    // Columns, rows and frames. A list shorter than three throws at grid.at(2), before grid[1] is
    // used.
    const std::vector<int> grid = drawing.numbers.empty() ? std::vector{1, 1, 1} : drawing.numbers;
    const int columns = grid.at(0);
    const int frames = grid.at(2);
    Raster sheet(columns * drawing.width, grid[1] * drawing.height);
    for (int i = 0; i < std::min(frames, columns * grid[1]); ++i) {
      // The middles of equal spans: four frames give 0.125, 0.375, 0.625 and 0.875, a single one
      // 0.5.
      sheet.Place(Draw(source, drawing, {.time = (i + 0.5) / frames}), i % columns * drawing.width,
                  i / columns * drawing.height);
    }
    outputs["res/" + drawing.name + ".png"] = sheet.Png(drawing.scale);
  }
  return outputs;
}

}  // namespace

void AddArt(Oven& oven) {
  const auto add = [&](const Path& name, std::vector<Path> files,
                       const std::function<Outputs(const Source&)>& make) {
    const std::vector<Path> parts = oven.Sources("res/art/parts", ".pix");
    files.insert(files.begin(), parts.begin(), parts.end());
    std::vector<Path> inputs = files;
    // The painter's own sources are inputs but not drawings, so they stay out of `files`, which
    // Read goes through.
    inputs.insert(inputs.end(), {"tools/bake/art", "tools/bake/art.cpp"});
    // Copies, since `files` and `make` end with this call.
    oven.Add("art/" + name.string(), inputs, [files, make] {
      Source source;
      for (const Path& file : files) source.Read(file);
      return make(source);
    });
  };
  add("figures", oven.Sources("res/art/figures", ".pix"), Figures);
  for (const Path& file : oven.Sources("res/art/files", ".pix")) add("files" / file.stem(), {file}, Files);
  for (const Path& file : oven.Sources("res/art/fonts", ".pix")) {
    const Path name = "fonts" / file.stem();
    add(name, {file}, [=](const Source& source) { return Atlas(source, "res" / name, ".fnt"); });
  }
  for (const Path name : {"ui", "block", "carnival", "login"}) {
    add("atlas" / name, oven.Sources("res/art/atlas" / name, ".pix"),
        [=](const Source& source) { return Atlas(source, "res/ui" / name, ".plist"); });
  }
}

}  // namespace bake
