/*
 * Builds the text widgets of the screens: plain or bitmap labels, numbers made of one picture per
 * character, a level badge, and an icon with a title. Each widget owns its parts as child nodes
 * and keeps raw pointers to them, so a pointer has to be dropped whenever its child is removed.
 * Sizes are computed by hand from the parts, which is why changes of text are followed by a new
 * fit. An animated change shows the old text until its end, and the icon label delays its own fit
 * to match.
 */
#include "lib/q_label.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "engine/render/pictures.h"
#include "engine/scene/action.h"

namespace game {
namespace {

using namespace engine::action;

constexpr engine::Color kWhite = engine::Color::Rgb(0xffffff);

// Replaces only the first "%s"; a format without one comes back unchanged, so that every character
// would get the same picture.
std::string Fill(const std::string& format, std::string_view character) {
  std::string name = format;
  if (const size_t at = name.find("%s"); at != std::string::npos) name.replace(at, 2, character);
  return name;
}

}  // namespace

// `shown_` is whichever of the text and the bitmap text this label was made with. The setters test
// both pointers because a label has just one of them.
QLabel::QLabel(engine::Engine& engine, engine::TextStyle style)
    : QWidget(engine), text_(&Add<engine::Text>("", std::move(style))), shown_(text_) {
  text_->SetTextColor(kWhite);
  Fit();
}

QLabel::QLabel(engine::Engine& engine, const std::string& bitmap_font_file)
    : QWidget(engine), bitmap_(&Add<engine::BitmapText>(bitmap_font_file)), shown_(bitmap_) {
  Fit();
}

std::shared_ptr<QLabel> QLabel::createWithBMF(engine::Engine& engine, const std::string& text,
                                              const std::string& font_file) {
  auto label = std::make_shared<QLabel>(engine, font_file);
  label->setString(text);
  return label;
}

std::shared_ptr<QLabel> QLabel::create(engine::Engine& engine, const std::string& text, float size) {
  auto label = std::make_shared<QLabel>(engine, engine::TextStyle{.font = SYS_FONT, .size = size});
  label->setString(text);
  return label;
}

// An empty font name selects `SIMHEI_FONT`. An outline or colour that is not given leaves what the
// constructor set, which for the colour is white.
std::shared_ptr<QLabel> QLabel::create(engine::Engine& engine, const std::string& text, const std::string& font,
                                       float size, std::optional<Outline> outline,
                                       std::optional<engine::Color> color, engine::Align alignment) {
  auto label = std::make_shared<QLabel>(
      engine, engine::TextStyle{.font = font.empty() ? SIMHEI_FONT : font, .size = size, .align = alignment});
  if (outline) label->setOutline(*outline);
  if (color) label->setColor(*color);
  label->setString(text);
  label->fontSize = size;
  return label;
}

// The shadow is a separate text, so it needs the same string, and the new text may have another
// size, so the label is fitted again.
void QLabel::setString(const std::string& text) {
  if (bitmap_ != nullptr) bitmap_->SetString(text);
  if (text_ != nullptr) text_->SetString(text);
  if (shadow_ != nullptr) shadow_->SetString(text);
  Fit();
}

void QLabel::setColor(engine::Color color) {
  if (bitmap_ != nullptr) bitmap_->SetColor(color);
  if (text_ != nullptr) text_->SetTextColor(color);
}

void QLabel::setOutline(Outline outline) {
  if (text_ != nullptr) text_->SetOutline({outline.color, outline.size});
}

// The shadow is a second text drawn behind the first. It is made on the first call and reused
// after that, when only its colour, outline and offset change. It copies the width of the outline
// at this moment, so `setOutline` belongs before this call. A bitmap label gets no shadow.
void QLabel::setShadow(engine::Color color, engine::Vec2 offset) {
  if (!shadows_on || text_ == nullptr) return;
  if (shadow_ == nullptr) {
    shadow_ = &Add<engine::Text>(text_->string(), text_->style());
    shadow_->SetZ(-1);
  }
  shadow_->SetTextColor(color);
  shadow_->SetOutline({color, text_->outline().width});
  shadow_offset_ = offset;
  Fit();
}

// The label takes the size of its text alone; the shadow does not widen it. A text of 40 by 20 is
// placed at 20, 10, and with an offset of 2, -2 its shadow goes to 22, 8.
void QLabel::Fit() {
  const engine::Size size = shown_->size();
  SetSize(size);
  shown_->SetPosition({size.width / 2, size.height / 2});
  if (shadow_ != nullptr) shadow_->SetPosition(shown_->position() + shadow_offset_);
}

// Flashes green when `flag` is true and red otherwise, then shows the new value. A value equal to
// the present text starts nothing. Until the sequence ends, `getString` still gives the old text,
// so callers that measure the label have to wait for it.
void QLabel::setGlintString(const std::string& value, bool flag) {
  if (getString() == value) return;
  const engine::Color flash = flag ? engine::Color::Rgb(0x00ff00) : engine::Color::Rgb(0xff0000);
  // The old text stays until the end, 0.75 seconds later.
  shown_->RunAction(Sequence({TintTo(0.05, flash), Blink(0.7, 3), Call([this, value] {
                                setString(value);
                                // The tint was applied to the node and the text has a colour of
                                // its own, so both are set; the label ends white whatever colour
                                // it had before. It is also made visible, so that the result does
                                // not depend on how the blinking ends.
                                shown_->SetColor(kWhite);
                                setColor(kWhite);
                                shown_->SetVisible(true);
                              })}));
}

// The style is either a picture format alone or "atlas|format": "a.plist|n%s.png" registers
// a.plist and then draws the character 7 from n7.png. The atlas has to be added before `setNumber`
// asks for its pictures.
QImageNumber::QImageNumber(engine::Engine& engine, const std::string& style, const Value& value, float gap)
    : QWidget(engine), gap_(gap) {
  const size_t bar = style.find('|');
  frameFormat_ = bar == std::string::npos ? style : style.substr(bar + 1);
  if (bar != std::string::npos) engine.pictures().AddAtlas(style.substr(0, bar));
  setNumber(value);
}

// Rebuilds every digit, so pointers to the old images must not be kept. A string is drawn
// character by character just like a number, and the minus sign of a negative number asks for a
// picture of its own. A value that holds neither kind draws nothing.
void QImageNumber::setNumber(const Value& value) {
  const std::string text = std::holds_alternative<int64_t>(value)       ? std::to_string(std::get<int64_t>(value))
                           : std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                                        : "";
  RemoveAllChildren();
  image_.clear();
  float x = 0;
  // The total starts with one gap and adds another after each digit. Two digits of width 10 with a
  // gap of 2 stand at 0 and 12, and the widget is 26 wide. Its height is that of the last digit.
  float total = gap_;
  for (const char character : text) {
    auto& digit = Add<engine::Image>(Fill(frameFormat_, std::string(1, character)));
    digit.SetAnchor({0, 0});
    digit.SetPosition({x, 0});
    image_.push_back(&digit);
    total += digit.size().width + gap_;
    x += digit.size().width + gap_;
    SetSize({total, digit.size().height});
  }
}

// Reaches only the digits that exist now; the images made by a later `setNumber` do not take part
// in the fade.
void QImageNumber::setFadeTo(double duration, float opacity) {
  for (engine::Image* digit : image_) digit->RunAction(FadeTo(duration, opacity));
}

void QImageNumber::setOpacity(float opacity) {
  for (engine::Image* digit : image_) digit->SetOpacity(opacity);
}

std::shared_ptr<QImageNumber> QImageNumber::Make(engine::Engine& engine, const char* classname,
                                                 const std::string& style, const Value& value, float gap) {
  auto number = std::make_shared<QImageNumber>(engine, style, value, gap);
  number->classname_ = classname;
  return number;
}

namespace {

// Fitted styles keep the scale that their first value gave them.
std::shared_ptr<QImageNumber> FitWidth(std::shared_ptr<QImageNumber> number, float width) {
  // A number 52 wide that is fitted to 26 gets the scale 0.5. One without width is left alone, as
  // it would divide by zero.
  if (number->size().width > 0) number->SetScale(width / number->size().width);
  return number;
}

}  // namespace

std::shared_ptr<QImageNumber> QImageNumber::BigRed(engine::Engine& engine, const Value& value, float gap) {
  return Make(engine, "QImageNumberBigRed", label_pictures::RES_BIG_RED, value, gap);
}
std::shared_ptr<QImageNumber> QImageNumber::BigYellow(engine::Engine& engine, const Value& value, float gap) {
  return Make(engine, "QImageNumberBigYellow", label_pictures::RES_BIG_YELLOW, value, gap);
}
// The bar between the two names makes the constructor register the atlas before it draws the
// digits.
std::shared_ptr<QImageNumber> QImageNumber::HP26(engine::Engine& engine, const Value& value, float gap) {
  return FitWidth(Make(engine, "QImageNumberHP26",
                       std::string(label_pictures::HP_PLIST) + "|" + label_pictures::HP_NUM, value, gap),
                  26);
}
// Fitted to 26, like the smaller one.
std::shared_ptr<QImageNumber> QImageNumber::HP31(engine::Engine& engine, const Value& value, float gap) {
  return FitWidth(Make(engine, "QImageNumberHP31",
                       std::string(label_pictures::HP_BIG_PLIST) + "|" + label_pictures::HP_BIG_NUM, value, gap),
                  26);
}
std::shared_ptr<QImageNumber> QImageNumber::HP46(engine::Engine& engine, const Value& value, float gap) {
  return Make(engine, "QImageNumberHP46", label_pictures::RES_HP46, value, gap);
}
std::shared_ptr<QImageNumber> QImageNumber::MP26(engine::Engine& engine, const Value& value, float gap) {
  auto number = Make(engine, "QImageNumberMP26",
                     std::string(label_pictures::MP_PLIST) + "|" + label_pictures::MP_NUM, value, gap);
  const engine::Size size = number->size();
  // Width and height are scaled apart, so the number fills a square of 26 whatever its
  // proportions: one of 52 by 13 gets 0.5 across and 2 down.
  if (size.width > 0 && size.height > 0) number->SetScale(engine::Vec2{26 / size.width, 26 / size.height});
  return number;
}
std::shared_ptr<QImageNumber> QImageNumber::MP31(engine::Engine& engine, const Value& value, float gap) {
  return FitWidth(Make(engine, "QImageNumberMP31", label_pictures::RES_MP, value, gap), 31);
}
// Draws the same pictures as `MP31`, but at their natural size.
std::shared_ptr<QImageNumber> QImageNumber::MP46(engine::Engine& engine, const Value& value, float gap) {
  return Make(engine, "QImageNumberMP46", label_pictures::RES_MP, value, gap);
}
std::shared_ptr<QImageNumber> QImageNumber::Shenshou(engine::Engine& engine, const Value& value, float gap) {
  return Make(engine, "QImageNumberShenshou", label_pictures::RES_SHENSHOU, value, gap);
}
std::shared_ptr<QImageNumber> QImageNumber::BagCell(engine::Engine& engine, const Value& value, float gap) {
  return Make(engine, "QImageNumberBagCell", label_pictures::RES_BAG_CELL, value, gap);
}

QVipLabel::QVipLabel(engine::Engine& engine, int level)
    : QWidget(engine), arm_(&Add<engine::Image>(label_pictures::RES_VIP_ARM)) {
  const engine::Size badge = arm_->size();
  arm_->SetAnchor({0, 0.5F});
  arm_->SetPosition({0, badge.height / 2});
  // The digit 1 is a placeholder that gives the layout a width; `changeLevel` puts in the real
  // picture at the end.
  left_ = &Add<engine::Image>(Fill(label_pictures::RES_VIP_NEWNUMBER, "1"));
  SetSize({badge.width + left_->size().width, badge.height});
  left_->SetAnchor({1, 0.5F});
  left_->SetPosition({size().width, badge.height / 2});
  changeLevel(level);
}

// Levels 0 to 9 use the left digit alone, and 10 to 19 put a 1 there and the rest at its right.
// Level 7 gives `right` -3, so the second digit is removed; level 12 gives 1 and 2.
void QVipLabel::changeLevel(int level) {
  const int left = level / 10;
  const int right = level - 10;
  left_->SetPicture(Fill(label_pictures::RES_VIP_NEWNUMBER, std::to_string(left == 1 ? 1 : level)));
  if (right < 0) {
    // The pointer is cleared along with the removal, so a later level of two digits makes a new
    // image.
    if (right_ != nullptr) std::exchange(right_, nullptr)->RemoveFromParent();
    return;
  }
  const std::string digit = Fill(label_pictures::RES_VIP_NEWNUMBER, std::to_string(right));
  if (right_ == nullptr) {
    right_ = &Add<engine::Image>(digit);
    const float height = arm_->size().height;
    // The second digit overlaps the first by 3. With a badge 40 wide and digits of 10, the first
    // covers 40 to 50, the widget becomes 57 wide and the second covers 47 to 57. Once it exists,
    // only its picture changes.
    SetSize({arm_->size().width + left_->size().width + right_->size().width - 3, height});
    right_->SetAnchor({1, 0.5F});
    right_->SetPosition({size().width, height / 2});
  } else {
    right_->SetPicture(digit);
  }
}

QIconLabel::QIconLabel(engine::Engine& engine, const std::string& image, const std::string& text,
                       const std::string& font, float size, std::optional<QLabel::Outline> outline,
                       std::optional<engine::Color> color)
    : QWidget(engine), icon_(&Add<engine::Image>(image)) {
  icon_->SetAnchor({0, 0.5F});
  std::shared_ptr<QLabel> label = QLabel::create(engine, text, font, size, outline, color);
  label->setShadow(engine::Color::Rgb(0x000000), {2, -2});
  label->SetAnchor({0, 0.5F});
  title_ = label.get();
  AddChild(label);
  // Both parts are centred on the taller one. With an icon 30 wide and a title 50 wide, the title
  // starts at 32 and the widget is 82 wide.
  const float height = std::max(icon_->size().height, title_->size().height);
  icon_->SetPosition({0, height / 2});
  title_->SetPosition({icon_->size().width + 2, height / 2});
  SetSize({title_->Bounds().right(), height});
}

void QIconLabel::setTitle(const std::string& value, bool animate, bool flag) {
  if (!animate) {
    title_->setString(value);
    return FitWidth();
  }
  if (title_->getString() == value) return;
  title_->setGlintString(value, flag);
  // The wait equals the tint and the blinking of `setGlintString`, 0.05 and 0.7 seconds, because
  // the title keeps its old width until then. The two durations have to change together.
  RunAction(Sequence({Delay(0.75), Call([this] { FitWidth(); })}));
}

void QIconLabel::FitWidth() { SetSize({title_->Bounds().right(), size().height}); }

// The currency labels below share this font and size and differ only in their icon.
std::shared_ptr<QIconLabel> QMoneyLabel(engine::Engine& engine, const std::string& image, const std::string& text) {
  return std::make_shared<QIconLabel>(engine, image, text, SIMHEI_FONT, 20);
}
std::shared_ptr<QIconLabel> QTianbiLabel(engine::Engine& engine, const std::string& text) {
  return QMoneyLabel(engine, label_pictures::RES_TIANBI, text);
}
std::shared_ptr<QIconLabel> QTongbiLabel(engine::Engine& engine, const std::string& text) {
  return QMoneyLabel(engine, label_pictures::RES_TONGBI, text);
}
std::shared_ptr<QIconLabel> QJinghuaLabel(engine::Engine& engine, const std::string& text) {
  return QMoneyLabel(engine, label_pictures::RES_ESSENCE, text);
}
std::shared_ptr<QIconLabel> QSuipianLabel(engine::Engine& engine, const std::string& text) {
  return QMoneyLabel(engine, label_pictures::RES_SEGMENT, text);
}
std::shared_ptr<QIconLabel> QShouhunLabel(engine::Engine& engine, const std::string& text) {
  return QMoneyLabel(engine, label_pictures::RES_SHOUHUN, text);
}

}  // namespace game
