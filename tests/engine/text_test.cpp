#include "engine/widget/text.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/pictures.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text_field.h"
#include "engine_test.h"

namespace engine {
namespace {

using Texts = EngineTest;
using testing::ElementsAre;

TEST_F(Texts, ThreeScriptsShareOneBaselineAndLineHeight) {
  const TextStyle style{.size = 30};
  const TextLayout mixed = engine.fonts().Layout("Crag 繁體中文 กนม", style);
  std::set<float> baselines;
  std::set<int> faces;
  for (const TextLayout::Glyph& glyph : mixed.glyphs) {
    baselines.insert(glyph.pen.y);
    faces.insert(glyph.face);
  }
  EXPECT_EQ(baselines.size(), 1);
  EXPECT_EQ(faces.size(), 3);
  EXPECT_EQ(mixed.missing_glyphs, 0);
  EXPECT_EQ(engine.fonts().Layout("10", style).glyphs[0].face, mixed.glyphs[0].face);
  EXPECT_EQ(engine.fonts().Layout("🙂", style).missing_glyphs, 0);
  EXPECT_EQ(mixed.size.height, engine.fonts().Layout("Crag", style).size.height);
  EXPECT_EQ(engine.fonts().Layout("\U000F0000", style).missing_glyphs, 1);
}

TEST_F(Texts, LinesBreakWhereEachScriptAllows) {
  const struct {
    std::string first_line;
    std::string rest;
    // Would still fit on the first line, if the script allowed a break after it.
    std::string teaser;
  } kCases[] = {{"over the ", "mountain", "mo"},
                {"傭兵們出發", "了。好", "了"},
                {"ทหารรับจ้าง", "เดินทาง", "เ"},
                // Thai's repeat mark belongs to the word before it, and never starts a line.
                {"เดินทาง ", "ค่อย ๆ", "ค่อย "}};
  for (const auto& [first_line, rest, teaser] : kCases) {
    const float width = engine.fonts().Layout(first_line + teaser, {}).size.width + 1;
    const TextLayout layout = engine.fonts().Layout(first_line + rest, {.wrap_width = width}, true);
    const auto second_line = std::ranges::find_if(layout.carets, [](const auto& caret) { return caret.top.y > 0; });
    ASSERT_EQ(layout.line_count, 2) << first_line;
    EXPECT_EQ(second_line->byte, first_line.size()) << first_line;
  }
}

// A word too long for its line breaks wherever it must, but never inside a span kept whole, which goes down
// to the next line together; spans that lie outside the text are ignored.
TEST_F(Texts, AnUnbrokenSpanMovesToTheNextLineWhole) {
  const std::string name = "มาร์จน้ำเค็ม";
  const std::string count = "x12";
  const std::string text = name + count;
  const float width = engine.fonts().Layout(name + "x1", {.size = 20}).size.width + 1;
  const auto starts = [&](std::vector<std::pair<size_t, size_t>> unbroken) {
    return engine.fonts()
        .Layout(text, {.size = 20, .wrap_width = width, .unbroken = std::move(unbroken)})
        .line_starts;
  };
  EXPECT_THAT(starts({}), ElementsAre(0U, text.size() - 1)) << "without a span the count itself is split";
  EXPECT_THAT(starts({{name.size(), text.size()}}), ElementsAre(0U, name.size()));
  EXPECT_THAT(starts({{name.size(), text.size() + 5}, {40, 30}}), ElementsAre(0U, text.size() - 1));

  Text& label = scene->Add<Text>(text, TextStyle{.size = 20});
  label.SetFit(Fit::kWrap);
  label.SetSize({width, 60});
  label.SetString(text, {{name.size(), text.size()}});
  EXPECT_THAT(label.line_starts(), ElementsAre(0U, name.size()));
  label.SetString(text);
  EXPECT_THAT(label.line_starts(), ElementsAre(0U, text.size() - 1)) << "a plain string drops the span";
}

// A shrinking box takes a smaller font before it cuts a word in two; a wrapping one cuts it.
TEST_F(Texts, AShrinkingBoxShrinksBeforeItCutsAWord) {
  const float width = engine.fonts().Layout("Copperbea", {.size = 20}).size.width + 1;
  Text& label = scene->Add<Text>("Copperbeard", TextStyle{.size = 20});
  label.SetFit(Fit::kWrap);
  label.SetSize({width, 60});
  EXPECT_THAT(label.line_starts(), ElementsAre(0U, 9U));
  label.SetFit(Fit::kShrink);
  EXPECT_THAT(label.line_starts(), ElementsAre(0U));
  EXPECT_LE(label.text_size().width, width);
  label.SetString("Copper beard");
  EXPECT_THAT(label.line_starts(), ElementsAre(0U, 7U)) << "a text that breaks between words keeps its size";
  EXPECT_EQ(label.text_size().height, 2 * std::round(20 * label.style().line_height));
}

// A line of a box may end in half a mark, so that a narrow box of Chinese does not lose the character before its
// comma to the next line; marks within a line keep their whole width, and so do those of a text that never wraps.
TEST_F(Texts, AChineseMarkThatEndsALineOfABoxTakesHalfItsWidth) {
  const auto line_starts = [&](const std::string& text, float width) {
    const TextLayout layout = engine.fonts().Layout(text, {.size = 28, .wrap_width = width}, true);
    std::vector<std::string> lines;
    float top = -1;
    size_t from = 0;
    for (const TextLayout::Caret& caret : layout.carets) {
      if (caret.top.y == top) continue;
      if (top >= 0) lines.push_back(text.substr(from, caret.byte - from));
      top = caret.top.y;
      from = caret.byte;
    }
    lines.push_back(text.substr(from));
    return lines;
  };
  EXPECT_THAT(line_starts("點這裡，替隊員升級", 100), ElementsAre("點這裡，", "替隊員", "升級"));
  EXPECT_THAT(line_starts("挖開了！再點一下收集", 100), ElementsAre("挖開了！", "再點一", "下收集"));
  EXPECT_THAT(line_starts("再升級！", 100), ElementsAre("再升級！"));
  EXPECT_THAT(line_starts("再一級！", 100), ElementsAre("再一級！"));
  EXPECT_THAT(line_starts("最後了！", 100), ElementsAre("最後了！"));
  const auto width = [&](const std::string& text, float wrap) {
    return engine.fonts().Layout(text, {.size = 28, .wrap_width = wrap}).size.width;
  };
  EXPECT_EQ(width("點這，裡替", 200), 5 * 28);
  EXPECT_EQ(width("點這裡，\n替", 200), 3.5 * 28);
  EXPECT_EQ(width("再升級！", 0), 4 * 28);
}

TEST_F(Texts, ABoxShrinksCutsOrReportsWhatDoesNotFit) {
  Text& text = scene->Add<Text>("Twelve stout mercenaries");
  const Size natural = text.size();
  text.SetSize({natural.width * 0.9F, natural.height});
  EXPECT_EQ(text.line_count(), 1);
  EXPECT_FALSE(text.overflows());
  text.SetSize({natural.width / 2, natural.height});
  EXPECT_TRUE(text.overflows());
  text.SetFit(Fit::kEllipsis);
  EXPECT_FALSE(text.overflows());
  EXPECT_LE(text.text_size().width, natural.width / 2 + 0.01F);
}

// A rolling text keeps its size, shows whole lines within its box, climbs a line at a time and starts again.
TEST_F(Texts, ARollingTextShowsWholeLinesOfItsBoxAndClimbsThroughTheRest) {
  Text& text =
      scene->Add<Text>("one two three four five six seven eight nine ten eleven twelve", TextStyle{.size = 20});
  text.SetPosition({320, 500});
  text.SetFit(Fit::kRoll);
  text.SetTextColor(kWhite);
  text.SetSize({120, 56});
  ASSERT_GE(text.line_count(), 4);
  EXPECT_TRUE(text.rolls());
  EXPECT_FALSE(text.overflows()) << "what does not fit rolls in";
  EXPECT_EQ(text.style().size, 20);
  const Rect box = text.WorldBounds();
  EXPECT_EQ(text.ToWorld().Apply(text.TextRect()).Intersection(box), text.ToWorld().Apply(text.TextRect()));

  // Lit pixels by rows of the screen: none outside the box's two whole lines, and other ones as it climbs.
  const auto lit_rows = [&] {
    const Bitmap frame = engine.Capture();
    std::vector<int> rows;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        if (frame.At(x, y).r > 128) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  };
  const auto within = [&](const std::vector<int>& rows) {
    const float line = text.style().size * text.style().line_height;
    const Vec2 top = engine.view().ToFrame({box.x, box.top()});
    const Vec2 bottom = engine.view().ToFrame({box.x, box.top() - 2 * line});
    return std::ranges::all_of(rows, [&](int y) { return y >= top.y - 1 && y <= bottom.y + 1; });
  };
  const std::vector<int> first = lit_rows();
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(within(first));
  Run(Text::kRollFirstRest - 0.1);
  EXPECT_EQ(lit_rows(), first) << "it rests on its first lines";
  Run(Text::kRollStep + 0.2);
  const std::vector<int> climbed = lit_rows();
  EXPECT_TRUE(within(climbed));
  EXPECT_NE(climbed, first);
  Run(60);
  text.SetString(text.string() + " thirteen");
  EXPECT_EQ(lit_rows().front(), first.front()) << "a new text starts from its top";
  text.SetSize({600, 56});
  EXPECT_FALSE(text.rolls()) << "one that fits stands still";
}

// A list whose content goes on below its foot, and a rolling text with lines still to come, each show their mark
// of more at their foot; once the last of it is in sight, the mark goes.
TEST_F(Texts, WhatGoesOnBelowItsBoxShowsAMarkAtTheFootUntilItsEndIsInSight) {
  Bitmap green(4, 4);
  green.pixels.assign(16, kGreen);
  green.SavePng(root.path() / "more.png");
  const Frame mark = engine.pictures().Get("more.png");
  const auto green_at = [&](Vec2 point) {
    const Vec2 pixel = engine.view().ToFrame(point);
    return engine.Capture().At(static_cast<int>(pixel.x), static_cast<int>(pixel.y)) == kGreen;
  };

  auto& list = scene->Add<ScrollView>();
  list.SetAnchor({0, 0});
  list.SetPosition({40, 100});
  list.SetSize({200, 300});
  list.SetInnerSize({200, 900});
  list.SetMoreMark(mark);
  const Vec2 list_foot{140, 100 + 4 + 2};
  EXPECT_TRUE(list.ShowsMoreMark());
  EXPECT_TRUE(green_at(list_foot));
  list.ScrollToEnd();
  EXPECT_FALSE(list.ShowsMoreMark());
  EXPECT_FALSE(green_at(list_foot));
  list.SetInnerSize({200, 300});
  list.ScrollToStart();
  EXPECT_FALSE(list.ShowsMoreMark()) << "all of it in sight";

  Text& text =
      scene->Add<Text>("one two three four five six seven eight nine ten eleven twelve", TextStyle{.size = 20});
  text.SetAnchor({0, 0});
  text.SetPosition({300, 500});
  text.SetFit(Fit::kRoll);
  text.SetSize({120, 56});
  text.SetMoreMark(mark);
  const Vec2 text_foot{300 + 120 - 2, 500 + 2};
  ASSERT_TRUE(text.rolls());
  EXPECT_TRUE(green_at(text_foot));
  Run(Text::kRollFirstRest + (text.line_count() - 2) * (Text::kRollStep + Text::kRollRest));
  EXPECT_FALSE(text.ShowsMoreMark()) << "resting on its last lines";
  EXPECT_FALSE(green_at(text_foot));
  Run(Text::kRollLastRest + 0.1);
  EXPECT_TRUE(text.ShowsMoreMark()) << "back at its top";
}

// The mark of a rolling text stands in a column of its own at the right, so that it never hides a line's end,
// however the lines are aligned.
TEST_F(Texts, ARollingTextsLinesEndLeftOfItsMark) {
  Bitmap wide(40, 16);
  wide.pixels.assign(size_t{40} * 16, kGreen);
  wide.SavePng(root.path() / "wide_more.png");
  for (const Align align : {Align::kStart, Align::kCenter}) {
    Text& text = scene->Add<Text>(
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen",
        TextStyle{.size = 20});
    text.SetAnchor({0, 0});
    text.SetFit(Fit::kRoll);
    text.SetAlign(align, Align::kCenter);
    text.SetSize({200, 56});
    text.SetMoreMark(engine.pictures().Get("wide_more.png"));
    ASSERT_TRUE(text.rolls());
    EXPECT_LE(text.TextRect().right(), 200 - 40 + 0.5F);
  }
}

TEST_F(Texts, MalformedBytesAndMarkupArePlainCharacters) {
  const auto glyphs = [&](std::string_view text) {
    std::vector<uint32_t> indices;
    for (const auto& glyph : engine.fonts().Layout(text, {}).glyphs) indices.push_back(glyph.index);
    return indices;
  };
  EXPECT_EQ(glyphs("a\xFF"), glyphs("a�"));
  EXPECT_EQ(glyphs("<b>&").size(), 4);
}

TEST_F(Texts, GlyphsAreOutlinedAndStaySharpInALargeWindow) {
  engine.SetFrameSize({1280, 2272});
  AddBox(*scene, {0, 0, 640, 1136}, kBlue);
  Text& text = scene->Add<Text>("I", TextStyle{.size = 100});
  text.SetPosition({320, 568});
  text.SetTextColor(kGreen);
  text.SetOutline({kRed, 4});

  const Bitmap frame = engine.Capture();
  std::string row;
  for (int x = 560; x < 720; ++x) {
    const Color pixel = frame.At(x, 1136);
    row += pixel == kBlue ? '.' : pixel == kRed ? 'o' : pixel == kGreen ? '#' : '?';
  }
  EXPECT_THAT(row, testing::MatchesRegex(R"(\.+\??o{7,8}\??#+\??o{7,8}\??\.+)"));
}

TEST_F(Texts, AFieldEditsAtItsCaretWithinItsLimit) {
  auto& field = scene->Add<TextField>();
  field.SetPosition({320, 500});
  field.SetSize({400, 60});
  field.SetMaxLength(6);
  std::vector<EditEvent> events;
  field.OnEdit([&](EditEvent event) { events.push_back(event); });
  Input& input = engine.input();

  input.TypeText("unheard");
  input.Tap({320, 500});
  input.Compose("ㄓㄨㄥ");
  input.PressKey(EditKey::kBackspace);
  EXPECT_EQ(field.string(), "");
  input.TypeText("中\nที่");
  input.PressKey(EditKey::kLeft);
  input.TypeText("abcdef");
  EXPECT_EQ(field.string(), "中abที่");
  input.PressKey(EditKey::kEnd);
  input.PressKey(EditKey::kBackspace);
  input.Tap({121, 500});
  input.PressKey(EditKey::kDelete);
  EXPECT_EQ(field.string(), "abที");

  input.Tap({10, 10});
  using enum EditEvent;
  EXPECT_THAT(events, ElementsAre(kKeyboardOpened, kInserted, kInserted, kDeleted, kDeleted, kKeyboardClosed));
}

// A form that rises while its field has the keyboard, as the leader's naming and the sign-in do: a tap on the
// button as the player sees it, raised, presses it with the whole text, what an input method still composed
// included, and only then does the form drop. A tap where the button will stand once the form has dropped meets
// nothing but closes the field.
TEST_F(Texts, ATapOnAButtonWhileAFieldComposesTakesTheTextAndPressesTheButtonOnce) {
  struct Case {
    const char* name;
    std::string typed;
    std::string composed;
    int max_length;
    std::string pressed_with;
  };
  const Case cases[] = {
      {"composed only", "", "山風", 0, "山風"},
      {"typed, then composing", "ทะเล", "สาบ", 0, "ทะเลสาบ"},
      {"within the length limit", "山", "風雨", 2, "山風"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& form = scene->Add<Node>();
    form.SetSize({640, 1136});
    auto& field = form.Add<TextField>();
    field.SetPosition({320, 330});
    field.SetSize({450, 97});
    field.SetMaxLength(c.max_length);
    field.OnEdit([&](EditEvent event) {
      if (event == EditEvent::kKeyboardOpened) form.SetY(220);
      if (event == EditEvent::kKeyboardClosed) form.SetY(0);
    });
    Widget& button = AddBox(form, {160, 132, 320, 96});
    std::vector<std::string> presses;
    button.OnRelease([&] { presses.push_back(field.string()); });
    Input& input = engine.input();

    input.Tap({320, 330});
    input.TypeText(c.typed);
    input.Compose(c.composed);
    input.Tap({320, 180});
    EXPECT_THAT(presses, testing::IsEmpty()) << "where the button stands once the form drops, nothing stood";
    EXPECT_EQ(input.keyboard_client(), nullptr);
    EXPECT_EQ(form.position().y, 0);
    EXPECT_EQ(field.string(), c.pressed_with);

    field.SetString(c.typed);
    input.Tap({320, 330});
    input.Compose(c.composed);
    input.Tap({320, 400});
    EXPECT_THAT(presses, ElementsAre(c.pressed_with)) << "one tap on the raised button";
    EXPECT_EQ(input.keyboard_client(), nullptr);
    EXPECT_EQ(form.position().y, 0);
    form.RemoveFromParent();
  }
}

// The back key and another field keep what was composed in the field that had it, and the other field starts
// empty.
TEST_F(Texts, WhatIsComposedStaysInItsFieldWhenTheKeyboardCloses) {
  auto& name = scene->Add<TextField>();
  name.SetPosition({320, 700});
  name.SetSize({400, 60});
  auto& code = scene->Add<TextField>();
  code.SetPosition({320, 500});
  code.SetSize({400, 60});
  std::vector<EditEvent> events;
  name.OnEdit([&](EditEvent event) { events.push_back(event); });
  Input& input = engine.input();

  input.Tap({320, 700});
  input.Compose("ㄕㄢ");
  input.Compose("山");
  input.PressBack();
  EXPECT_EQ(name.string(), "山");
  using enum EditEvent;
  EXPECT_THAT(events, ElementsAre(kKeyboardOpened, kInserted, kKeyboardClosed));

  input.Tap({320, 700});
  input.Compose("風");
  input.Tap({320, 500});
  EXPECT_TRUE(code.has_keyboard()) << "the other field took the keyboard";
  input.Compose("雨");
  input.PressBack();
  EXPECT_EQ(name.string(), "山風");
  EXPECT_EQ(code.string(), "雨");
}

TEST_F(Texts, PasswordsOfOneLengthLookTheSame) {
  auto& field = scene->Add<TextField>();
  field.SetSize({400, 60});
  field.SetPosition({320, 500});
  field.SetLook({.password = true});
  field.SetString("abc");
  const Bitmap first = engine.Capture();
  field.SetString("密碼W");
  EXPECT_TRUE(first.pixels == engine.Capture().pixels);
  field.SetString("abcd");
  EXPECT_FALSE(first.pixels == engine.Capture().pixels);
}

}  // namespace
}  // namespace engine
