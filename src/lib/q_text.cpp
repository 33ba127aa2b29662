/*
 * Lays rich text out as lines of labels and pictures in a box, and gives the engine's edit box a
 * length limit. setText() empties the box, splits the text at line breaks and tags, and passes
 * each piece to a method that ends in addItem(), which puts one node at the end of the last line.
 * Lines hang from the top of the box, so a line is laid out when the next one opens, and the last
 * one when setText() ends. mustCreateNewLine carries a line break over to the next thing added.
 * pack() fits the box to its lines and has to come after the text.
 */
#include "lib/q_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/base/utf8.h"
#include "engine/engine.h"
#include "engine/text/fonts.h"
#include "util/client_constants.h"

namespace game {
namespace {

// "<" and a head of kind letters, hex digits and ":", ">", a text without brackets, and a closing letter.
const std::regex& TagPattern() {
  static const std::regex pattern("<[cfibsCFIBS0-9a-fA-F:]+>[^<>]+</[cfibsCFIBS]>");
  return pattern;
}

const std::regex& LineBreak() {
  static const std::regex pattern("\n");
  return pattern;
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, since an empty string is found at every position.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Works byte by byte and keeps the length, so a position found in the lowered copy is also right
// in the original; addColorItem() relies on this. The unsigned char matters because std::tolower
// must not be given the negative values that UTF-8 bytes can have as char.
std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The numbers of a tag's head, "<i3:0:1000001:7>" giving 3, 0, 1000001, 7. Nothing if one is not a number.
std::optional<std::vector<int64_t>> HeadNumbers(const std::string& element, size_t count) {
  const size_t open = element.find('<');
  const size_t close = element.find('>');
  // Refuses "<>", whose head would otherwise get a length below zero, wrapped round to a huge one.
  if (open == std::string::npos || close == std::string::npos || close < open + 2) return std::nullopt;
  std::vector<int64_t> numbers;
  std::string_view head(element.data() + open + 2, close - open - 2);
  while (numbers.size() < count) {
    int64_t number = 0;
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), number);
    // Too few numbers end here as well, because an empty head does not parse, and so does a number
    // too large for 64 bits. Numbers beyond `count` are not read.
    if (error != std::errc()) return std::nullopt;
    numbers.push_back(number);
    head.remove_prefix(end - head.data());
    if (!head.empty() && head.front() == ':') head.remove_prefix(1);
  }
  return numbers;
}

// Between the first ">" and the last "<".
std::string TagText(const std::string& element) {
  const size_t open = element.find('>');
  const size_t close = element.rfind('<');
  if (open == std::string::npos || close == std::string::npos || close <= open) return "";
  return element.substr(open + 1, close - open - 1);
}

// The characters of a text as they are drawn: each with the marks that sit on it, which must never begin a piece
// of their own.
std::vector<std::string> Clusters(std::string_view text) {
  std::vector<std::string> clusters;
  for (const std::string_view character : engine::utf8::Split(text)) {
    if (engine::utf8::IsMark(character) && !clusters.empty()) {
      clusters.back() += character;
    } else {
      clusters.emplace_back(character);
    }
  }
  return clusters;
}

// Tiers 1 to 6; anything else, such as the 99 of some items, has the colours of tier 1.
engine::Color QualityColor(int64_t quality) {
  return engine::Color::Rgb(
      client_constants::TEXT_QUALITY_COLOR(quality >= 1 && quality <= 6 ? static_cast<int>(quality) : 1));
}

// AARRGGBB, or RRGGBB with an alpha of 0 that reads as opaque.
engine::Color ToC4B(uint32_t value) {
  // 0xff8800 has no alpha and becomes opaque 255, 136, 0; 0x80ff8800 keeps its alpha of 128.
  const auto alpha = static_cast<uint8_t>(value >> 24);
  return {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value),
          alpha == 0 ? uint8_t{255} : alpha};
}

}  // namespace

// spaceWidth is measured with fontName and fontSize, and members are initialised in the order of
// their declaration, so those two must stay declared before it.
QText::QText(engine::Engine& engine, engine::Size size, engine::Color color, std::string font, float font_size,
             float line_gap)
    : QWidget(engine, size),
      fontName(std::move(font)),
      fontSize(font_size),
      color(color),
      lineGap(line_gap),
      spaceWidth(Measure(SPACE_CHAR, fontName, fontSize) / 2) {}

float QText::Measure(std::string_view character, const std::string& font, float size) const {
  return engine().fonts().Layout(character, {.font = font, .size = size}).size.width;
}

// A blank at the end of a line takes no room.
float QText::MeasureRun(const std::string& run, const std::string& font, float size) const {
  // "ab  " measures as "ab", and a run of nothing but blanks as 0.
  const size_t end = run.find_last_not_of(' ');
  return end == std::string::npos ? 0 : Measure(std::string_view(run).substr(0, end + 1), font, size);
}

// Appends to `list` and returns it, so a caller can gather several texts in one list by moving it
// in and out. With `keep` the matches themselves are listed in their places.
std::vector<std::string> QText::splitString(const std::string& text, const std::regex& pattern,
                                            std::vector<std::string> list, bool keep) {
  size_t previous = 0;
  bool matched = false;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
       ++match) {
    matched = true;
    const auto at = static_cast<size_t>(match->position());
    if (at > previous) list.push_back(text.substr(previous, at - previous));
    if (keep) list.push_back(match->str());
    previous = at + static_cast<size_t>(match->length());
  }
  // The rest is listed even when it is empty: "a" with a line break after it gives "a", the break
  // and "", and that last empty string is what makes setText() open the new line.
  list.push_back(matched ? text.substr(previous) : text);
  return list;
}

std::vector<std::string> QText::parseString(const std::string& text) {
  // Unescaping comes before the search for tags, so a tag written with &lt; and &gt; works like a
  // plain one.
  const std::string unescaped = ReplaceAll(ReplaceAll(text, "&lt;", "<"), "&gt;", ">");
  std::vector<std::string> elements;
  // Line breaks are split off first, so a tag cannot reach over two lines.
  for (const std::string& piece : splitString(unescaped, LineBreak(), {}, true)) {
    if (piece == "\n") {
      elements.push_back(piece);
    } else {
      elements = splitString(piece, TagPattern(), std::move(elements), true);
    }
  }
  return elements;
}

std::string QText::trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// lines_ and scales_ hold bare pointers to the children, so all three have to be emptied together.
void QText::clear() {
  RemoveAllChildren();
  lines_.clear();
  scales_.clear();
}

void QText::setText(const std::string& text) {
  clear();
  mustCreateNewLine = false;
  for (const std::string& element : parseString(text)) {
    if (element == "\n") {
      // Only noted here; the next element opens the line. Several breaks in a row therefore open
      // one line.
      mustCreateNewLine = true;
      continue;
    }
    // A stray bracket or a broken tag is text like any other.
    if (!std::regex_match(element, TagPattern())) {
      addString(element, color);
    } else {
      const std::string lower = Lower(element);
      // A matched tag has one "<" that a letter can follow, the other being followed by "/", so at
      // most one of these branches runs.
      if (lower.find("<c") != std::string::npos) addColorItem(element);
      if (lower.find("<i") != std::string::npos) addGameItem(element);
      if (lower.find("<f") != std::string::npos) addFateItem(element);
      if (lower.find("<b") != std::string::npos) addEmotionIconItem(element);
      if (lower.find("<s") != std::string::npos) addFortuneSignItem(element);
    }
    mustCreateNewLine = false;
  }
  // createNewLine() lays out the line before the new one, so the last line is still waiting for
  // its height.
  if (!lines_.empty()) LayOut(lines_.back());
}

void QText::setTextAndPack(const std::string& text, std::optional<float> width) {
  // The width has to be set first, because each line takes its room from the box when it is
  // created.
  if (width) SetSize({*width, size().height});
  setText(text);
  pack();
}

void QText::pack() {
  if (lines_.empty()) return SetSize({0, 0});
  float width = 0;
  for (const Line& line : lines_) width = std::max(width, line.lineWidth);
  const Line& last = lines_.back();
  // In a box 100 high, two lines of 30 with a gap of 4 have their tops at 100 and 66 and end at
  // 36, so the height is 64. Every line then moves by 64 - 100 = -36, which puts the tops at 64
  // and 30 and the lower edge at 0. A second call moves nothing.
  const float height = size().height - (last.lineY - last.lineHeight);
  const float lost = height - size().height;
  for (Line& line : lines_) {
    line.lineY += lost;
    LayOut(line);
  }
  SetSize({width, height});
}

QText::Line& QText::getLastLine() {
  if (lines_.empty()) createNewLine();
  return lines_.back();
}

void QText::createNewLine() {
  float top = size().height;
  if (!lines_.empty()) {
    Line& last = lines_.back();
    // The new top needs the height of the finished line: a top of 100, a height of 30 and a gap of
    // 4 give 66.
    LayOut(last);
    top = last.lineY - last.lineHeight - lineGap;
  }
  lines_.push_back(Line{.lineNum = static_cast<int>(lines_.size()) + 1, .lineY = top, .lineWidth = size().width});
}

// Gives the line the height of its tallest item and centres the items on its middle, which needs
// them anchored at half their height. lineWidth begins as the room of the line and is replaced
// here by a width taken from the last item, for pack(). Each item needs its entry in scales_, or
// it would count with a scale of 0.
void QText::LayOut(Line& line) {
  line.lineHeight = 0;
  for (const engine::Node* item : line.items)
    line.lineHeight = std::max(line.lineHeight, item->size().height * scales_[item]);
  for (engine::Node* item : line.items) item->SetY(line.lineY - line.lineHeight / 2);
  if (!line.items.empty()) line.lineWidth = line.items.back()->position().x + line.items.back()->size().width;
}

// The gaps are not counted: two lines of 30 give 60, whatever lineGap is.
float QText::getLinesHeight() const {
  float height = 0;
  for (const Line& line : lines_) height += line.lineHeight;
  return height;
}

void QText::addString(const std::string& text, engine::Color run_color) {
  addString(text, run_color, fontName, fontSize);
}

// Cuts the run into pieces and makes a label of each. The first piece goes on from where the last
// line ends, and each later one gets a line of its own.
void QText::addString(const std::string& text, engine::Color run_color, const std::string& font, float size) {
  if (std::exchange(mustCreateNewLine, false)) createNewLine();
  const Line& line = getLastLine();
  const float width = line.lineWidth;
  float x = line.currX;
  // Starts with one empty piece, so that back() is valid; it stays empty if nothing fits on the
  // rest of the line.
  std::vector<std::string> pieces(1);
  // Chinese may break after any character. The rest of a line is filled character by character.
  const auto by_characters = [&](std::string_view run) {
    for (const std::string& character : Clusters(run)) {
      const float measured = Measure(character, font, size) + 2;
      // With a width of 100, a start at 70 and characters of 18 + 2, the first ends at 90 and the
      // second would end at 110, so it begins a new piece with x at 20. A character wider than the
      // line still gets a piece, so the loop moves on.
      if (x + measured > width) {
        pieces.emplace_back(character);
        x = measured;
      } else {
        pieces.back() += character;
        x += measured;
      }
    }
  };
  if (!engine::utf8::HasWords(text)) {
    by_characters(text);
  } else {
    // Thai and Latin words break only between words, where Pango finds them: a Thai word has no spaces around
    // it. Only a word wider than a whole line is broken by characters. The 2 points spare are the rule's above.
    float start = x;  // Where the last piece begins.
    for (const std::string_view word : engine().fonts().Words(text)) {
      // The piece is measured again as a whole with the word added, without blanks at its end. A
      // blank may thus hang over the edge without pushing its word to the next line.
      const std::string joined = pieces.back() + std::string(word);
      if (start + MeasureRun(joined, font, size) + 2 <= width) {
        pieces.back() = joined;
        continue;
      }
      // An empty piece at the start of a line is used as it is; a new one here would leave an
      // empty line.
      if (!pieces.back().empty() || start > 0) pieces.emplace_back();
      start = 0;
      if (MeasureRun(std::string(word), font, size) + 2 <= width) {
        pieces.back() += word;
      } else {
        // The word begins a line, while x still holds a position from earlier.
        x = 0;
        by_characters(word);
      }
    }
  }
  // A line that breaks after a blank does not keep it at its end.
  for (size_t i = 0; i + 1 < pieces.size(); ++i) {
    // The last piece is not trimmed, because the next run may follow it on the same line and needs
    // the blank between them.
    if (const size_t end = pieces[i].find_last_not_of(' '); end != std::string::npos) pieces[i].resize(end + 1);
  }
  // Each piece after the first was measured from the start of a line of its own.
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto label = QLabel::create(engine(), pieces[i], font, size, std::nullopt, run_color, engine::Align::kStart);
    label->SetAnchor({0, 0.5F});
    addItem(label, 1, i > 0);
  }
}

// A line break takes effect at once here, without mustCreateNewLine. A blank gets the fixed
// spaceWidth, whatever font and size are passed, and gets it before addItem() reads the size.
void QText::addUTFChar(const std::string& character, const std::string& font, float size, engine::Color run_color) {
  if (character == "\n") return createNewLine();
  auto label = QLabel::create(engine(), character, font, size, std::nullopt, run_color, engine::Align::kStart);
  label->SetAnchor({0, 0.5F});
  if (character == " ") label->SetSize({spaceWidth, label->size().height});
  addItem(label, 1);
}

// Places an item at the end of the last line, or on a new line if it does not fit or `new_line`
// asks for one. Without an item it can still open a line. The item's left edge has to be its
// anchor, since currX is where the item begins.
void QText::addItem(std::shared_ptr<engine::Node> item, float scale, bool new_line) {
  Line* line = &getLastLine();
  if (!item) {
    if (new_line) createNewLine();
    return;
  }
  const engine::Size size = item->size();
  if (line->currX + size.width * scale > line->lineWidth || new_line) {
    createNewLine();
    line = &lines_.back();
  }
  // This height is provisional; LayOut() sets it again once the tallest item of the line is known.
  item->SetPosition({line->currX, line->lineY - size.height * scale / 2});
  line->items.push_back(item.get());
  line->currX += size.width * scale;
  scales_[item.get()] = scale;
  // Comes last because the move empties `item`, and the lines above still need its pointer.
  AddChild(std::move(item));
}

void QText::addImage(const std::string& name, int kind, int64_t id) {
  // Returns before it uses up a pending line break, so the text after a hidden icon still begins
  // on the new line.
  if (!isShow) return;
  if (std::exchange(mustCreateNewLine, false)) createNewLine();
  auto icon = std::make_shared<QWidget>(engine());
  auto& picture = icon->Add<engine::Image>(name);
  icon->SetSize(picture.size());
  picture.SetAnchor({0, 0});
  const float scale = isSmallImg ? SCALE_IMG : 1;
  icon->SetScale(scale);
  // The anchor that addItem() and LayOut() count on: left edge, half height.
  icon->SetAnchor({0, 0.5F});
  if (kind != 0) {
    icon->setEnableTouch(true, true);
    // onItemClicked is read at the tap, so a handler set after the text is used too.
    icon->onClicked = [this, kind, id] { engine::Notify(onItemClicked, kind, id); };
  }
  addItem(icon, scale);
}

void QText::addColorItem(const std::string& element) {
  const std::string text = TagText(element);
  if (text.empty()) engine().console().Print("QText:addColorItem parse content error:" + element);
  const size_t open = Lower(element).find("<c");
  const size_t close = element.find('>', open);
  std::string digits =
      open == std::string::npos || close == std::string::npos ? "" : element.substr(open + 2, close - open - 2);
  // "ffff" reads as 0x00ffff, which is cyan; with isConvertBlue it becomes yellow.
  if (isConvertBlue && Lower(digits) == "ffff") digits = "ffff00";
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // The whole head must be one hex number of at most 32 bits. Anything else, such as a head with a
  // ":" in it, is logged and drawn in white.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    engine().console().Print("QText:addColorItem parse color error:" + element);
    value = 0xffffff;
  }
  addString(text, ToC4B(value));
}

// Draws a picture and then the text in its quality's colour. "<i3:0:1000001:7>" gives quality 3,
// the picture icon/item/7.png and, for a tap, the id 1000001; the second number is not used. An
// 's' tag has three numbers, the last again being the picture. If the numbers are wrong, neither
// picture nor text is added.
void QText::AddTaggedItem(const std::string& element, char letter, int kind, bool tappable) {
  const std::optional<std::vector<int64_t>> numbers = HeadNumbers(element, letter == 's' ? 3 : 4);
  if (!numbers) return engine().console().Print("QText: a tag without its numbers: " + element);
  const int64_t quality = (*numbers)[0];
  const int64_t icon = numbers->back();
  const std::string picture = kind == FATE_KIND ? "icon/destiny/weapon" + std::to_string(icon) + ".png"
                                                : "icon/item/" + std::to_string(icon) + ".png";
  addImage(picture, tappable ? kind : 0, tappable ? (*numbers)[2] : 0);
  addString(TagText(element), QualityColor(quality));
}

void QText::addGameItem(const std::string& element) { AddTaggedItem(element, 'i', ITEM_KIND, true); }

void QText::addFateItem(const std::string& element) {
  engine().console().Print("s = " + element);
  AddTaggedItem(element, 'f', FATE_KIND, true);
}

void QText::addFortuneSignItem(const std::string& element) { AddTaggedItem(element, 's', ITEM_KIND, false); }

// Faces show even when icons are off.
void QText::addEmotionIconItem(const std::string& element) {
  const std::string number = TagText(element);
  // addImage() adds nothing while isShow is off, so it is switched on for this one call and then
  // put back.
  const bool shown = std::exchange(isShow, true);
  addImage("face/" + number + ".png");
  isShow = shown;
}

void QText::setFollowParentOpacity(bool on) {
  SetCascadeOpacity(on);
  // Reaches the direct children present at the call; setText() replaces them.
  for (const auto& child : children()) child->SetCascadeOpacity(on);
}

QEditBox::QEditBox(engine::Engine& engine, engine::Size size, float font_size, int max_length,
                   std::function<void(int limit, int half)> on_too_long)
    : EditBox(engine, size, "kit/well.png"), on_too_long_(std::move(on_too_long)) {
  // Sets the whole look, so it must come before setSingleLine(), which reads the look back and
  // changes one field of it.
  SetLook({.style = {.font = SIMHEI_FONT, .size = font_size},
           .text_color = engine::Color::Rgb(0xffffff),
           .placeholder_color = engine::Color::Rgb(0xffffff)});
  setMaxLength(max_length);
  SetReturnKey(KEYBOARD_RETURNTYPE_DONE);
  setSingleLine();
  OnEdit([this](engine::EditEvent event) { OnEvent(event); });
}

void QEditBox::setPassword() {
  engine::TextField::Look look = this->look();
  look.password = true;
  look.multiline = false;
  SetLook(std::move(look));
}

void QEditBox::setSingleLine() {
  engine::TextField::Look look = this->look();
  look.multiline = false;
  SetLook(std::move(look));
}

// The box takes any length while it is edited, and is cut once editing ends.
void QEditBox::setMaxLength(int length) { maxLength = length; }

void QEditBox::setPlaceHolder(std::string text) { SetPlaceholder(std::move(text)); }

void QEditBox::setPlaceholderFontColor(engine::Color color) {
  engine::TextField::Look look = this->look();
  look.placeholder_color = color;
  SetLook(std::move(look));
}

void QEditBox::OnEvent(engine::EditEvent event) {
  engine::Console& console = engine().console();
  console.Print("editor event");
  if (event == engine::EditEvent::kKeyboardOpened) {
    console.Print(fmt::format("editBox {} DidBegin !", fmt::ptr(this)));
    SetPlaceholder("");
  } else if (event == engine::EditEvent::kReturn) {
    console.Print(fmt::format("editBox {} was returned !", fmt::ptr(this)));
  } else if (event == engine::EditEvent::kKeyboardClosed) {
    console.Print(fmt::format("editBox {} DidEnd !", fmt::ptr(this)));
    const std::vector<std::string_view> characters = engine::utf8::Split(string());
    // Counts characters, not bytes, so the cut never splits a UTF-8 sequence.
    if (characters.size() <= static_cast<size_t>(maxLength)) return;
    // The text of a password box is kept out of the console.
    console.Print("edit:getText()............." + (look().password ? std::string() : string()));
    std::string cut;
    for (size_t i = 0; i < static_cast<size_t>(maxLength); ++i) cut += characters[i];
    SetString(cut);
    // Called after the cut, so the handler finds the shortened text in the box. A limit of 5
    // passes 5 and 2, as the half is rounded down.
    engine::Notify(on_too_long_, maxLength, maxLength / 2);
  }
}

}  // namespace game
