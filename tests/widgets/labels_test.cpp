/*
 * Checks the text-like widgets: plain and bitmap-font labels, numbers made of digit images, VIP
 * badges and icon labels. The fixture waits for the login scene, and its helper puts a widget into
 * that scene, where running the world moves its actions on. Expected sizes are computed from the
 * widget's own parts or from the font's frames, so the tests hold the layout rules and not the
 * measures of particular pictures. One test also captures a frame and reads its pixels to see what
 * was drawn.
 */
#include "engine/render/pictures.h"
#include "engine/render/view.h"
#include "fixture/game_test.h"
#include "lib/q_label.h"
#include "scene/scene_manager.h"

namespace game {
namespace {

class Labels : public fixture::GameTest {
 protected:
  Labels() : player(world.AddPlayer()) { player.AwaitScene("login"); }

  // The scene shares ownership of the widget, so the returned reference stays good after the
  // caller's pointer is gone, for as long as the widget remains in the scene.
  template <class T>
  T& Place(std::shared_ptr<T> widget) {
    player.scene_manager().RunningScene()->AddChild(widget, 5000);
    return *widget;
  }

  rig::Player& player;
};

TEST_F(Labels, TheShortFormUsesTheSystemFontAndTheLongOneRemembersItsSize) {
  auto plain = QLabel::create(player.engine(), "hello", 20);
  EXPECT_EQ(plain->text().style().font, SYS_FONT);
  // The short form leaves fontSize unset, so code that reads it must allow for a label without
  // one.
  EXPECT_FALSE(plain->fontSize);
  auto heavy = QLabel::create(player.engine(), "hello", "", 20);
  EXPECT_EQ(heavy->text().style().font, SIMHEI_FONT);
  EXPECT_EQ(heavy->fontSize, 20);
}

TEST_F(Labels, AGlintShowsTheNewTextInWhiteOnlyAtItsEnd) {
  QLabel& label = Place(QLabel::create(player.engine(), "5", "", 24));
  label.setColor(engine::Color::Rgb(0x336699));
  label.setGlintString(5);
  EXPECT_FALSE(label.text().HasAction(engine::Node::kNoTag) && label.getString() != "5");
  label.setGlintString(4);
  // The two runs bracket the change: at 0.5 seconds the blink is still on, and at 0.8 in total it
  // has ended.
  world.Run(0.5);
  EXPECT_EQ(label.getString(), "5") << "the old text stays while it blinks";
  world.Run(0.3);
  EXPECT_EQ(label.getString(), "4");
  // The colour set before the glint is not restored; white replaces it.
  EXPECT_EQ(label.getColor(), engine::Color::Rgb(0xffffff));
  EXPECT_TRUE(label.text().visible());
}

TEST_F(Labels, ABitmapFontLabelSetsTheBakedFacesFramesSideBySideAndGlintsLikeAnyOther) {
  constexpr char kFont[] = "fonts/sans_outlined.fnt";
  const std::shared_ptr<const engine::Atlas> font = player.engine().pictures().LoadAtlas(kFont);
  // Adds up the frame widths byte by byte, so it serves single-byte characters that the font has:
  // Find's result is used without a check.
  const auto width = [&](std::string_view text) {
    float sum = 0;
    for (const char character : text) sum += font->Find(std::string(1, character))->size().width;
    return sum;
  };
  QLabel& label = Place(QLabel::createWithBMF(player.engine(), "12:30 Go!", kFont));
  EXPECT_TRUE(label.is_bitmap_font());
  EXPECT_EQ(label.getString(), "12:30 Go!");
  EXPECT_FLOAT_EQ(label.size().width, width("12:30 Go!"));
  EXPECT_FLOAT_EQ(label.size().height, font->Find("1")->size().height);
  EXPECT_GT(width("W"), width("i")) << "each character as wide as the face sets it";
  EXPECT_EQ(label.anchor(), (engine::Vec2{0.5F, 0.5F}));
  label.setString("7\u4e03");
  EXPECT_FLOAT_EQ(label.size().width, width("7")) << "what the font lacks is left out";

  // The label is anchored at its middle, so the row y = 900 that is sampled below runs through the
  // centre of the digits.
  label.SetPosition({320, 900});
  label.setString("88");
  const engine::Bitmap frame = player.engine().Capture();
  const engine::View& view = player.engine().view();
  int light = 0;
  int dark = 0;
  for (float x = label.left(); x < label.right(); ++x) {
    // Label positions are in scene units while the bitmap is indexed in pixels, so each sample
    // point is converted first.
    const engine::Vec2 pixel = view.ToFrame({x, 900});
    const engine::Color seen = frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    // Each comparison adds 0 or 1, which counts the pixels that are near white here and near black
    // on the next line.
    light += seen.r > 230 && seen.g > 230 && seen.b > 230;
    dark += seen.r < 60 && seen.g < 60 && seen.b < 60;
  }
  EXPECT_GT(light, 4) << "white letters";
  EXPECT_GT(dark, 4) << "in a dark outline";

  label.setGlintString(9);
  world.Run(0.8);
  EXPECT_EQ(label.getString(), "9");
  // Read through shown(), the node that this kind of label displays.
  EXPECT_EQ(label.shown().color(), engine::Color::Rgb(0xffffff));
}

TEST_F(Labels, DigitsStandGapApartAndTheWidthCountsTwoGapsMore) {
  QImageNumber& number = Place(QImageNumber::BigRed(player.engine(), int64_t{123}, 2));
  ASSERT_EQ(number.image().size(), 3U);
  const float w = number.image()[0]->size().width;
  ASSERT_GT(w, 0);
  EXPECT_EQ(number.image()[1]->position().x, w + 2);
  // With digits w wide and a gap of 2, the three stand at 0, w + 2 and 2w + 4. The last ends at 3w
  // + 4, and the size adds two more gaps to reach 3w + 8.
  EXPECT_EQ(number.image()[2]->position().x, 2 * (w + 2));
  EXPECT_EQ(number.size().width, 3 * w + 4 * 2);
  number.setNumber(std::string("-7"));
  EXPECT_EQ(number.image().size(), 2U) << "a minus sign is a character of its own";
  // Taking the digits away leaves the size of the last number, here that of "-7", so an emptied
  // number still occupies its place.
  const engine::Size kept = number.size();
  number.setNumber({});
  EXPECT_TRUE(number.image().empty());
  EXPECT_EQ(number.size(), kept);
  EXPECT_EQ(number.classname(), "QImageNumberBigRed");
  EXPECT_EQ(number.anchor(), (engine::Vec2{0.5F, 0.5F}));
}

TEST_F(Labels, AFittedStyleKeepsTheScaleOfItsFirstValue) {
  auto narrow = QImageNumber::HP31(player.engine(), int64_t{1234});
  EXPECT_FLOAT_EQ(narrow->size().width * narrow->scale().x, 26) << "fitted to 26, like the smaller one";
  // The scale is worked out for the four digits of 1234 and then kept, so the single 9 is drawn at
  // the same height and comes out narrower than 26.
  const engine::Vec2 scale = narrow->scale();
  narrow->setNumber(int64_t{9});
  EXPECT_EQ(narrow->scale(), scale);
  auto square = QImageNumber::MP26(player.engine(), int64_t{42});
  // Width and height both come to 26, so the two axes are scaled separately and the digits may be
  // stretched.
  EXPECT_FLOAT_EQ(square->size().width * square->scale().x, 26);
  EXPECT_FLOAT_EQ(square->size().height * square->scale().y, 26);
}

TEST_F(Labels, AVipBadgeShowsOneDigitBelowTenAndTwoThatOverlapAbove) {
  QVipLabel& seven = Place(std::make_shared<QVipLabel>(player.engine(), 7));
  EXPECT_EQ(seven.leftLevel()->picture(), "vip/num/7.png");
  EXPECT_EQ(seven.rightLevel(), nullptr);

  QVipLabel& fifteen = Place(std::make_shared<QVipLabel>(player.engine(), 15));
  // 15 splits into its tens digit 1 on the left and its units digit 5 on the right; below ten
  // there is no right image, and rightLevel() is null.
  EXPECT_EQ(fifteen.leftLevel()->picture(), "vip/num/1.png");
  ASSERT_NE(fifteen.rightLevel(), nullptr);
  EXPECT_EQ(fifteen.rightLevel()->picture(), "vip/num/5.png");
  // The left digit's right edge lies 3 past the right digit's left edge.
  EXPECT_EQ(fifteen.leftLevel()->Bounds().right() - fifteen.rightLevel()->Bounds().x, 3);
  const float width = fifteen.size().width;
  fifteen.changeLevel(3);
  EXPECT_EQ(fifteen.rightLevel(), nullptr);
  EXPECT_EQ(fifteen.leftLevel()->picture(), "vip/num/3.png");
  // Dropping to one digit removes the right image but keeps the width that was set for two.
  EXPECT_EQ(fifteen.size().width, width);
}

TEST_F(Labels, AnIconLabelIsAsHighAsItsTallerPartWithTheTextCentred) {
  QIconLabel& money = Place(QTongbiLabel(player.engine(), "1,200"));
  const float height = std::max(money.icon().size().height, money.title().size().height);
  EXPECT_EQ(money.size().height, height);
  EXPECT_EQ(money.title().position().y, height / 2);
  // The text starts 2 to the right of the icon, and the label's width ends where the text does.
  EXPECT_EQ(money.title().position().x, money.icon().size().width + 2);
  EXPECT_EQ(money.size().width, money.title().Bounds().right());
  money.setTitle("95,000,000", false);
  EXPECT_EQ(money.size().width, money.title().Bounds().right()) << "the width follows the text";
}

}  // namespace
}  // namespace game
