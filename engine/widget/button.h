#pragma once

#include "engine/widget/image.h"
#include "engine/widget/text.h"

namespace engine {

// A touchable image with a title. While pressed it sinks a little and shows its pressed picture,
// or darkens if it has none. It looks off while disabled, or while its own tint is a dim grey, which says that it
// cannot be used yet: it then shows its disabled picture, which is drawn dark enough that the title stays readable
// when the grey reaches the title too. A disabled button without one darkens as a whole.
class Button : public Image {
 public:
  explicit Button(Engine& engine, const std::string& picture = "");

  void SetPictures(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");

  // Boxed inside the button, so that a long title shrinks.
  Text& title();
  void SetTitle(std::string text) { title().SetString(std::move(text)); }
  // What the title keeps clear of the button's edges, in points.
  void SetTitleInsets(Insets insets);
  void SetSize(Size size) override;
  // Disabled, or tinted grey at most this light.
  bool LooksOff() const;

 protected:
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new Button(*this)); }
  void DrawFamily(Canvas& canvas, const Transform& world, Color color, Color passed_down) override;
  void Draw(Canvas& canvas, const Transform& world, Color color) override;

 private:
  void PlaceTitle();

  Frame pressed_frame_;
  Frame disabled_frame_;
  Insets title_insets_{10, 0, 10, 0};
};

// A picture with a mark that a tap puts on and takes off.
class CheckBox : public Image {
 public:
  CheckBox(Engine& engine, const std::string& picture, const std::string& mark);

  bool checked() const { return checked_; }
  // Does not call the handler.
  void SetChecked(bool checked) { checked_ = checked; }
  void OnChange(std::function<void(bool checked)> handler) { on_change_ = std::move(handler); }

 protected:
  CheckBox(const CheckBox& other) : Image(other), mark_(other.mark_), checked_(other.checked_) {}
  std::shared_ptr<Node> CloneSelf() const override { return Adopt(new CheckBox(*this)); }
  void Draw(Canvas& canvas, const Transform& world, Color color) override;
  void Touched(const Touch& touch) override;

 private:
  Frame mark_;
  bool checked_ = false;
  std::function<void(bool)> on_change_;
};

}  // namespace engine
