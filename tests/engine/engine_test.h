/*
 * Lets a test drive an engine by hand: place boxes, play touches, advance frames and read back
 * pixels. Errors reported to the engine gather in one list, which the destructor checks once the
 * stage is cleared. The matchers beside the fixture compare colours and points with a little
 * tolerance.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/bitmap.h"
#include "engine/widget/widget.h"
#include "support/folders.h"

namespace engine {

inline constexpr Color kRed = Color::Rgb(0xFF0000);
inline constexpr Color kGreen = Color::Rgb(0x00FF00);
inline constexpr Color kBlue = Color::Rgb(0x0000FF);

inline void PrintTo(Color color, std::ostream* out) {
  *out << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ")";
}

// A channel may be off by 2, which lets rounding pass; alpha is not compared.
MATCHER_P(LooksLike, color, "") {
  return std::abs(arg.r - color.r) <= 2 && std::abs(arg.g - color.g) <= 2 && std::abs(arg.b - color.b) <= 2;
}

MATCHER_P2(IsAt, x, y, "") {
  *result_listener << "which is " << arg.x << ", " << arg.y;
  return std::abs(arg.x - x) < 0.01 && std::abs(arg.y - y) < 0.01;
}

// An offscreen engine with an empty running scene and a resource root of its own. An error that a
// test does not take out of `errors` fails it.
class EngineTest : public testing::Test {
 public:
  ~EngineTest() override {
    // Cleared before the check, so that an error reported while the scene goes down still counts.
    engine.stage().Clear();
    EXPECT_THAT(errors, testing::IsEmpty());
  }

 protected:
  EngineTest() {
    engine.errors().SetHandler(
        [this](const std::string& message, const std::string&) { errors.push_back(message); });
    engine.stage().ReplaceScene(scene);
    // A replaced scene comes in with the next frame; without this step `scene` would not be
    // running yet.
    engine.Step(0);

    // Red and green over blue and white.
    Bitmap corners(2, 2);
    corners.pixels = {kRed, kGreen, kBlue, kWhite};
    corners.SavePng(root.path() / "corners.png");
  }
  std::vector<std::string> TakeErrors() { return std::exchange(errors, {}); }

  static Widget& AddBox(Node& parent, Rect rect, Color color = kWhite) {
    auto& box = parent.Add<Widget>();
    box.SetPosition(rect.origin());
    box.SetSize(rect.size());
    box.SetBackground(color);
    return box;
  }

  Color PixelAt(Vec2 point) {
    const Vec2 pixel = engine.view().ToFrame(point);
    return engine.Capture().At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
  }

  void Run(double seconds) {
    // 1/64 is exact in binary, so frame times add up without drift. A begun frame counts whole:
    // Run(2.1) takes 135 steps.
    for (int frame = 0; frame < seconds * 64; ++frame) engine.Step(1.0 / 64);
  }

  void Drag(Vec2 from, Vec2 to, int frames, bool lift = true) {
    engine.input().BeginTouch(0, from);
    for (int frame = 1; frame <= frames; ++frame) {
      engine.input().MoveTouch(0, from + (to - from) * static_cast<float>(frame) / static_cast<float>(frames));
      engine.Step(1.0 / 64);
    }
    if (lift) engine.input().EndTouch(0, to);
  }

  // Stands before `engine`, whose error handler writes here: members are destroyed in reverse
  // order, so the list outlives the engine.
  std::vector<std::string> errors;
  std::vector<std::string> log;
  support::ScratchFolder root;
  Engine engine{{.resource_root = root.path(),
                 .writable_folder = root.path() / "home",
                 .offscreen = true,
                 .use_sound_card = false}};
  std::shared_ptr<Node> scene = Make<Node>(engine);
};

}  // namespace engine
