#include "engine/widget/text.h"

#include <set>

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
