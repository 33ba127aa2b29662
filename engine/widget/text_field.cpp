/*
 * Edits a string through the keyboard and draws it with a caret. The string, the caret's byte
 * offset and the text still being composed are kept apart; `Relayout` joins them into the block
 * that is shown, with bullets for a password or the placeholder when there is nothing. Offsets in
 * the block therefore differ from those in the string, and `ToShown` and `FromShown` convert
 * between them. Typed text goes through `Insert` and deletions through `Erase`, while taps and
 * arrow keys pick among the carets of the block.
 */
#include "engine/widget/text_field.h"

#include <cmath>

#include "engine/base/utf8.h"
#include "engine/engine.h"
#include "engine/render/pictures.h"

namespace engine {
namespace {

// Three bytes in UTF-8, so each character of a password takes three bytes of what is shown.
constexpr std::string_view kBullet = "•";
constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1;

}  // namespace

TextField::TextField(Engine& engine) : Widget(engine) {
  SetAnchor({0.5F, 0.5F});
  SetTouchEnabled(true);
  Relayout();
}

// The edit handler, the composition and the keyboard stay with the original. The block is not
// copied but laid out anew.
TextField::TextField(const TextField& other)
    : Widget(other),
      KeyboardClient(),
      look_(other.look_),
      max_length_(other.max_length_),
      weight_(other.weight_),
      string_(other.string_),
      caret_(other.caret_) {
  Relayout();
}

TextField::~TextField() {
  // Goes first, so that no event of the closing keyboard reaches the handler while the field is
  // being destroyed.
  on_edit_ = nullptr;
  CloseKeyboard();
}

// Takes the same path as typing, so the filter for control characters and the length limit apply
// here too.
void TextField::SetString(const std::string& string) {
  const std::string text = string;  // NOLINT(performance-unnecessary-copy-initialization): it may be our own.
  string_.clear();
  caret_ = 0;
  Insert(text);
}

void TextField::SetLook(Look look) {
  look_ = std::move(look);
  Relayout();
}

void TextField::SetPlaceholder(std::string text) {
  look_.placeholder = std::move(text);
  Relayout();
}

void TextField::SetSize(Size size) {
  // Comes before the layout, which reads the new width to wrap a multiline text.
  Widget::SetSize(size);
  Relayout();
}

bool TextField::has_keyboard() const { return engine().input().keyboard_client() == this; }

void TextField::OpenKeyboard() {
  if (has_keyboard()) return;
  engine().input().OpenKeyboard(*this);
  SetUpdating(true);
  Notify(on_edit_, EditEvent::kKeyboardOpened);
}

void TextField::CloseKeyboard() {
  if (has_keyboard()) engine().input().CloseKeyboard();
}

void TextField::LoseKeyboard() {
  SetUpdating(false);
  // Before the closing event, so that its handler finds the composed text already in the string.
  FinishComposing();
  Notify(on_edit_, EditEvent::kKeyboardClosed);
}

// Puts the text in at the caret and answers whether the string grew; raising events is left to the
// callers. With a limit of 5, "defg" added to "abc" gives "abcde". The first character over the
// limit ends the insertion, so lighter ones after it are dropped too. What the string already
// holds is never cut.
bool TextField::Insert(const std::string& text) {
  const std::string valid = utf8::MakeValid(text);
  const size_t before = string_.size();
  const auto weigh = [this](std::string_view character) { return weight_ ? weight_(character) : 1; };
  int length = 0;
  for (const std::string_view character : utf8::Split(string_)) length += weigh(character);
  for (const std::string_view character : utf8::Split(valid)) {
    // Without the cast, the bytes of characters beyond ASCII could be negative and pass for
    // control characters.
    const bool is_control = static_cast<unsigned char>(character[0]) < ' ';
    // Skipped before it is weighed, so it takes up nothing of the limit.
    if (is_control && !(look_.multiline && character == "\n")) continue;
    length += weigh(character);
    if (max_length_ > 0 && length > max_length_) break;
    string_.insert(caret_, character);
    caret_ += character.size();
  }
  // What is inserted takes the place of the composition, which would otherwise be shown beside it.
  composition_.clear();
  Relayout();
  return string_.size() != before;
}

void TextField::InsertText(const std::string& text) {
  if (Insert(text)) Notify(on_edit_, EditEvent::kInserted);
}

// Shown but not yet part of the string: it counts towards the limit only once it is inserted. A
// password shows none of it.
void TextField::SetComposition(const std::string& text) {
  composition_ = look_.password ? "" : utf8::MakeValid(text);
  Relayout();
}

void TextField::FinishComposing() {
  if (composition_.empty()) return;
  // Whatever of it the length limit leaves out is dropped with the rest of the composition.
  InsertText(std::string(composition_));
}

void TextField::Erase(size_t from, size_t to) {
  if (from == to) return;
  // The caret moves to the start of the gap before the layout, which needs it to be a valid
  // offset.
  string_.erase(caret_ = from, to - from);
  Relayout();
  Notify(on_edit_, EditEvent::kDeleted);
}

void TextField::PressKey(EditKey key) {
  // While an input method composes, the keys are its own.
  if (!composition_.empty()) return;
  size_t before = 0;
  size_t after = string_.size();
  // Finds the nearest caret stops on both sides, so that the arrows pass a whole cluster at once.
  // In an empty field the stops are the placeholder's, and `FromShown` brings them all down to 0.
  for (const TextLayout::Caret& caret : block_.layout().carets) {
    const size_t byte = FromShown(caret.byte);
    if (byte < caret_) before = byte;
    if (byte > caret_) after = std::min(after, byte);
  }

  // Moving the caret makes no new layout, so the blink is restarted here to keep the caret
  // visible.
  blink_time_ = 0;
  switch (key) {
    case EditKey::kBackspace:
      // One character, not the whole cluster: a wrong Thai tone mark is taken back alone.
      if (caret_ > 0)
        Erase(caret_ - utf8::Split(std::string_view(string_).substr(0, caret_)).back().size(), caret_);
      break;
    // Takes the whole cluster, unlike backspace. At the end of the string both offsets are equal
    // and `Erase` does nothing.
    case EditKey::kDelete: Erase(caret_, after); break;
    case EditKey::kLeft: caret_ = before; break;
    case EditKey::kRight: caret_ = after; break;
    case EditKey::kHome: caret_ = 0; break;
    case EditKey::kEnd: caret_ = string_.size(); break;
    case EditKey::kReturn:
      if (look_.multiline) return InsertText("\n");
      CloseKeyboard();
      Notify(on_edit_, EditEvent::kReturn);
      break;
  }
}

// For a password "éa", byte 2 has one character before it and becomes 3; `FromShown` turns 3 back
// into 2.
size_t TextField::ToShown(size_t byte) const {
  return look_.password ? utf8::Split(std::string_view(string_).substr(0, byte)).size() * kBullet.size() : byte;
}

// Knows nothing of a composition, so it may be used only while there is none; `PressKey` and
// `Touched` both check that. An offset past the end gives the string's end.
size_t TextField::FromShown(size_t byte) const {
  if (!look_.password) return std::min(byte, string_.size());
  const std::vector<std::string_view> characters = utf8::Split(string_);
  const size_t index = byte / kBullet.size();
  return index < characters.size() ? characters[index].data() - string_.data() : string_.size();
}

void TextField::Relayout() {
  std::string shown = string_;
  if (look_.password) {
    shown.clear();
    while (shown.size() < ToShown(string_.size())) shown += kBullet;
  }
  shown.insert(ToShown(caret_), composition_);
  TextStyle style = look_.style;
  // Leaves room for the caret behind a full line.
  style.wrap_width = look_.multiline ? size().width - kCaretWidth : 0;
  block_.SetLayout(engine().fonts().Layout(shown.empty() ? look_.placeholder : shown, style, true));
  blink_time_ = 0;
}

Vec2 TextField::CaretTop(size_t shown_byte) const {
  Vec2 top(0, 0);
  for (const TextLayout::Caret& caret : block_.layout().carets) {
    if (caret.byte <= shown_byte) top = caret.top;
  }
  // The layout counts y downwards from the block's top, the node upwards.
  return {top.x, -top.y};
}

Vec2 TextField::BlockCorner() const {
  const TextLayout& layout = block_.layout();
  const Vec2 caret = has_keyboard() ? CaretTop(ToShown(caret_) + composition_.size()) : Vec2(0, 0);
  // In a field 100 high with lines of 24, a caret 120 down puts the top at 144, so that the
  // caret's line stands on the field's lower edge.
  if (look_.multiline) return {0, std::max(size().height, layout.line_advance - caret.y)};
  // A line that fits is aligned. A longer one shifts left just enough to show the caret: in a
  // width of 200, a caret at 250 gives -52. Without the keyboard, its start is shown.
  const float spare = size().width - kCaretWidth - layout.size.width;
  const float x = spare >= 0 ? spare * static_cast<float>(look_.style.align) / 2
                             : std::min(0.0F, size().width - kCaretWidth - caret.x);
  return {x, (size().height + layout.line_advance) / 2};
}

void TextField::Touched(const Touch& touch) {
  if (touch.phase != TouchPhase::kEnded) return;
  // Measured before the caret moves or the keyboard opens, as either can shift the block away from
  // where it was tapped.
  const Vec2 from_corner = ToLocal(touch.location) - BlockCorner();
  const TextLayout& layout = block_.layout();
  const auto distance = [&](const TextLayout::Caret& caret) {
    // Pairs compare their first part first: the nearest line wins, and only then the nearest caret
    // in it.
    return std::pair(std::abs(from_corner.y + caret.top.y + layout.line_advance / 2),
                     std::abs(from_corner.x - caret.top.x));
  };
  // The first tap carries on at the end; a further one places the caret.
  const bool places = has_keyboard() && composition_.empty() && !layout.carets.empty();
  caret_ = places ? FromShown(std::ranges::min(layout.carets, {}, distance).byte) : string_.size();
  blink_time_ = 0;
  OpenKeyboard();
}

void TextField::Update(double elapsed) {
  blink_time_ += elapsed;
  // A field that is hidden while it has the keyboard gives it up.
  if (!IsShown()) CloseKeyboard();
}

void TextField::Draw(Canvas& canvas, const Transform& world, Color color) {
  Widget::Draw(canvas, world, color);
  const Canvas::Scope scope(canvas);
  canvas.state.clip = canvas.state.clip.Intersection(world.Apply(Rect::Of(size())));
  const Vec2 corner = BlockCorner();
  const bool is_empty = string_.empty() && composition_.empty();
  block_.Draw(engine().fonts(), canvas, world, corner, is_empty ? look_.placeholder_color : look_.text_color, {},
              color);
  if (!has_keyboard()) return;

  const float height = block_.layout().line_advance;
  const Vec2 start = corner + CaretTop(ToShown(caret_));
  const Vec2 caret = corner + CaretTop(ToShown(caret_) + composition_.size());
  if (!composition_.empty()) {
    // A composition that began on an earlier line is underlined only on the caret's line, from the
    // block's left edge.
    const float left = start.y == caret.y ? start.x : corner.x;
    canvas.Fill({left, caret.y - height, caret.x - left, kCaretWidth}, world, look_.text_color * color);
  }
  // Visible for the first half of each second, so a blink time of 0 shows the caret at once.
  if (std::fmod(blink_time_, kBlinkSeconds) < kBlinkSeconds / 2) {
    canvas.Fill({caret.x, caret.y - height, kCaretWidth, height}, world, look_.text_color * color);
  }
}

EditBox::EditBox(Engine& engine, Size size, const std::string& background)
    : TextField(engine), background_(engine.pictures().Get(background)) {
  SetSize(size);
}

void EditBox::Draw(Canvas& canvas, const Transform& world, Color color) {
  canvas.DrawFrame(background_, Rect::Of(size()), world, {.color = color});
  TextField::Draw(canvas, world, color);
}

}  // namespace engine
