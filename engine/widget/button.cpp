/*
 * Draws two touchable images: one changes its picture or tint with its state and carries a title,
 * the other flips a mark. The title is a child found by its name, which title() makes at its first
 * call; the button's setters for size, insets and pictures box it again. DrawFamily sinks and
 * tints the button, and Draw picks the picture.
 */
#include "engine/widget/button.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/pictures.h"

namespace engine {
namespace {

constexpr char kTitleName[] = "#title";
constexpr Vec2 kSink{0, -2};
constexpr Color kPressedTint = Color::Rgb(0xC8C8C8);
constexpr Color kDisabledTint = Color::Rgb(0x8C8C8C);
// The lightest grey that still marks a button as waiting; any tint that is not a grey, and lighter ones, are looks.
constexpr int kLightestOffGrey = 0xA0;
constexpr int kGreyLeeway = 8;

// Grey 0x8C8C8C passes with a spread of 0; red 0xA0 with green and blue 0x90 fails, as its spread
// of 16 exceeds the leeway.
bool IsDimGrey(Color color) {
  const auto [low, high] = std::minmax({color.r, color.g, color.b});
  return high <= kLightestOffGrey && high - low <= kGreyLeeway;
}

}  // namespace

Button::Button(Engine& engine, const std::string& picture) : Image(engine, picture) { SetTouchEnabled(true); }

void Button::SetPictures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  SetPicture(normal);
  // A picture equal to the normal one counts as none, so that the state still shows by its tint.
  pressed_frame_ = pressed == normal ? Frame{} : engine().pictures().Get(pressed);
  disabled_frame_ = disabled == normal ? Frame{} : engine().pictures().Get(disabled);
  PlaceTitle();
}

Text& Button::title() {
  const auto child = std::ranges::find(children(), kTitleName, &Node::name);
  // Throws std::bad_cast if a child that is not a Text bears this name.
  if (child != children().end()) return dynamic_cast<Text&>(**child);
  Text& text = Add<Text>("", TextStyle{.align = Align::kCenter});
  text.SetName(kTitleName);
  // Anchored in its corner, the title can take the left and bottom insets as its position.
  text.SetAnchor({0, 0});
  PlaceTitle();
  return text;
}

void Button::SetTitleInsets(Insets insets) {
  title_insets_ = insets;
  PlaceTitle();
}

void Button::SetSize(Size size) {
  Image::SetSize(size);
  PlaceTitle();
}

void Button::PlaceTitle() {
  const auto child = std::ranges::find(children(), kTitleName, &Node::name);
  if (child == children().end()) return;
  const auto [left, top, right, bottom] = title_insets_;
  (*child)->SetPosition({left, bottom});
  (*child)->SetSize({size().width - left - right, size().height - top - bottom});
}

bool Button::LooksOff() const { return !enabled() || IsDimGrey(this->color()); }

void Button::DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down) {
  Color tint;
  // Asks enabled() rather than LooksOff(): a button that is off through its own grey would
  // otherwise be darkened twice.
  if (!enabled() && !disabled_frame_) tint = kDisabledTint;
  if (pressed() && !pressed_frame_) tint = kPressedTint;
  Image::DrawFamily(canvas, pressed() ? world * Transform::Of(kSink) : world, color * tint, passed_down * tint);
}

void Button::Draw(Canvas& canvas, const Transform& world, Color color) {
  // Being off wins over being pressed.
  const Frame& special = LooksOff() ? disabled_frame_ : pressed() ? pressed_frame_ : frame();
  DrawPicture(special ? special : frame(), canvas, world, color);
}

CheckBox::CheckBox(Engine& engine, const std::string& picture, const std::string& mark)
    : Image(engine, picture), mark_(engine.pictures().Get(mark)) {
  SetTouchEnabled(true);
}

void CheckBox::Draw(Canvas& canvas, const Transform& world, Color color) {
  Image::Draw(canvas, world, pressed() ? color * kPressedTint : color);
  const Vec2 center = Rect::Of(size()).center();
  // The mark keeps its own size whatever the box's: 20 wide in a box of 50, it spans 15 to 35.
  const Vec2 half = mark_.size().ToVec2() / 2.0F;
  if (checked_) canvas.DrawFrame(mark_, Rect::Between(center - half, center + half), world, {.color = color});
}

void CheckBox::Touched(const Touch& touch) {
  // The state flips before Notify is entered, so a handler that reads checked() finds the new
  // value.
  if (touch.phase == TouchPhase::kEnded) Notify(on_change_, checked_ = !checked_);
}

}  // namespace engine
