#pragma once

// The in-house widget library's rich-text box and edit box (see q_widget.h for the whole library and
// why it exists). No screen makes either: the screens' texts and inputs are the engine's. The
// gallery's widgets page shows both, and tests/widgets holds the markup, the layout and the limit.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/widget/text_field.h"
#include "lib/q_label.h"

namespace game {

// A box of rich text, laid out from its top down in lines of its width and then shrunk to the text
// with `pack`. Markup, one tag an element:
//
//   <cFF0000>red</c>           a coloured run; eight digits are AARRGGBB
//   <i3:0:1000001:1000001>a snack</i>   an item's icon, which can be tapped, and its name in its quality's colour
//   <f3:0:7:7>a blade</f>      the same for a destiny weapon
//   <b>12</b>                  a face
//   <s3:0:1000001>a sign</s>   an icon that cannot be tapped, and a text
//
// "&lt;" and "&gt;" are read as the brackets. Whatever is not a whole tag is drawn as it stands.
class QText : public QWidget {
 public:
  static constexpr const char* SPACE_CHAR = "郭";
  static constexpr float SCALE_IMG = 0.6F;
  static constexpr int ITEM_KIND = 8;
  static constexpr int FATE_KIND = 9;

  // One line of items, left to right. `lineY` is its top.
  struct Line {
    int lineNum = 0;
    std::vector<engine::Node*> items;
    float currX = 0;
    float lineY = 0;
    float lineWidth = 0;
    float lineHeight = 0;
  };

  QText(engine::Engine& engine, engine::Size size, engine::Color color, std::string font = "ui/fonts/chinese.ttf",
        float font_size = 20, float line_gap = 2);

  void setText(const std::string& text);
  void setTextAndPack(const std::string& text, std::optional<float> width = {});
  void pack();
  void clear();

  static std::vector<std::string> parseString(const std::string& text);
  static std::vector<std::string> splitString(const std::string& text, const std::regex& pattern,
                                              std::vector<std::string> list = {}, bool keep = false);
  static std::string trim(const std::string& text);

  void addString(const std::string& text, engine::Color color);
  void addString(const std::string& text, engine::Color color, const std::string& font, float size);
  void addItem(std::shared_ptr<engine::Node> item, float scale, bool new_line = false);
  void addImage(const std::string& name, int kind = 0, int64_t id = 0);
  void addUTFChar(const std::string& character, const std::string& font, float size, engine::Color color);

  void addColorItem(const std::string& element);
  void addGameItem(const std::string& element);
  void addFateItem(const std::string& element);
  void addEmotionIconItem(const std::string& element);
  void addFortuneSignItem(const std::string& element);

  Line& getLastLine();
  void createNewLine();
  float getLinesHeight() const;
  const std::vector<Line>& lines() const { return lines_; }

  void setFollowParentOpacity(bool on);
  void setIsConvertBlueColor(bool on) { isConvertBlue = on; }

  // Told of a tap on an item or weapon icon: its kind and id.
  std::function<void(int kind, int64_t id)> onItemClicked;

  std::string fontName;
  float fontSize;
  engine::Color color;
  float lineGap;
  float spaceWidth;
  bool isConvertBlue = false;
  bool isShow = true;
  bool isSmallImg = false;
  bool mustCreateNewLine = false;

 private:
  void LayOut(Line& line);
  float Measure(std::string_view character, const std::string& font, float size) const;
  void AddTaggedItem(const std::string& element, char letter, int kind, bool tappable);

  std::vector<Line> lines_;
  // The scale of each item, by node.
  std::map<const engine::Node*, float> scales_;
};

// A one-line text input with a length limit; a longer text is cut when editing ends, with a word why.
class QEditBox : public engine::EditBox {
 public:
  static constexpr float STD_HEIGHT = 45;
  static constexpr engine::ReturnKey KEYBOARD_RETURNTYPE_DEFAULT = engine::ReturnKey::kDefault;
  static constexpr engine::ReturnKey KEYBOARD_RETURNTYPE_DONE = engine::ReturnKey::kDone;
  static constexpr engine::ReturnKey KEYBOARD_RETURNTYPE_SEND = engine::ReturnKey::kSend;
  static constexpr engine::ReturnKey KEYBOARD_RETURNTYPE_SEARCH = engine::ReturnKey::kSearch;
  static constexpr engine::ReturnKey KEYBOARD_RETURNTYPE_GO = engine::ReturnKey::kGo;

  // `on_too_long` shows the word: it gets the limit and half of it.
  QEditBox(engine::Engine& engine, engine::Size size, float font_size, int max_length = 20,
           std::function<void(int limit, int half)> on_too_long = {});

  std::string getText() const { return string(); }
  void setPassword();
  void setSingleLine();
  void setEmail() { SetInputMode(engine::InputMode::kEmailAddress); }
  void setMaxLength(int length);
  void setPlaceHolder(std::string text);
  void setPlaceholderFontColor(engine::Color color);
  void setReturnType(engine::ReturnKey key) { SetReturnKey(key); }

  int maxLength = 10;

 private:
  void OnEvent(engine::EditEvent event);

  std::function<void(int, int)> on_too_long_;
};

}  // namespace game
