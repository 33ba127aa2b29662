#pragma once

// The in-house widget library's labels (see q_widget.h for the whole library and why it exists): a
// text label, a number drawn in digit pictures in ten styles, the VIP badge, and an icon beside a
// text with the currency labels made from it. No screen makes one; the rich-text box of q_text.h lays
// its runs out in these labels, and the gallery's widgets page and tests/widgets show and hold them.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/widget/bitmap_text.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "lib/q_widget.h"
#include "util/common.h"

namespace game {

// The pictures that the library's labels draw with.
namespace label_pictures {
inline constexpr const char* RES_BIG_RED = "num/red/%s.png";
inline constexpr const char* RES_BIG_YELLOW = "num/yellow/%s.png";
inline constexpr const char* RES_HP46 = "num/green/%s.png";
inline constexpr const char* RES_MP = "num/blue/%s.png";
inline constexpr const char* RES_SHENSHOU = "num/yellow/%s.png";
inline constexpr const char* RES_BAG_CELL = "num/bag/%s.png";
inline constexpr const char* RES_VIP_ARM = "vip/badge.png";
inline constexpr const char* RES_VIP_NEWNUMBER = "vip/num/%s.png";
inline constexpr const char* RES_TIANBI = "icon/resource/blood_diamond.png";
inline constexpr const char* RES_TONGBI = "icon/resource/gold_coin.png";
inline constexpr const char* RES_ESSENCE = "icon/resource/soul_chip.png";
inline constexpr const char* RES_SEGMENT = "icon/resource/king_medal.png";
inline constexpr const char* RES_SHOUHUN = "icon/resource/soul_chip.png";

inline constexpr const char* HP_PLIST = "ui/ui.plist";
inline constexpr const char* HP_NUM = "num/green/%s.png";
inline constexpr const char* HP_BIG_PLIST = "ui/ui.plist";
inline constexpr const char* HP_BIG_NUM = "num/green/%s.png";
inline constexpr const char* MP_PLIST = "ui/ui.plist";
inline constexpr const char* MP_NUM = "num/blue/%s.png";
}  // namespace label_pictures

inline constexpr const char* SYS_FONT = sysfont;

// A text label, centred on its position. Its size is the text's; a shadow, when it has one, lies
// behind it at an offset.
class QLabel : public QWidget {
 public:
  struct Outline {
    engine::Color color;
    float size = 0;
  };

  // The short form: the system font at `size`, and no `fontSize`.
  static std::shared_ptr<QLabel> create(engine::Engine& engine, const std::string& text, float size);
  // An empty font is the heavy face of the library.
  static std::shared_ptr<QLabel> create(engine::Engine& engine, const std::string& text, const std::string& font,
                                        float size, std::optional<Outline> outline = {},
                                        std::optional<engine::Color> color = {},
                                        engine::Align alignment = engine::Align::kCenter);

  // A label in a bitmap font, which draws its outline in its own pictures: it takes no other outline
  // and no shadow. Its colour tints the pictures.
  static std::shared_ptr<QLabel> createWithBMF(engine::Engine& engine, const std::string& text,
                                               const std::string& font_file);

  QLabel(engine::Engine& engine, engine::TextStyle style);
  QLabel(engine::Engine& engine, const std::string& bitmap_font_file);

  const std::string& getString() const { return text_ != nullptr ? text_->string() : bitmap_->string(); }
  void setString(const std::string& text);
  void setColor(engine::Color color);
  engine::Color getColor() const { return text_ != nullptr ? text_->text_color() : bitmap_->color(); }
  void setOutline(Outline outline);

  // No shadow on Android, where the label drew none.
  void setShadow(engine::Color color, engine::Vec2 offset = {1, -1});
  void setBlackShadow() { setShadow(engine::Color::Rgb(0x000000)); }
  void setBlueShadow() { setShadow(engine::Color{5, 34, 96, 255}, {1, -1}); }

  // Flashes red (green with `flag`), blinks, and then shows the new text in white.
  void setGlintString(const std::string& value, bool flag = false);
  void setGlintString(int64_t value, bool flag = false) { setGlintString(std::to_string(value), flag); }

  // What shows the text: a label drawn by the text engine, or one in a bitmap font.
  engine::Node& shown() { return *shown_; }
  engine::Text& text() { return *text_; }
  bool is_bitmap_font() const { return bitmap_ != nullptr; }
  // The size given at creation, but for the short form.
  std::optional<float> fontSize;
  // Whether this platform draws shadows.
  bool shadows_on = true;

 private:
  void Fit();

  engine::Text* text_ = nullptr;
  engine::BitmapText* bitmap_ = nullptr;
  engine::Node* shown_;
  engine::Text* shadow_ = nullptr;
  engine::Vec2 shadow_offset_{};
};

// A number drawn as a row of digit pictures, left to right from x 0, `gap` apart. Like every widget it
// is anchored at its centre.
class QImageNumber : public QWidget {
 public:
  using Value = std::variant<std::monostate, int64_t, std::string>;

  // A style is a frame-name format with one "%s" for the character, or a sheet and a format joined by "|".
  QImageNumber(engine::Engine& engine, const std::string& style, const Value& value, float gap = 0);

  void setNumber(const Value& value);
  void setFadeTo(double duration, float opacity);
  void setOpacity(float opacity);
  const std::vector<engine::Image*>& image() const { return image_; }
  const std::string& classname() const { return classname_; }

  // The ten styles, each fitted as it should be at creation.
  static std::shared_ptr<QImageNumber> BigRed(engine::Engine& engine, const Value& value, float gap = 0);
  static std::shared_ptr<QImageNumber> BigYellow(engine::Engine& engine, const Value& value, float gap = 0);
  static std::shared_ptr<QImageNumber> HP26(engine::Engine& engine, const Value& value, float gap = 0);
  static std::shared_ptr<QImageNumber> HP31(engine::Engine& engine, const Value& value, float gap = 0);
  static std::shared_ptr<QImageNumber> HP46(engine::Engine& engine, const Value& value, float gap = 0);
  static std::shared_ptr<QImageNumber> MP26(engine::Engine& engine, const Value& value, float gap = 0);
  static std::shared_ptr<QImageNumber> MP31(engine::Engine& engine, const Value& value, float gap = 0);
  static std::shared_ptr<QImageNumber> MP46(engine::Engine& engine, const Value& value, float gap = 0);
  static std::shared_ptr<QImageNumber> Shenshou(engine::Engine& engine, const Value& value, float gap = 0);
  static std::shared_ptr<QImageNumber> BagCell(engine::Engine& engine, const Value& value, float gap = 0);

 private:
  static std::shared_ptr<QImageNumber> Make(engine::Engine& engine, const char* classname, const std::string& style,
                                            const Value& value, float gap);

  std::string classname_ = "QImageNumber";
  std::string frameFormat_;
  float gap_;
  std::vector<engine::Image*> image_;
};

// A VIP badge with its level, 0 to 19: one digit, or a 1 and a second digit that overlap by 3 points.
class QVipLabel : public QWidget {
 public:
  QVipLabel(engine::Engine& engine, int level);

  void changeLevel(int level);
  engine::Image* leftLevel() const { return left_; }
  engine::Image* rightLevel() const { return right_; }

 private:
  engine::Image* arm_;
  engine::Image* left_;
  engine::Image* right_ = nullptr;
};

// An icon and a text in a row, both centred on the row's middle, the text 2 points after the icon.
class QIconLabel : public QWidget {
 public:
  QIconLabel(engine::Engine& engine, const std::string& image, const std::string& text, const std::string& font,
             float size, std::optional<QLabel::Outline> outline = {}, std::optional<engine::Color> color = {});

  // Animated by default, as `setGlintString` does; the width follows the text.
  void setTitle(const std::string& value, bool animate = true, bool flag = false);
  void setTitle(int64_t value, bool animate = true, bool flag = false) {
    setTitle(std::to_string(value), animate, flag);
  }
  void setColor(engine::Color color) { title_->setColor(color); }

  engine::Image& icon() { return *icon_; }
  QLabel& title() { return *title_; }

 private:
  void FitWidth();

  engine::Image* icon_;
  QLabel* title_;
};

// An icon label in the heavy face at size 20; the currency labels are made with their icons.
std::shared_ptr<QIconLabel> QMoneyLabel(engine::Engine& engine, const std::string& image, const std::string& text);
std::shared_ptr<QIconLabel> QTianbiLabel(engine::Engine& engine, const std::string& text);
std::shared_ptr<QIconLabel> QTongbiLabel(engine::Engine& engine, const std::string& text);
std::shared_ptr<QIconLabel> QJinghuaLabel(engine::Engine& engine, const std::string& text);
std::shared_ptr<QIconLabel> QSuipianLabel(engine::Engine& engine, const std::string& text);
std::shared_ptr<QIconLabel> QShouhunLabel(engine::Engine& engine, const std::string& text);

}  // namespace game
