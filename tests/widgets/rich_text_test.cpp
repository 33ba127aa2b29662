/*
 * Checks how a rich text box turns marked-up text into lines of labels and icons, and how an edit
 * box cuts text that is too long. Most tests put a box into the login scene, set its text and read
 * back the lines, each of which holds its items from left to right and its own measures. Breaking
 * is tested over a range of widths, with the engine's fonts measuring the letters again, so the
 * rule is checked and not one layout. Laying out happens within the setText call, so these tests
 * read the lines without running a frame.
 */
#include <algorithm>

#include "engine/base/utf8.h"
#include "engine/engine.h"
#include "engine/text/fonts.h"
#include "fixture/game_test.h"
#include "lib/q_text.h"
#include "scene/scene_manager.h"
#include "util/client_constants.h"

namespace game {
namespace {

using testing::ElementsAre;

class RichText : public fixture::GameTest {
 protected:
  RichText() : player(world.AddPlayer()) { player.AwaitScene("login"); }

  // The scene owns the box, so the reference outlives the local pointer. Boxes made in a loop stay
  // in the scene together, which does not matter to tests that look only at their own box's lines.
  QText& Box(float width, float height = 400) {
    auto box = std::make_shared<QText>(player.engine(), engine::Size{width, height}, engine::Color::Rgb(0xffffff));
    player.scene_manager().RunningScene()->AddChild(box);
    return *box;
  }

  // What each line shows: its labels' texts, and "[picture]" for an icon.
  static std::vector<std::string> Shown(const QText& box) {
    std::vector<std::string> lines;
    for (const QText::Line& line : box.lines()) {
      std::string shown;
      for (const engine::Node* item : line.items) {
        // An item that is no label must be a node whose first child is the image; the reference
        // cast throws on another kind of child.
        const auto* label = dynamic_cast<const QLabel*>(item);
        shown += label != nullptr
                     ? label->getString()
                     : "[" + dynamic_cast<const engine::Image&>(*item->children().front()).picture() + "]";
      }
      lines.push_back(shown);
    }
    return lines;
  }
  // Stops the test with an exception when the line or item does not exist, or when the item is an
  // icon and not a label.
  static const QLabel& Label(const QText& box, size_t line, size_t item) {
    return dynamic_cast<const QLabel&>(*box.lines().at(line).items.at(item));
  }

  rig::Player& player;
};

TEST_F(RichText, TextsBreakIntoLinesAsTheirMarkupSays) {
  // A blank line in the middle is dropped, yet a break at the very end still opens one more line.
  // Escaped brackets are decoded before tags are looked for, so "&lt;cff0000&gt;" colours its text
  // as a plain tag would.
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\n\nb", {"a", "b"}},
      {"x\n<b>12</b>", {"x", "[face/12.png]"}},
      {"x\n", {"x", ""}},
      {"", {""}},
      {"&lt;cff0000&gt;red&lt;/c&gt; and more", {"red and more"}},
      // A stray bracket or a broken tag stays in the text.
      {"3 < 5 and <cff0000>open", {"3 < 5 and <cff0000>open"}},
      {"<x>not a tag</x>", {"<x>not a tag</x>"}},
      {"<cff00>half</q>", {"<cff00>half</q>"}},
  };
  for (const auto& [text, lines] : cases) {
    SCOPED_TRACE(text);
    QText& box = Box(600);
    box.isShow = false;  // faces show all the same
    box.setText(text);
    EXPECT_EQ(Shown(box), lines);
  }
}

TEST_F(RichText, AColourTagColoursItsRunAndAnEightDigitOneSetsTheAlpha) {
  QText& box = Box(600);
  box.setText("<cff0000>red</c><C80ff0000>faint</C><c:>white</c>");
  // The three runs share one line but stay separate labels, which is why each colour can be read
  // by its item index.
  ASSERT_THAT(Shown(box), ElementsAre("redfaintwhite"));
  EXPECT_EQ(Label(box, 0, 0).getColor(), (engine::Color{255, 0, 0, 255}));
  // In eight digits the alpha comes first: 80 is 128, followed by ff0000 for red.
  EXPECT_EQ(Label(box, 0, 1).getColor(), (engine::Color{255, 0, 0, 128}));
  EXPECT_EQ(Label(box, 0, 2).getColor(), (engine::Color{255, 255, 255, 255})) << "a colour that is no number";
  // Set before the text that it is to affect. Read as 0x00ffff, the digits would give green and
  // blue; with red and blue exchanged they give (255, 255, 0).
  box.setIsConvertBlueColor(true);
  box.setText("<cffff>yellow</c>");
  EXPECT_EQ(Label(box, 0, 0).getColor(), (engine::Color{255, 255, 0, 255}));
}

TEST_F(RichText, ALongRunBreaksWhereTheMeasuredCharactersNoLongerFit) {
  QText& box = Box(200);
  // Equal characters have equal widths, so the full lines must all hold the same number of them.
  const std::string run(30, '8');
  box.setText(run);
  std::string joined;
  ASSERT_GT(box.lines().size(), 1U);
  for (const QText::Line& line : box.lines()) {
    ASSERT_EQ(line.items.size(), 1U);
    EXPECT_LE(line.lineWidth, 200);
    joined += dynamic_cast<const QLabel&>(*line.items.front()).getString();
  }
  EXPECT_EQ(joined, run);
  // Every full line holds as many characters as the first.
  const size_t per_line = Label(box, 0, 0).getString().size();
  // The last line is left out, since it holds whatever remains and may be shorter.
  for (size_t line = 0; line + 1 < box.lines().size(); ++line)
    EXPECT_EQ(Label(box, line, 0).getString().size(), per_line);
}

// Every language fills a line letter by letter, each measured 2 more than it draws, inside words and after blanks
// alike: a line ends only where its next letter would not fit. A Thai letter's marks go with it.
TEST_F(RichText, EveryLanguageBreaksWhereTheNextLetterNoLongerFits) {
  const std::string texts[] = {
      "ยินดีต้อนรับสู่กระดาน พูดคุยกันอย่างสุภาพ",
      "ของว่างคนเหมือง ข้าวกล่องคนเหมือง",
      "Holds ores and gems of the shallow mine.",
  };
  bool cut_a_word = false;
  for (const std::string& text : texts) {
    // Fifteen widths for each text move the breaks through different letters, blanks and marks, so
    // a rule that holds at one width by chance does not pass.
    for (int width = 90; width <= 300; width += 15) {
      SCOPED_TRACE(text + " in " + std::to_string(width));
      QText& box = Box(static_cast<float>(width));
      box.setText(text);
      const std::vector<std::string> lines = Shown(box);
      std::string joined;
      for (const std::string& line : lines) joined += line;
      EXPECT_EQ(joined, text) << "nothing is lost, blanks included";
      // Repeats the box's own measure: the letter laid out alone in the box's font and size, plus
      // 2.
      const auto measured = [&](const std::string& letter) {
        return player.engine().fonts().Layout(letter, {.font = box.fontName, .size = box.fontSize}).size.width + 2;
      };
      // Each line is compared with the one after it, so the last, with no next letter to fit, is
      // skipped.
      for (size_t at = 0; at + 1 < lines.size(); ++at) {
        float filled = 0;
        for (const std::string& letter : engine::utf8::Letters(lines[at])) filled += measured(letter);
        EXPECT_LE(filled, static_cast<float>(width)) << lines[at];
        // Together with the check above this fixes the break exactly: the line fits, and the line
        // with one more letter would not.
        EXPECT_GT(filled + measured(engine::utf8::Letters(lines[at + 1]).front()), static_cast<float>(width))
            << lines[at] << " had room for the next letter";
        // These are bytes and not letters, which is enough here: no byte of a multi-byte UTF-8
        // letter equals a blank.
        const char last = lines[at].back();
        const char next = lines[at + 1].front();
        cut_a_word |= last != ' ' && next != ' ';
      }
    }
  }
  EXPECT_TRUE(cut_a_word) << "some line ends inside a word";
  QText& box = Box(120);
  box.setText("擊敗九名對手，贏取王者勳章");
  ASSERT_GT(box.lines().size(), 1U);
  // Five characters of 20 points, each measured 2 more, fill 110 of 120; a sixth would not fit.
  EXPECT_EQ(Shown(box).front(), "擊敗九名對") << "a Chinese line is filled to its last character";
}

TEST_F(RichText, AThaiMarkStaysWithTheLetterThatItSitsOn) {
  const std::string word = "ของว่างคนเหมือง";
  // Wherever the line ends, U+0E31 and U+0E34 to U+0E4E (E0 B8 B1, E0 B8 B4..BA, E0 B9 87..8E) never lead.
  const auto leads_with_mark = [](const std::string& piece) {
    // Thai letters take three bytes in UTF-8 and begin with E0, so a shorter piece or another
    // first byte cannot be a mark.
    if (piece.size() < 3 || piece[0] != '\xE0') return false;
    // Where char is signed, a byte such as B8 would be negative and never equal 0xB8, hence the
    // casts.
    const auto second = static_cast<unsigned char>(piece[1]);
    const auto third = static_cast<unsigned char>(piece[2]);
    // U+0E31 is E0 B8 B1 and meets the first half; U+0E48 is E0 B9 88 and meets the second.
    return (second == 0xB8 && (third == 0xB1 || (third >= 0xB4 && third <= 0xBA))) ||
           (second == 0xB9 && third >= 0x87 && third <= 0x8E);
  };
  // The narrowest boxes hold about a letter a line, so breaks are tried at nearly every place in
  // the word.
  for (int width = 30; width <= 160; width += 5) {
    SCOPED_TRACE(width);
    QText& box = Box(static_cast<float>(width));
    box.setText(word);
    std::string joined;
    for (const QText::Line& line : box.lines()) {
      // A text without tags makes one label a line, so the first item is the whole line.
      const std::string piece = dynamic_cast<const QLabel&>(*line.items.front()).getString();
      EXPECT_FALSE(leads_with_mark(piece)) << piece;
      joined += piece;
    }
    EXPECT_EQ(joined, word);
  }
}

TEST_F(RichText, PackingShrinksTheBoxToItsLinesFromTheTopDown) {
  QText& box = Box(600, 400);
  box.setTextAndPack("first\nsecond line");
  ASSERT_EQ(box.lines().size(), 2U);
  const QText::Line& top = box.lines()[0];
  const QText::Line& bottom = box.lines()[1];
  // Two lines have one gap between them, and none is added above or below.
  EXPECT_FLOAT_EQ(box.size().height, top.lineHeight + box.lineGap + bottom.lineHeight);
  // lineY is a line's upper edge measured from the bottom of the box: the first line touches the
  // top, and the last one less its height comes to 0.
  EXPECT_FLOAT_EQ(top.lineY, box.size().height);
  EXPECT_FLOAT_EQ(bottom.lineY - bottom.lineHeight, 0);
  EXPECT_FLOAT_EQ(box.size().width, std::max(top.lineWidth, bottom.lineWidth));

  box.setTextAndPack("");
  EXPECT_EQ(box.size().width, 0);
  // After clear there are no lines to measure, and packing must still give a size of zero.
  box.clear();
  box.pack();
  EXPECT_EQ(box.size(), (engine::Size{0, 0}));
}

TEST_F(RichText, AnItemTagPutsATappableIconBeforeItsNameOnTheSameLine) {
  QText& box = Box(600);
  std::vector<std::pair<int, int64_t>> tapped;
  box.onItemClicked = [&](int kind, int64_t id) { tapped.emplace_back(kind, id); };
  box.setText("found\n<i3:0:1000001:1000001>Miner's Snack</i>");
  ASSERT_THAT(Shown(box), ElementsAre("found", "[icon/item/1000001.png]Miner's Snack"));
  // The icon is item 0 and the name is item 1; the 3 after the tag's letter selects the name's
  // colour.
  EXPECT_EQ(Label(box, 1, 1).getColor(), engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(3)));
  // The tap goes to the icon, and the callback receives the kind together with the id from the
  // tag.
  player.Tap(box.lines()[1].items[0]->WorldBounds().center());
  EXPECT_THAT(tapped, ElementsAre(std::pair(QText::ITEM_KIND, int64_t{1000001})));

  box.setText("<s99:0:1000001>Miner's Snack</s>");
  EXPECT_EQ(Label(box, 0, 1).getColor(), engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(1)))
      << "a quality of 99 is coloured as tier 1";
}

TEST_F(RichText, AnEditBoxCutsALongTextWhenEditingEnds) {
  std::vector<std::pair<int, int>> told;
  auto field = std::make_shared<QEditBox>(player.engine(), engine::Size{400, QEditBox::STD_HEIGHT}, 24, 20,
                                          [&](int limit, int half) { told.emplace_back(limit, half); });
  // Type finds the field by this name.
  field->SetName("field");
  field->SetPosition({320, 600});
  player.scene_manager().RunningScene()->AddChild(field, 5000);
  player.Type("field", std::string(25, 'k'));
  EXPECT_EQ(field->getText().size(), 25U) << "cut only when editing ends";
  // Closing the keyboard ends the editing, and the cut and the callback both happen within the
  // call: 25 letters become 20, and the callback is told 20 and its half, 10.
  field->CloseKeyboard();
  EXPECT_EQ(field->getText(), std::string(20, 'k'));
  EXPECT_THAT(told, ElementsAre(std::pair(20, 10)));
}

}  // namespace
}  // namespace game
