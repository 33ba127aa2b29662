#include <array>

#include "engine/render/canvas.h"
#include "engine/render/pictures.h"
#include "engine/scene/clipping.h"
#include "engine/scene/particles.h"
#include "engine/text/text_block.h"
#include "engine/widget/bitmap_text.h"
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/loading_bar.h"
#include "engine/widget/text.h"
#include "engine/widget/veil.h"
#include "engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Drawing : public EngineTest {
 protected:
  // An offscreen engine of its own beside the test's, with an empty running scene.
  struct Another {
    explicit Another(const std::filesystem::path& root, const std::string& name)
        : engine(
              {.resource_root = root, .writable_folder = root / name, .offscreen = true, .use_sound_card = false}),
          scene(Make<Node>(engine)) {
      engine.stage().ReplaceScene(scene);
      engine.Step(0);
    }
    Engine engine;
    std::shared_ptr<Node> scene;
  };

  Image& AddCorners() {
    auto& image = scene->Add<Image>("corners.png");
    image.SetPosition({100, 100});
    image.SetSize({100, 100});
    return image;
  }
};

TEST_F(Drawing, PicturesStandUprightAndFollowTheirNode) {
  const struct {
    const char* name;
    std::function<void(Image&)> change;
    Color top_left;
  } kCases[] = {
      {"plain", [](Image&) {}, kRed},
      {"flipped", [](Image& image) { image.SetFlipX(true); }, kGreen},
      {"negative scale",
       [](Image& image) {
         image.SetScale({1, -1});
       },
       kBlue},
      {"turned clockwise", [](Image& image) { image.SetRotation(90); }, kBlue},
      {"anchored",
       [](Image& image) {
         image.SetAnchor({1, 0});
       },
       kWhite},
      {"fractional rectangle",
       [](Image& image) {
         image.SetTextureRect({1.25F, 0, 0.5F, 1});
       },
       kGreen},
  };
  for (const auto& [name, change, top_left] : kCases) {
    scene->RemoveAllChildren();
    change(AddCorners());
    EXPECT_THAT(PixelAt({75, 125}), LooksLike(top_left)) << name;
  }
}

TEST_F(Drawing, TheLastZSetWinsATieAndNegativeZLiesBehindTheParent) {
  Widget& first = AddBox(*scene, {0, 0, 100, 100}, kRed);
  AddBox(*scene, {0, 0, 100, 100}, kGreen);
  EXPECT_THAT(PixelAt({50, 50}), LooksLike(kGreen));
  first.SetZ(0);
  AddBox(first, {0, 0, 200, 100}, kBlue).SetZ(-1);
  EXPECT_THAT(PixelAt({50, 50}), LooksLike(kRed));
  EXPECT_THAT(PixelAt({150, 50}), LooksLike(kBlue));
}

TEST_F(Drawing, ColourAndOpacityCascadeUntilSwitchedOff) {
  Node& parent = scene->Add<Node>();
  parent.SetColor(kRed);
  parent.SetOpacity(127.5F);
  AddBox(parent, {0, 0, 100, 100});
  EXPECT_THAT(PixelAt({50, 50}), LooksLike(Color::Rgb(0x800000)));
  parent.SetCascadeColor(false);
  EXPECT_THAT(PixelAt({50, 50}), LooksLike(Color::Rgb(0x808080)));
  parent.SetCascadeOpacity(false);
  EXPECT_THAT(PixelAt({50, 50}), LooksLike(kWhite));
}

TEST_F(Drawing, AButtonLooksOffWhileDisabledOrTintedADimGreyAndOnlyThen) {
  Bitmap grey(1, 1);
  grey.pixels = {Color::Rgb(0x606060)};
  grey.SavePng(root.path() / "off.png");
  const struct {
    const char* name;
    bool enabled;
    uint32_t tint;
    bool off;
  } kCases[] = {
      {"ready", true, 0xFFFFFF, false},
      {"disabled", false, 0xFFFFFF, true},
      {"waiting grey", true, 0x7F7F7F, true},
      {"lightest waiting grey", true, 0xA0A0A0, true},
      {"pressed-light grey", true, 0xC8C8C8, false},
      {"a colour, not a grey", true, 0x7F2020, false},
  };
  for (const auto& [name, enabled, tint, off] : kCases) {
    scene->RemoveAllChildren();
    auto& button = scene->Add<Button>();
    button.SetPictures("corners.png", "", "off.png");
    button.SetPosition({100, 100});
    button.SetSize({100, 100});
    button.SetEnabled(enabled);
    button.SetColor(Color::Rgb(tint));
    EXPECT_EQ(button.LooksOff(), off) << name;
    // The top left is red in the button's own picture and grey in its off one; the tint lies over either.
    const Color painted = PixelAt({75, 125});
    EXPECT_EQ(painted.r == painted.g, off) << name;
  }
}

TEST_F(Drawing, NineSlicesKeepTheirCornersAndBarsShowTheirPart) {
  Bitmap frame(3, 3, kRed);
  frame.At(1, 1) = kGreen;
  frame.At(0, 0) = kBlue;
  frame.SavePng(root.path() / "ui/sheet.png");
  root.Write("ui/sheet.plist",
             R"(<atlas texture="sheet.png" scale="10"><frame name="f" rect="0 0 3 3" slices="1"/></atlas>)");
  engine.pictures().AddAtlas("ui/sheet.plist");

  auto& bar = scene->Add<LoadingBar>("f");
  EXPECT_EQ(bar.size(), (Size{30, 30}));
  bar.SetAnchor({0, 0});
  bar.SetSize({400, 100});
  bar.SetPercent(50);
  EXPECT_THAT(PixelAt({5, 95}), LooksLike(kBlue));
  EXPECT_THAT(PixelAt({15, 85}), LooksLike(kGreen));
  EXPECT_THAT(PixelAt({195, 50}), LooksLike(kRed));
  EXPECT_THAT(PixelAt({205, 50}), LooksLike(kBlack));
}

TEST_F(Drawing, ClipsByRectangleAndByStencil) {
  Widget& window = AddBox(*scene, {0, 200, 50, 50}, kClear);
  window.SetClips(true);
  AddBox(window, {0, 0, 100, 100}, kGreen);
  EXPECT_THAT(PixelAt({25, 225}), LooksLike(kGreen));
  EXPECT_THAT(PixelAt({75, 225}), LooksLike(kBlack));

  for (const bool inverted : {false, true}) {
    const auto stencil = Make<Node>(engine);
    const float x = inverted ? 200 : 0;
    AddBox(*stencil, {x, 0, 50, 50});
    AddBox(scene->Add<StencilClip>(stencil, inverted), {x, 0, 100, 100}, kRed);
    EXPECT_THAT(PixelAt({x + 25, 25}), LooksLike(inverted ? kBlack : kRed));
    EXPECT_THAT(PixelAt({x + 75, 25}), LooksLike(inverted ? kRed : kBlack));
  }

  // The last clip is not wiped from the stencil: nothing after it looks there.
  scene->RemoveAllChildren();
  const auto stencil = Make<Node>(engine);
  AddBox(*stencil, {0, 0, 50, 50});
  AddBox(scene->Add<StencilClip>(stencil, false), {0, 0, 100, 100}, kRed);
  EXPECT_EQ(engine.Draw(), 2);
}

TEST_F(Drawing, AWideFrameShowsTheWholeDesignAndOnlyFullFrameNodesReachItsMargins) {
  engine.SetFrameSize({800, 568});
  AddBox(*scene, {-100, 0, 840, 1136}, kRed);
  AddBox(scene->Add<FullFrame>(), {0, 0, 100, 100}, kGreen);
  const Bitmap frame = engine.Capture();
  EXPECT_THAT(frame.At(239, 0), LooksLike(kBlack));
  EXPECT_THAT(frame.At(240, 0), LooksLike(kRed));
  EXPECT_THAT(frame.At(559, 567), LooksLike(kRed));
  EXPECT_THAT(frame.At(560, 567), LooksLike(kBlack));
  EXPECT_THAT(frame.At(10, 560), LooksLike(kGreen));
  EXPECT_THAT(engine.view().ToDesign({240, 568}), IsAt(0, 0));
}

TEST_F(Drawing, RowsOfPicturesAndLabelsShareBatchesWithoutChangingWhatCoversWhat) {
  for (int row = 0; row < 40; ++row) {
    Widget& box = AddBox(*scene, {0, static_cast<float>(row) * 50, 600, 48}, kBlue);
    box.Add<Text>("Row 行 แถว").SetPosition({300, 24});
  }
  EXPECT_EQ(engine.Draw(), 2);

  AddCorners();
  AddBox(*scene, {60, 110, 30, 30}, kGreen);
  EXPECT_THAT(PixelAt({75, 125}), LooksLike(kGreen));
}

// A list's rows in frames whose edges are blended and whose middles are written, with a framed box of
// the same picture inside each: the box lies over none of its row's edges, so it joins the row's own
// batches, and the rows after the first join the first's.
TEST_F(Drawing, RowsInFramesShareBatchesAsRowsOfBoxesDo) {
  Bitmap rim(8, 8, kWhite.WithAlpha(128));
  for (int x = 2; x < 6; ++x) {
    for (int y = 2; y < 6; ++y) rim.At(x, y) = kWhite;
  }
  rim.SavePng(root.path() / "ui/row.png");
  const auto framed = [](Node& parent, Rect place, Color color) -> Image& {
    auto& frame = parent.Add<Image>("ui/row.png");
    frame.SetSlices({2, 2, 2, 2});
    frame.SetAnchor({0, 0});
    frame.SetPosition(place.origin());
    frame.SetSize(place.size());
    frame.SetColor(color);
    return frame;
  };
  const auto rows = [&](int count) {
    scene->RemoveAllChildren();
    for (int row = 0; row < count; ++row) {
      Image& frame = framed(*scene, {0, static_cast<float>(row) * 60, 600, 56}, Color::Rgb(0x806040));
      framed(frame, {20, 8, 40, 40}, Color::Rgb(0x00ff00));
      frame.Add<Text>("Row 行 แถว").SetPosition({300, 28});
    }
    return engine.Draw();
  };
  // Until the picture has been seen, no part of it is known to be opaque.
  rows(1);
  EXPECT_EQ(rows(1), 3);
  EXPECT_EQ(rows(12), 3);
  // The last row's box still lies over its frame, and the edges of each over what lies beneath it.
  EXPECT_THAT(PixelAt({40, 11 * 60 + 28}), LooksLike(Color::Rgb(0x006000)));
  EXPECT_THAT(PixelAt({40, 11 * 60 + 9}), LooksLike(Color::Rgb(0x406020)));
  EXPECT_THAT(PixelAt({200, 11 * 60 + 28}), LooksLike(Color::Rgb(0x806040)));
  EXPECT_THAT(PixelAt({200, 11 * 60 + 1}), LooksLike(Color::Rgb(0x403020)));
}

// One batch of more quads than a call's 16-bit indices reach: all but the last lie under the first,
// so only the last, drawn by the second call, shows where it lies.
class ManyQuads : public Node {
 public:
  using Node::Node;

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new ManyQuads(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color /*color*/) override {
    std::vector<Quad> quads(20'000, Quad{{0, 0, 1, 1}, {0, 0, 10, 10}});
    quads.back().target = {100, 100, 100, 100};
    canvas.DrawQuads(picture_, quads, world, {.color = kWhite});
  }

 private:
  std::shared_ptr<Texture> picture_ = std::make_shared<Texture>(Bitmap(1, 1, kGreen));
};

TEST_F(Drawing, ABatchTooLargeForOneCallIsDrawnWholeInTurn) {
  scene->Add<ManyQuads>();
  EXPECT_EQ(engine.Draw(), 2);
  EXPECT_THAT(PixelAt({150, 150}), LooksLike(kGreen));
  EXPECT_THAT(PixelAt({5, 5}), LooksLike(kGreen));
  EXPECT_THAT(PixelAt({50, 50}), LooksLike(kBlack));
}

TEST_F(Drawing, ANodeDrawsOffscreenInItsOwnSpaceUprightWithItsAlphaAndLeavesTheScreenAlone) {
  AddBox(*scene, {0, 0, 640, 1136}, kBlue);
  // Placed, turned and scaled on the screen; none of that reaches its own picture.
  Widget& node = AddBox(*scene, {300, 300, 40, 20}, kClear);
  node.SetAnchor({0.5F, 0.5F});
  node.SetScale(Vec2(3));
  node.SetRotation(30);
  AddBox(node, {0, 0, 20, 20}, kRed);
  AddBox(node, {20, 0, 20, 10}, kGreen).SetOpacity(128);
  // A clip inside it uses the stencil of its own picture.
  const auto stencil = Make<Node>(engine);
  AddBox(*stencil, {20, 14, 4, 4});
  AddBox(node.Add<StencilClip>(stencil, false), {20, 10, 20, 10}, kWhite);
  const Color before = PixelAt({10, 10});

  const Bitmap picture = engine.DrawNode(node, node.size());
  ASSERT_EQ(picture.width, 40);
  ASSERT_EQ(picture.height, 20);
  const auto at = [&](int x, int y_from_bottom) { return picture.At(x, picture.height - 1 - y_from_bottom); };
  EXPECT_THAT(at(5, 15), LooksLike(kRed)) << "its top rows first, as a file's are";
  EXPECT_EQ(at(5, 15).a, 255);
  EXPECT_THAT(at(30, 5), LooksLike(kGreen)) << "a half-seen colour keeps its own colour";
  EXPECT_NEAR(at(30, 5).a, 128, 2);
  EXPECT_EQ(at(30, 12).a, 0) << "nothing drawn there";
  EXPECT_THAT(at(21, 15), LooksLike(kWhite));
  EXPECT_EQ(at(21, 15).a, 255);
  EXPECT_THAT(PixelAt({10, 10}), LooksLike(before));
}

TEST_F(Drawing, WhatAnOpaqueCoverOfTheWholeFrameHidesIsNotDrawn) {
  Bitmap holed(2, 2, kGreen);
  holed.At(0, 1) = kClear;
  holed.SavePng(root.path() / "holed.png");
  Bitmap(2, 2, kGreen).SavePng(root.path() / "green.png");
  const auto cover_with = [&](const char* picture) -> Image& {
    auto& image = scene->Add<Image>(picture);
    image.SetAnchor({0, 0});
    image.SetSize({640, 1136});
    return image;
  };
  const auto box = [&](Rect rect, Color color) { return [=, this] { AddBox(*scene, rect, color); }; };
  const Rect whole{0, 0, 640, 1136};
  const struct {
    const char* name;
    std::function<void()> cover;
    bool hides;
    Vec2 looked_at = {5, 5};
    Color seen = kBlue;
  } kCases[] = {
      {"opaque fill", box(whole, kGreen), true, {5, 5}, kGreen},
      {"opaque picture", [&] { cover_with("green.png"); }, true, {5, 5}, kGreen},
      {"translucent fill", box(whole, kGreen.WithAlpha(128)), false, {5, 5}, Color::Rgb(0x00807f)},
      {"picture with a hole", [&] { cover_with("holed.png"); }, false},
      {"added", [&] { cover_with("green.png").SetBlend(Blend::kAdd); }, false, {5, 5}, Color::Rgb(0x00ffff)},
      {"short of an edge", box({0, 1, 640, 1135}, kGreen), false, {5, 0.5F}},
      {"turned, its box over the frame",
       [&] {
         Widget& turned = AddBox(*scene, {320, 568, 1000, 1000}, kGreen);
         turned.SetAnchor({0.5F, 0.5F});
         turned.SetRotation(45);
       },
       false},
      {"inside a stencil",
       [&] {
         const auto stencil = Make<Node>(engine);
         AddBox(*stencil, {300, 300, 40, 40});
         AddBox(scene->Add<StencilClip>(stencil, false), whole, kGreen);
       },
       false},
  };
  for (const auto& [name, cover, hides, looked_at, seen] : kCases) {
    scene->RemoveAllChildren();
    // Its lower left quarter is blue.
    auto& beneath = scene->Add<Image>("corners.png");
    beneath.SetAnchor({0, 0});
    beneath.SetSize({20, 20});
    cover();
    // A file's pixels are first seen in the first frame that shows them.
    engine.Draw();
    const int calls = engine.Draw();
    EXPECT_TRUE(hides ? calls == 1 : calls > 1) << name << ": " << calls << " draw calls";
    EXPECT_THAT(PixelAt(looked_at), LooksLike(seen)) << name;
  }

  // Past the design area, a wider frame shows what lies in its margins.
  scene->RemoveAllChildren();
  engine.SetFrameSize({800, 568});
  AddBox(scene->Add<FullFrame>(), {0, 0, 100, 100}, kRed);
  AddBox(*scene, {0, 0, 640, 1136}, kGreen);
  EXPECT_THAT(engine.Capture().At(10, 560), LooksLike(kRed));
}

TEST_F(Drawing, ALargeOpaqueBoxCutsWhatLiesBeneathAndTheFrameLooksTheSame) {
  Bitmap holed(2, 2, kGreen);
  holed.At(1, 0) = kClear;
  holed.SavePng(root.path() / "holed.png");
  // Opaque but for a clear column just right of the part that is shown.
  Bitmap edged(3, 2, kGreen);
  edged.At(2, 0) = edged.At(2, 1) = kClear;
  edged.SavePng(root.path() / "edged.png");
  const auto picture = [&](const char* name, Rect rect) -> Image& {
    auto& image = scene->Add<Image>(name);
    image.SetAnchor({0, 0});
    image.SetPosition(rect.origin());
    image.SetSize(rect.size());
    return image;
  };
  // Quarters of colour over the whole frame, a flipped and a turned picture across the box's edges,
  // and a veil.
  const auto beneath = [&] {
    picture("corners.png", {0, 0, 640, 1136});
    picture("corners.png", {40, 500, 240, 160}).SetFlipX(true);
    Image& turned = picture("corners.png", {400, 300, 200, 200});
    turned.SetAnchor({0.5F, 0.5F});
    turned.SetRotation(30);
    AddBox(*scene, {0, 0, 640, 1136}, kBlack.WithAlpha(120));
  };
  const Rect box{100, 200, 400, 500};
  const auto edged_part = [&](Filter filter) {
    return [=, this](uint8_t alpha) {
      Image& image = picture("edged.png", box);
      image.SetTextureRect({0, 0, 2, 2});
      image.frame().texture->SetFilter(filter);
      image.SetOpacity(alpha);
    };
  };
  const struct {
    const char* name;
    std::function<void(uint8_t alpha)> cover;
  } kCases[] = {
      {"fill", [&](uint8_t alpha) { AddBox(*scene, box, kWhite.WithAlpha(alpha)); }},
      {"picture", [&](uint8_t alpha) { picture("corners.png", box).SetOpacity(alpha); }},
      {"picture with a hole", [&](uint8_t alpha) { picture("holed.png", box).SetOpacity(alpha); }},
      {"part of a picture", edged_part(Filter::kNearest)},
      {"smooth part beside a clear pixel", edged_part(Filter::kLinear)},
  };
  for (const auto& [name, cover] : kCases) {
    // A box a shade short of opaque hides nothing, and looks all but the same.
    const auto frame_with = [&, &cover = cover](uint8_t alpha) {
      scene->RemoveAllChildren();
      beneath();
      cover(alpha);
      AddBox(*scene, {150, 400, 300, 40}, kRed);
      engine.Draw();
      return engine.Capture();
    };
    const Bitmap expected = frame_with(254);
    const Bitmap seen = frame_with(255);
    const auto differs = [](Color a, Color b) {
      return std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
    };
    size_t differing = 0;
    for (size_t pixel = 0; pixel < seen.pixels.size(); ++pixel) {
      differing += differs(seen.pixels[pixel], expected.pixels[pixel]) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << name;
  }

  // What is cut is only what lies under the box, a pixel in from its edges.
  View view;
  Canvas canvas(view);
  const auto opaque = std::make_shared<Texture>(Bitmap(4, 4, kGreen));
  const auto area_after = [&](Rect cover, const Transform& world) {
    canvas.Clear();
    canvas.DrawQuads(opaque, std::array{Quad{{0, 0, 4, 4}, {0, 0, 640, 1136}}}, world, {.color = kWhite});
    canvas.Fill(cover, {}, kRed);
    float area = 0;
    const Canvas::Batch& under = canvas.batches().front();
    for (size_t quad = 0; quad < under.vertices.size(); quad += 4) {
      const Vec2 across = under.vertices[quad + 3].position - under.vertices[quad].position;
      area += std::abs(across.x * across.y);
    }
    return area;
  };
  const float whole = 640 * 1136;
  EXPECT_FLOAT_EQ(area_after({100, 100, 302, 202}, {}), whole - 300 * 200);
  EXPECT_FLOAT_EQ(area_after({100, 100, 302, 202}, Transform::Of({640, 0}, {-1, 1})), whole - 300 * 200);
  EXPECT_FLOAT_EQ(area_after({100, 100, 100, 100}, {}), whole);
}

// A batch whose every pixel covers what lies beneath is written rather than blended, which looks the same; anything
// that lets some of what lies beneath show through stays blended.
TEST_F(Drawing, WhatCoversIsWrittenRatherThanBlended) {
  View view;
  Canvas canvas(view);
  const auto opaque = std::make_shared<Texture>(Bitmap(4, 4, kGreen));
  Bitmap edged(3, 2, kGreen);
  edged.At(2, 0) = kClear;
  const auto edged_texture = std::make_shared<Texture>(edged);
  const Quad whole{{0, 0, 4, 4}, {0, 0, 100, 100}};
  const Quad left_part{{0, 0, 2, 2}, {0, 0, 100, 100}};
  const struct {
    const char* name;
    std::shared_ptr<Texture> texture;
    Quad quad;
    Paint paint;
    uint8_t stencil_writes = 0;
    bool opaque;
  } kCases[] = {
      {"opaque picture", opaque, whole, {.color = kWhite}, 0, true},
      {"tinted", opaque, whole, {.color = kRed}, 0, true},
      {"a shade short of opaque", opaque, whole, {.color = kWhite.WithAlpha(254)}, 0, false},
      {"added", opaque, whole, {.color = kWhite, .blend = Blend::kAdd}, 0, false},
      {"a shader of its own",
       opaque,
       whole,
       {.color = kWhite, .program = std::make_shared<Program>("own")},
       0,
       false},
      {"into the stencil", opaque, whole, {.color = kWhite}, 1, false},
      {"the opaque part of a picture", edged_texture, left_part, {.color = kWhite}, 0, true},
      {"smoothed beside a clear pixel",
       edged_texture,
       left_part,
       {.color = kWhite, .filter = Filter::kLinear},
       0,
       false},
      {"the whole of it", edged_texture, {{0, 0, 3, 2}, {0, 0, 100, 100}}, {.color = kWhite}, 0, false},
  };
  for (const auto& [name, texture, quad, paint, stencil_writes, is_opaque] : kCases) {
    canvas.Clear();
    canvas.state.stencil.write_mask = stencil_writes;
    canvas.DrawQuads(texture, {&quad, 1}, {}, paint);
    ASSERT_EQ(canvas.batches().size(), 1) << name;
    EXPECT_EQ(canvas.batches().front().opaque, is_opaque) << name;
  }

  // A framed panel's opaque middle goes apart from its clear corners, which still show what lies beneath.
  Bitmap frame(3, 3, kBlue);
  frame.At(0, 0) = frame.At(2, 0) = frame.At(0, 2) = frame.At(2, 2) = kClear;
  frame.SavePng(root.path() / "ui/panel.png");
  root.Write("ui/panel.plist",
             R"(<atlas texture="panel.png" scale="10"><frame name="p" rect="0 0 3 3" slices="1"/></atlas>)");
  engine.pictures().AddAtlas("ui/panel.plist");
  AddBox(*scene, {0, 0, 640, 1136}, kRed);
  auto& panel = scene->Add<Image>("p");
  panel.SetAnchor({0, 0});
  panel.SetSize({300, 200});
  EXPECT_THAT(PixelAt({5, 5}), LooksLike(kRed));
  EXPECT_THAT(PixelAt({295, 195}), LooksLike(kRed));
  EXPECT_THAT(PixelAt({150, 5}), LooksLike(kBlue));
  EXPECT_THAT(PixelAt({150, 100}), LooksLike(kBlue));
  canvas.Clear();
  canvas.DrawFrame(panel.frame(), {0, 0, 300, 200}, {}, {.color = kWhite});
  std::vector<std::pair<bool, size_t>> batches;
  for (const Canvas::Batch& batch : canvas.batches()) batches.emplace_back(batch.opaque, batch.vertices.size() / 4);
  EXPECT_THAT(batches, ElementsAre(std::pair{true, 5}, std::pair{false, 4}));
}

// A texture remembers what it found of each rectangle that it was asked about, and must forget it
// when its pixels change, as a glyph atlas's do while labels are drawn.
TEST_F(Drawing, WhatATextureCoversFollowsItsPixelsAsTheyChange) {
  View view;
  Canvas canvas(view);
  const auto texture = std::make_shared<Texture>(Bitmap(4, 4, kGreen));
  const Quad whole{{0, 0, 4, 4}, {0, 0, 100, 100}};
  const auto drawn_opaque = [&] {
    canvas.Clear();
    canvas.DrawQuads(texture, {&whole, 1}, {}, {.color = kWhite});
    return canvas.batches().front().opaque;
  };
  const Rect corner{0, 0, 2, 2};
  const Rect far_corner{2, 2, 2, 2};
  EXPECT_TRUE(drawn_opaque());
  EXPECT_TRUE(texture->Stencils(whole.source));

  texture->Write(0, 0, Bitmap(1, 1, kClear));
  EXPECT_FALSE(drawn_opaque());
  EXPECT_FALSE(texture->Covers(corner));
  EXPECT_TRUE(texture->Covers(far_corner));
  EXPECT_FALSE(texture->Stencils(whole.source));

  // Shaded: a stencil takes it, though it covers nothing; each question keeps its own answer.
  texture->Write(0, 0, Bitmap(1, 1, kGreen.WithAlpha(100)));
  EXPECT_TRUE(texture->Stencils(corner));
  EXPECT_FALSE(texture->Covers(corner));
  EXPECT_TRUE(texture->Stencils(whole.source));
  EXPECT_FALSE(drawn_opaque());

  texture->Write(0, 0, Bitmap(1, 1, kGreen));
  EXPECT_TRUE(texture->Covers(corner));
  EXPECT_TRUE(drawn_opaque());
}

// A veil with a hole in the shape of a framed picture whose corners are clear and whose middle is
// only shaded, as a lesson's is, over a backdrop of two colours that its edges cross.
TEST_F(Drawing, AVeilLooksJustAsAnInvertedStencilOfAFillAndTheHoleNeedsNoStencil) {
  Bitmap rim(8, 8, kWhite.WithAlpha(90));
  rim.At(0, 0) = rim.At(7, 0) = rim.At(0, 7) = rim.At(7, 7) = kClear;
  rim.At(1, 0) = kWhite.WithAlpha(kLeastStencilAlpha - 1);
  for (int x = 2; x < 6; ++x) {
    for (int y = 2; y < 6; ++y) rim.At(x, y) = kWhite.WithAlpha(kLeastStencilAlpha);
  }
  rim.SavePng(root.path() / "ui/rim.png");
  const Color veil = kBlack.WithAlpha(178);
  const struct {
    const char* name;
    std::function<void(Image&)> change;
  } kCases[] = {
      {"sliced",
       [](Image& hole) {
         hole.SetSlices({2, 2, 2, 2});
       }},
      {"stretched whole", [](Image&) {}},
      {"turned", [](Image& hole) { hole.SetRotation(30); }},
      {"past the veil's edge",
       [](Image& hole) {
         hole.SetPosition({600, 400});
       }},
      {"sliced, past the frame's edge",
       [](Image& hole) {
         hole.SetSlices({2, 2, 2, 2});
         hole.SetPosition({40.6F, 402.7F});
       }},
      {"sliced, past the veil's edge inside the frame",
       [](Image& hole) {
         hole.SetSlices({2, 2, 2, 2});
         hole.SetPosition({321.3F, 690.2F});
       }},
      {"hidden", [](Image& hole) { hole.SetVisible(false); }},
  };
  const auto backdrop = [&] {
    scene->RemoveAllChildren();
    AddBox(*scene, {0, 0, 640, 1136}, kBlue);
    AddBox(*scene, {0, 0, 320, 1136}, Color::Rgb(0xc08040));
  };
  const auto hole = [&](const auto& change) {
    auto picture = Make<Image>(engine, "ui/rim.png");
    picture->SetSize({203.5F, 151.25F});
    picture->SetPosition({321.3F, 402.7F});
    change(*picture);
    auto node = Make<Node>(engine);
    node->AddChild(picture);
    return node;
  };
  for (const auto& [name, change] : kCases) {
    backdrop();
    AddBox(scene->Add<StencilClip>(hole(change), true), {0, 0, 640, 700}, veil);
    const Bitmap stenciled = engine.Capture();
    backdrop();
    auto& veiled = scene->Add<Veil>();
    veiled.SetAnchor({0, 0});
    veiled.SetSize({640, 700});
    veiled.SetBackground(veil);
    veiled.SetHole(hole(change));
    const Bitmap drawn = engine.Capture();
    EXPECT_TRUE(drawn.pixels == stenciled.pixels) << name;
    if (std::string_view(name) == "sliced") {
      EXPECT_THAT(PixelAt({321.3F, 402.7F}), LooksLike(kBlue));
      EXPECT_THAT(PixelAt({451.3F, 402.7F}), Not(LooksLike(kBlue)));
    }
  }

  // Sliced, the hole's quads take the stencil's place: only those with a clear pixel are drawn, in the
  // veil's colour, and nothing goes into the stencil.
  View view;
  Canvas canvas(view);
  canvas.Clear();
  Frame frame = Frame::Whole(std::make_shared<Texture>(rim));
  frame.slices = {2, 2, 2, 2};
  canvas.DrawVeil({0, 0, 640, 700}, {}, veil, [&] {
    canvas.DrawFrame(frame, {100, 100, 200, 150}, {}, {.color = kWhite});
  });
  std::vector<size_t> through;
  for (const Canvas::Batch& batch : canvas.batches()) {
    EXPECT_EQ(batch.state.stencil, Canvas::Stencil{});
    if (batch.where_clear) through.push_back(batch.vertices.size() / 4);
  }
  EXPECT_EQ(canvas.batches().size(), 2);
  EXPECT_THAT(through, ElementsAre(4));

  // What of the hole lies past the frame shows nowhere, so it needs no stencil either; past the veil's
  // edge inside the frame, it does.
  const struct {
    Rect hole;
    bool stenciled = false;
  } kPlaces[] = {
      {{-60, 100, 200, 150}, false},
      {{100, -60, 200, 150}, false},
      {{540, 300, 200, 150}, false},
      {{100, 600, 200, 150}, true},
  };
  for (const auto& place : kPlaces) {
    canvas.Clear();
    canvas.DrawVeil({0, 0, 640, 700}, {}, veil,
                    [&] { canvas.DrawFrame(frame, place.hole, {}, {.color = kWhite}); });
    const bool stencils = std::ranges::any_of(
        canvas.batches(), [](const Canvas::Batch& batch) { return batch.state.stencil != Canvas::Stencil{}; });
    EXPECT_EQ(stencils, place.stenciled) << place.hole.x << ", " << place.hole.y;
  }
}

TEST_F(Drawing, StackedVeilsOfOneRectangleDrawOnceAndLookAsIfDrawnInTurn) {
  const Rect whole{0, 0, 640, 1136};
  const Color veils[] = {kBlack.WithAlpha(220), kBlack.WithAlpha(40), Color::Rgb(0x14111b, 176)};
  AddBox(*scene, whole, Color::Rgb(0xc08040));
  for (const Color veil : veils) AddBox(*scene, whole, veil);
  // Each veil in turn, as the driver would blend it.
  float expected[3] = {0xc0, 0x80, 0x40};
  for (const Color veil : veils) {
    const float alpha = static_cast<float>(veil.a) / 255;
    const int channels[3] = {veil.r, veil.g, veil.b};
    for (int i = 0; i < 3; ++i) expected[i] = static_cast<float>(channels[i]) * alpha + expected[i] * (1 - alpha);
  }
  EXPECT_THAT(PixelAt({320, 568}), LooksLike(Color{Color::Channel(expected[0]), Color::Channel(expected[1]),
                                                   Color::Channel(expected[2])}));

  // Only a veil laid right over one of the same rectangle joins it.
  View view;
  Canvas canvas(view);
  const auto quads_after = [&](const std::vector<std::pair<Rect, Color>>& fills) {
    canvas.Clear();
    for (const auto& [rect, color] : fills) canvas.Fill(rect, {}, color);
    size_t quads = 0;
    for (const Canvas::Batch& batch : canvas.batches()) quads += batch.vertices.size() / 4;
    return quads;
  };
  EXPECT_EQ(quads_after({{whole, veils[0]}, {whole, veils[1]}, {whole, veils[2]}}), 1);
  EXPECT_EQ(quads_after({{whole, veils[0]}, {{0, 0, 640, 1000}, veils[1]}}), 2);
  EXPECT_EQ(quads_after({{whole, veils[0]}, {{0, 0, 10, 10}, kRed}, {whole, veils[1]}}), 3);
}

// Fills are drawn with a texture of one white pixel, which the driver need not read; any other pixel
// still shows, multiplied by the colour, and so does a white one once something else is written over it.
TEST_F(Drawing, APictureOfOnePixelShowsThatPixelInItsColour) {
  AddBox(*scene, {0, 0, 640, 1136}, kBlue);
  const struct {
    const char* name = "";
    Color pixel;
    Color color;
    Color seen;
  } kCases[] = {
      {"white in red", kWhite, kRed, kRed},
      {"half-clear white", kWhite.WithAlpha(128), kWhite, Color::Rgb(0x8080FF)},
      {"red in white", kRed, kWhite, kRed},
      {"green in red", kGreen, kRed, kBlack},
  };
  for (const auto& [name, pixel, color, seen] : kCases) {
    auto& image = scene->Add<Image>();
    image.SetFrame(Frame::Whole(std::make_shared<Texture>(Bitmap(1, 1, pixel))));
    image.SetAnchor({0, 0});
    image.SetSize({100, 100});
    image.SetColor(color);
    EXPECT_THAT(PixelAt({50, 50}), LooksLike(seen)) << name;
    image.RemoveFromParent();
  }

  const auto texture = std::make_shared<Texture>(Bitmap(1, 1, kWhite));
  auto& image = scene->Add<Image>();
  image.SetFrame(Frame::Whole(texture));
  image.SetAnchor({0, 0});
  image.SetSize({100, 100});
  EXPECT_THAT(PixelAt({50, 50}), LooksLike(kWhite));
  texture->Write(0, 0, Bitmap(1, 1, kGreen));
  EXPECT_THAT(PixelAt({50, 50}), LooksLike(kGreen));
}

// Layers over the whole frame, bands of their own pictures, a stencil, a box that moves between layers
// and a label whose text changes: the `step`th frame of it.
void BuildLayers(Engine& engine, Node& scene, int step, const std::vector<std::shared_ptr<Texture>>& bands) {
  scene.RemoveAllChildren();
  const auto add_box = [&](Node& parent, Rect rect, Color color) -> Widget& {
    auto& box = parent.Add<Widget>();
    box.SetPosition(rect.origin());
    box.SetSize(rect.size());
    box.SetBackground(color);
    return box;
  };
  // Below it the frame shows its own black.
  add_box(scene, {0, 100, 640, 1036}, kBlue);
  for (size_t band = 0; band < bands.size(); ++band) {
    auto& image = scene.Add<Image>();
    // The left half of each band's texture.
    image.SetFrame({bands[band], {0, 0, 4, 4}});
    image.SetAnchor({0, 0});
    image.SetPosition({0, 100.0F * static_cast<float>(band)});
    image.SetSize({640, 90});
  }
  add_box(scene, {0, 0, 640, 1136}, kGreen.WithAlpha(90));
  add_box(scene, {40.0F + 23.5F * static_cast<float>(step), 70, 60, 60}, kRed.WithAlpha(200));
  add_box(scene, {0, 0, 640, 1136}, kWhite.WithAlpha(60));
  const auto stencil = Make<Node>(engine);
  add_box(*stencil, {300, 500, 200, 200}, kWhite);
  add_box(scene.Add<StencilClip>(stencil, true), {0, 0, 640, 1136}, kRed.WithAlpha(70));
  scene.Add<Text>("Step " + std::to_string(step % 3 == 0 ? 1 : step * 111)).SetPosition({500, 1000});
}

TEST_F(Drawing, AFrameDrawnOverAPictureOfAnEarlierOneLooksAsIfDrawnWhole) {
  std::vector<std::shared_ptr<Texture>> bands;
  for (const Color color : {kRed, kGreen, kBlue.WithAlpha(128), kWhite, kRed.WithAlpha(40), kGreen, kBlue, kWhite})
    bands.push_back(std::make_shared<Texture>(Bitmap(8, 4, color)));
  // Each reference is the first frame of an engine of its own, which is always drawn whole.
  const auto drawn_whole = [&](int step) {
    Another another(root.path(), "fresh");
    Engine& fresh = another.engine;
    BuildLayers(fresh, *another.scene, step, bands);
    const int calls = fresh.Draw();
    return std::pair(fresh.Capture(), calls);
  };

  int drawn_over = 0;
  for (int step = 0; step < 8; ++step) {
    BuildLayers(engine, *scene, step, bands);
    const int calls = engine.Draw();
    const auto [whole, calls_whole] = drawn_whole(step);
    // Capturing draws the frame again, the same as the last.
    const Bitmap shown = engine.Capture();
    EXPECT_TRUE(shown.pixels == whole.pixels) << "step " << step;
    drawn_over += calls != calls_whole ? 1 : 0;
  }
  // The frames after the first are drawn over the picture: only what reaches into the parts that changed.
  EXPECT_EQ(drawn_over, 7);

  // What changes in a picture away from the parts that moved shows at once, and what no quad shows changes
  // nothing, as a glyph added to a page of glyphs does not.
  const Bitmap whole = drawn_whole(7).first;
  const int calls = engine.Draw();
  bands[2]->Write(4, 0, Bitmap(4, 4, kRed));
  EXPECT_EQ(engine.Draw(), calls);
  bands[6]->Write(1, 1, Bitmap(2, 2, kRed));
  const Bitmap shown = engine.Capture();
  EXPECT_TRUE(shown.pixels == drawn_whole(7).first.pixels);
  EXPECT_FALSE(shown.pixels == whole.pixels);
}

// Every colour and alpha over grounds of several colours, among them those where rounding each product
// and rounding their sum part ways.
TEST_F(Drawing, AColourBlendedOverInMemoryIsTheDriversBlendToTheBit) {
  Bitmap top(256, 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      top.At(x, y) = {static_cast<uint8_t>(x), static_cast<uint8_t>(255 - x), static_cast<uint8_t>(x * 7),
                      static_cast<uint8_t>(y)};
    }
  }
  auto& ground = scene->Add<Image>();
  ground.SetAnchor({0, 0});
  auto& over = scene->Add<Image>();
  over.SetFrame(Frame::Whole(std::make_shared<Texture>(top)));
  over.SetAnchor({0, 0});
  for (const int channel : {0, 2, 128, 191, 241, 253, 255}) {
    const Color below{static_cast<uint8_t>(channel), static_cast<uint8_t>(255 - channel),
                      static_cast<uint8_t>(channel * 3), 255};
    ground.SetFrame(Frame::Whole(std::make_shared<Texture>(Bitmap(256, 256, below))));
    const Bitmap shown = engine.Capture();
    const int first_row = shown.height - 256;
    int wrong = 0;
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) wrong += shown.At(x, first_row + y) != Color::BlendedOver(top.At(x, y), below);
    }
    EXPECT_EQ(wrong, 0) << "over " << channel;
  }
}

// Labels of every kind over a ground of many colours, so that whatever of the ground shows through a
// letter's soft edge shows in the picture: with and without outlines, thin and thick, coloured, in the
// three scripts, with Thai marks stacked over their letters and neighbours' outlines crossing.
void AddLabels(Node& scene) {
  Bitmap ground(64, 64);
  uint32_t seed = 12345;
  for (Color& pixel : ground.pixels) {
    seed = seed * 1103515245 + 12345;
    pixel = Color::Rgb(seed >> 8);
  }
  auto& back = scene.Add<Image>();
  back.SetFrame(Frame::Whole(std::make_shared<Texture>(std::move(ground))));
  back.SetAnchor({0, 0});
  back.SetSize({640, 1136});
  struct Label {
    const char* text = "";
    float size = 0;
    Color fill;
    Outline outline;
  };
  const Label labels[] = {
      {"Lv.12 傭兵 น้ำ", 24, kWhite, {kBlack, 2}},
      {"Gold 金幣 ทองคำ ก้ำกึ่ง", 30, Color::Rgb(0xFFE070), {Color::Rgb(0x202020), 1}},
      {"plain ไม่มีเส้น 沒有", 20, Color::Rgb(0x80FF80), {}},
      {"WAVY wavy 波浪", 44, Color::Rgb(0xFF4040), {Color::Rgb(0x4040FF), 3}},
      {"iiiiillll 一二三 ปู่ป้าน้ำ", 16, kWhite, {kBlack, 2}},
  };
  float y = 60;
  for (const Label& label : labels) {
    auto& text = scene.Add<Text>(label.text);
    text.SetFontSize(label.size);
    text.SetTextColor(label.fill);
    text.SetOutline(label.outline);
    text.SetPosition({320, y});
    y += label.size * 2;
  }
  std::string paragraph;
  for (int line = 0; line < 12; ++line) paragraph += "Lv." + std::to_string(line) + " 傭兵 น้ำ ";
  auto& wrapped = scene.Add<Text>(paragraph);
  wrapped.SetOutline({kBlack, 2});
  wrapped.SetWrapWidth(560);
  wrapped.SetPosition({320, y + 160});
  // Half faded: its colours let the ground through, so it stays glyph by glyph.
  auto& faded = scene.Add<Text>("faded 淡 จาง");
  faded.SetOutline({kBlack, 2});
  faded.SetOpacity(0.5F);
  faded.SetPosition({320, y});
}

TEST_F(Drawing, ALabelDrawnAlikeAgainIsOnePictureThatLooksJustAsItsGlyphsDid) {
  AddLabels(*scene);
  // The first frame draws the labels glyph by glyph, and the next from their pictures, on the screen and
  // offscreen with the frame's alpha.
  const Bitmap glyph_by_glyph = engine.Capture();
  const Bitmap from_pictures = engine.Capture();
  EXPECT_TRUE(from_pictures.pixels == glyph_by_glyph.pixels);

  Another other(root.path(), "other");
  AddLabels(*other.scene);
  const Bitmap first = other.engine.DrawNode(*other.scene, {640, 1136});
  const Bitmap again = other.engine.DrawNode(*other.scene, {640, 1136});
  EXPECT_TRUE(again.pixels == first.pixels);
}

TEST_F(Drawing, OnlyALabelDrawnAlikeTwiceRunningBecomesOnePicture) {
  Fonts& fonts = engine.fonts();
  TextBlock block;
  block.SetLayout(fonts.Layout("Lv.12 傭兵 น้ำ", {}));
  Canvas canvas(engine.view());
  const auto quads = [&](Color fill, Color tint = kWhite, float scale = 1) {
    canvas.Clear();
    block.Draw(fonts, canvas, Transform::Of({100.3F, 200}, Vec2(scale)), {0, 0}, fill, {kBlack, 2}, tint);
    size_t count = 0;
    for (const Canvas::Batch& batch : canvas.batches()) count += batch.vertices.size() / 4;
    return count;
  };
  const size_t glyphs = quads(kWhite);
  EXPECT_GT(glyphs, 20U);
  EXPECT_LT(quads(kWhite), glyphs / 2);
  EXPECT_LT(quads(kWhite), glyphs / 2);
  // A colour that changes every frame, as a flashing label's does, and a label that fades or is scaled
  // between pixels, keep their glyphs.
  for (int frame = 0; frame < 4; ++frame) EXPECT_EQ(quads(frame % 2 == 0 ? kRed : kGreen), glyphs);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(quads(kWhite, kWhite.WithAlpha(200)), glyphs);
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(quads(kWhite, kWhite, 1.1F), glyphs);
  EXPECT_EQ(quads(kRed), glyphs);
  EXPECT_LT(quads(kRed), glyphs / 2);

  // So does an outlined paragraph, whose neighbours' outlines cross all along its lines.
  std::string words;
  for (int word = 0; word < 12; ++word) words += "Lv." + std::to_string(word) + " 傭兵 ";
  block.SetLayout(fonts.Layout(words, {.wrap_width = 500}));
  const size_t paragraph = quads(kWhite);
  EXPECT_GT(paragraph, 120U);
  EXPECT_LT(quads(kWhite), paragraph / 2);
}

TEST_F(Drawing, LabelsWhosePicturesWantMoreRoomThanThereIsAreMadeAfreshOnlyNowAndThen) {
  Fonts& fonts = engine.fonts();
  std::vector<TextBlock> blocks(40);
  for (size_t index = 0; index < blocks.size(); ++index)
    blocks[index].SetLayout(fonts.Layout("Many glyphs 傭兵 ทหาร " + std::to_string(index), {.size = 48}));
  Canvas canvas(engine.view());
  int afresh = 0;
  size_t pictures = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const int generation = fonts.label_generation();
    fonts.BeginFrame();
    afresh += fonts.label_generation() != generation ? 1 : 0;
    canvas.Clear();
    for (TextBlock& block : blocks) block.Draw(fonts, canvas, {}, {0, 100}, kWhite, {kBlack, 2}, kWhite);
    pictures = 0;
    for (const Canvas::Batch& batch : canvas.batches()) pictures += batch.tinted ? 0 : batch.vertices.size() / 4;
  }
  // The pages were full and made afresh, every 240 frames at most, and what room they had went on pictures.
  EXPECT_GE(afresh, 1);
  EXPECT_LE(afresh, 3);
  EXPECT_GT(pictures, 0U);
}

TEST_F(Drawing, ShadersAndBlendsApplyAndSurviveALostContext) {
  const auto program = std::make_shared<Program>("swap");
  program->SetSources(R"(uniform mat4 u_projection; attribute vec4 a_position; attribute vec2 a_texcoord;
                         varying vec2 at; void main() { gl_Position = u_projection * a_position; at = a_texcoord; })",
                      R"(precision mediump float; uniform sampler2D u_texture; varying vec2 at;
                         void main() { gl_FragColor = texture2D(u_texture, at).grba; })");
  AddBox(*scene, {0, 0, 200, 200}, kBlue);
  Image& image = AddCorners();
  image.SetProgram(program);
  image.SetBlend(Blend::kAdd);
  EXPECT_THAT(PixelAt({75, 125}), LooksLike(Color::Rgb(0x00FFFF)));

  const Subscription heard = engine.On(EngineEvent::kRendererRecreated, [&] { log.emplace_back("recreated"); });
  engine.RecreateRenderer();
  EXPECT_THAT(PixelAt({75, 125}), LooksLike(Color::Rgb(0x00FFFF)));
  EXPECT_THAT(log, ElementsAre("recreated"));

  program->SetSources("nonsense", "");
  EXPECT_THAT(PixelAt({75, 125}), LooksLike(Color::Rgb(0xFF00FF)));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("shader swap")));
}

TEST_F(Drawing, ParticlesAndBitmapFontsDraw) {
  root.Write("spark.plist", R"(<particles picture="corners.png" rate="64" life="0.5" size="40" duration="1"/>)");
  auto& sparks = scene->Add<Particles>("spark.plist");
  sparks.SetPosition({300, 300});
  Run(0.25);
  EXPECT_THAT(PixelAt({290, 310}), LooksLike(kRed));
  Run(1.5);
  EXPECT_FALSE(sparks.active());
  EXPECT_THAT(PixelAt({290, 310}), LooksLike(kBlack));

  root.Write("digits.fnt", R"(<atlas texture="corners.png" scale="20">
                              <frame name="1" rect="0 0 1 1"/><frame name="2" rect="1 0 1 1"/></atlas>)");
  auto& number = scene->Add<BitmapText>("digits.fnt");
  number.SetAnchor({0, 0});
  number.SetString("2x1");
  EXPECT_EQ(number.size(), (Size{40, 20}));
  EXPECT_THAT(PixelAt({10, 10}), LooksLike(kGreen));
  EXPECT_THAT(PixelAt({30, 10}), LooksLike(kRed));
}

TEST_F(Drawing, BadPicturesAreReportedByName) {
  root.Write("text.png", "not a picture");
  root.Write("cut.png", root.Read("corners.png").substr(0, 40));
  for (const char* name : {"missing.png", "text.png", "cut.png", "../corners.png"}) {
    scene->Add<Image>(name).SetPosition({100, 100});
    engine.Draw();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(name)));
  }
  root.Write("bad.plist", R"(<atlas texture="corners.png"><frame name="f" rect="0 0 x 1"/></atlas>)");
  engine.errors().Guard([&] { engine.pictures().AddAtlas("bad.plist"); });
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("bad.plist")));
}

TEST_F(Drawing, TexturesLoadInTheBackgroundAndArePurgedOnceUnused) {
  bool loaded = false;
  const Subscription loading = engine.pictures().LoadTextureAsync("corners.png", [&] { loaded = true; });
  EXPECT_FALSE(loaded);
  while (!loaded) engine.Step(0);

  const std::weak_ptr<Texture> texture = AddCorners().frame().texture;
  // Once decoded, it is not read again: the broken file would be reported.
  root.Write("corners.png", "not a picture");
  loaded = false;
  const Subscription again = engine.pictures().LoadTextureAsync("corners.png", [&] { loaded = true; });
  while (!loaded) engine.Step(0);
  engine.pictures().PurgeUnused();
  EXPECT_EQ(engine.pictures().LoadTexture("corners.png"), texture.lock());
  scene->RemoveAllChildren();
  engine.Step(0);
  engine.pictures().PurgeUnused();
  EXPECT_FALSE(texture.lock() && engine.pictures().LoadTexture("corners.png") == texture.lock());
}

}  // namespace
}  // namespace engine
