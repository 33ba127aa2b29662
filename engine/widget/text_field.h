#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/text/text_block.h"
#include "engine/widget/widget.h"

namespace engine {

enum class EditEvent { kKeyboardOpened, kKeyboardClosed, kInserted, kDeleted, kReturn };

// Text that the player edits. A tap gives it the keyboard and places the caret. It always holds
// valid UTF-8. Anchored at its centre.
class TextField : public Widget, private KeyboardClient {
 public:
  struct Look {
    TextStyle style;
    Color text_color;
    std::string placeholder;
    Color placeholder_color = Color::Rgb(0x808080);
    bool password = false;
    // Wraps at the field's width, starts at its top and takes line feeds.
    bool multiline = false;
  };

  explicit TextField(Engine& engine);
  ~TextField() override;

  const std::string& string() const { return string_; }
  // Raises no event. Cut to the length limit.
  void SetString(const std::string& string);

  const Look& look() const { return look_; }
  void SetLook(Look look);
  void SetPlaceholder(std::string text);
  void SetSize(Size size) override;
  // How much of the length limit one character, as UTF-8, takes up.
  using Weight = std::function<int(std::string_view character)>;
  // In characters, each of which takes one unless `weight` says otherwise; 0 is no limit.
  int max_length() const { return max_length_; }
  void SetMaxLength(int length, Weight weight = {}) {
    max_length_ = length;
    weight_ = std::move(weight);
  }

  void OpenKeyboard();
  void CloseKeyboard();
  bool has_keyboard() const;
  void OnEdit(std::function<void(EditEvent)> handler) { on_edit_ = std::move(handler); }

 protected:
  TextField(const TextField& other);
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new TextField(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;
  void Update(double elapsed) override;
  void Touched(const Touch& touch) override;
  void Exited() override { CloseKeyboard(); }

 private:
  void InsertText(const std::string& text) override;
  void SetComposition(const std::string& text) override;
  void FinishComposing() override;
  void PressKey(EditKey key) override;
  void LoseKeyboard() override;
  Rect InputArea() const override { return WorldBounds(); }

  bool Insert(const std::string& text);
  void Erase(size_t from, size_t to);
  void Relayout();
  // Between byte offsets of the string and of what is shown for it.
  size_t ToShown(size_t byte) const;
  size_t FromShown(size_t byte) const;
  Vec2 CaretTop(size_t shown_byte) const;
  // Where the block's top left lies so that the caret is in sight.
  Vec2 BlockCorner() const;

  Look look_;
  int max_length_ = 0;
  Weight weight_;
  std::string string_;
  std::string composition_;
  size_t caret_ = 0;
  double blink_time_ = 0;
  TextBlock block_;
  std::function<void(EditEvent)> on_edit_;
};

// What a device's on-screen keyboard should offer. A desktop has one keyboard for all.
enum class InputMode { kAny, kEmailAddress, kNumeric, kPhoneNumber, kUrl, kDecimal, kSingleLine };
enum class ReturnKey { kDefault, kDone, kSend, kSearch, kGo };

// A text field on a background picture, with wishes for the keyboard.
class EditBox : public TextField {
 public:
  EditBox(Engine& engine, Size size, const std::string& background);

  InputMode input_mode() const { return input_mode_; }
  void SetInputMode(InputMode mode) { input_mode_ = mode; }
  ReturnKey return_key() const { return return_key_; }
  void SetReturnKey(ReturnKey key) { return_key_ = key; }

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new EditBox(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;

 private:
  Frame background_;
  InputMode input_mode_ = InputMode::kAny;
  ReturnKey return_key_ = ReturnKey::kDefault;
};

}  // namespace engine
