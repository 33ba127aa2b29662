#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/text/fonts.h"

namespace engine {

struct Outline {
  Color color = kBlack;
  float width = 0;

  bool operator==(const Outline&) const = default;
};

// A laid-out text that draws itself sharply at whatever size it appears.
class TextBlock {
 public:
  const TextLayout& layout() const { return layout_; }
  void SetLayout(TextLayout layout);

  // `top_left` is in the coordinates that `world` maps. The tint multiplies both colours.
  void Draw(Fonts& fonts, Canvas& canvas, const Transform& world, Vec2 top_left, Color fill, Outline outline,
            Color tint);

 private:
  // What the pictures were made for.
  struct Sharpness {
    int generation;
    float pixels_per_point;
    float outline_width;

    bool operator==(const Sharpness&) const = default;
  };

  // How the runs were last drawn.
  struct Look {
    Sharpness sharpness;
    int label_generation;
    std::vector<Color> colors;

    bool operator==(const Look&) const = default;
  };
  struct Composed {
    Look look;
    int draws = 0;
    std::optional<GlyphRun> picture;
    // Whether a picture was asked for: there is none where it would not look the same.
    bool tried = false;
  };

  TextLayout layout_;
  std::optional<Sharpness> sharpness_;
  std::vector<GlyphRun> runs_;
  // The runs' colours in this draw.
  std::vector<Color> colors_;
  std::optional<Composed> composed_;
};

}  // namespace engine
