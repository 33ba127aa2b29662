/*
 * Makes one widget from an element name and its attributes. MakeLayoutWidget lets MakeKind choose
 * the class and read what belongs to that kind, then reads the attributes that all kinds share.
 * MakeKind passes names it does not know to MakeImageKind, which throws if it does not know them
 * either. Reading an attribute uses it up, so one that no branch reads stays behind for the caller
 * to report, and no two readers on one path may need the same name.
 */
#include "engine/engine.h"
#include "engine/render/pictures.h"
#include "engine/widget/bitmap_text.h"
#include "engine/widget/button.h"
#include "engine/widget/layout_attributes.h"
#include "engine/widget/loading_bar.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text_field.h"

namespace engine {
namespace {

using Attributes = LayoutAttributes;

Size ToSize(Vec2 pair) { return {pair.x, pair.y}; }

// An absent attribute gives an empty name, which passes; a name that is given must be found, or
// loading stops here.
std::string ReadPicture(Engine& engine, Attributes& in, const std::string& name) {
  std::string picture = in.String(name).value_or("");
  if (!picture.empty() && !engine.pictures().Find(picture)) throw Error("no picture \"" + picture + "\"");
  return picture;
}

TextStyle ReadTextStyle(Attributes& in, Align default_align) {
  using enum Align;
  TextStyle style;
  style.font = in.String("font").value_or("");
  style.size = in.Number("font_size").value_or(style.size);
  style.letter_spacing = in.Number("spacing").value_or(0);
  style.line_height = in.Number("line_height").value_or(style.line_height);
  style.align =
      in.Choice<Align>("align", {{"left", kStart}, {"center", kCenter}, {"right", kEnd}}).value_or(default_align);
  return style;
}

void ReadText(Text& text, Attributes& in) {
  using enum Align;
  text.SetStyle(ReadTextStyle(in, kCenter));
  // SetAlign takes both directions at once, so the horizontal one is handed back from the style
  // set just above.
  text.SetAlign(
      text.style().align,
      in.Choice<Align>("valign", {{"top", kStart}, {"center", kCenter}, {"bottom", kEnd}}).value_or(kCenter));
  if (auto fit = in.Choice<Fit>(
          "fit",
          {{"wrap", Fit::kWrap}, {"shrink", Fit::kShrink}, {"ellipsis", Fit::kEllipsis}, {"roll", Fit::kRoll}})) {
    text.SetFit(*fit);
  }
  text.SetTextColor(in.Tone("text_color").value_or(kWhite));
  // Without "outline" the width is 0, but the colour is still read, so that it does not count as
  // unknown.
  text.SetOutline({in.Tone("outline_color").value_or(kBlack), in.Number("outline").value_or(0)});
  text.SetString(in.Words("text", "key").value_or(""));
}

void ReadImage(Image& image, Attributes& in) {
  // When absent, slices and blend keep what the widget was made with, while the three flags below
  // are set either way.
  if (auto slices = in.Edges("slices")) image.SetSlices(*slices);
  if (auto blend = in.Choice<Blend>("blend", {{"add", Blend::kAdd}, {"multiply", Blend::kMultiply}}))
    image.SetBlend(*blend);
  image.SetFlipX(in.Flag("flip_x").value_or(false));
  image.SetFlipY(in.Flag("flip_y").value_or(false));
  image.SetKeepsAspect(in.Flag("keep_aspect").value_or(false));
}

void ReadField(TextField& field, Attributes& in) {
  TextField::Look look{.style = ReadTextStyle(in, Align::kStart)};
  look.text_color = in.Tone("text_color").value_or(look.text_color);
  look.placeholder = in.Words("placeholder", "placeholder_key").value_or("");
  look.placeholder_color = in.Tone("placeholder_color").value_or(look.placeholder_color);
  look.password = in.Flag("password").value_or(false);
  look.multiline = in.Flag("multiline").value_or(false);
  field.SetLook(std::move(look));
  field.SetMaxLength(static_cast<int>(in.Number("max_length").value_or(0)));
}

template <class View>
std::shared_ptr<View> MakeScrolling(Engine& engine, Attributes& in) {
  using enum ScrollAxis;
  auto view = Make<View>(
      engine,
      in.Choice<ScrollAxis>("axis", {{"vertical", kVertical}, {"horizontal", kHorizontal}}).value_or(kVertical));
  view->SetBounces(in.Flag("bounce").value_or(true));
  // The layout's "size" is not applied yet, and a percentage here is of the parent. The scroll
  // view remembers this size and raises it to its own later: 0 by 900 in a view of 300 by 400
  // becomes 300 by 900.
  view->SetInnerSize(ToSize(in.Pair("inner_size").value_or(Vec2(0))));
  if (const std::string more = ReadPicture(engine, in, "more"); !more.empty())
    view->SetMoreMark(engine.pictures().Get(more));
  return view;
}

std::shared_ptr<Image> MakeImageKind(Engine& engine, const std::string& element, Attributes& in) {
  // Read before the branches because the four kinds share it.
  const std::string picture = ReadPicture(engine, in, "picture");
  if (element == "image") return Make<Image>(engine, picture);
  if (element == "button") {
    auto button = Make<Button>(engine);
    button->SetPictures(picture, ReadPicture(engine, in, "pressed"), ReadPicture(engine, in, "disabled"));
    if (auto insets = in.Edges("title_insets")) button->SetTitleInsets(*insets);
    // The title takes the same attributes as a text element, except "more".
    ReadText(button->title(), in);
    return button;
  }
  if (element == "checkbox") {
    auto box = Make<CheckBox>(engine, picture, ReadPicture(engine, in, "mark"));
    box->SetChecked(in.Flag("checked").value_or(false));
    return box;
  }
  if (element == "bar") {
    auto bar = Make<LoadingBar>(engine, picture);
    bar->SetPercent(in.Number("percent").value_or(100));
    bar->SetFillsFromRight(in.Flag("from_right").value_or(false));
    return bar;
  }
  throw Error("unknown widget");
}

std::shared_ptr<Widget> MakeKind(Engine& engine, const std::string& element, Attributes& in) {
  // The branches that return from here on never reach ReadImage, so an image attribute such as
  // "flip_x" on a text is left unread.
  if (element == "node") return Make<Widget>(engine);
  if (element == "scroll") return MakeScrolling<ScrollView>(engine, in);
  if (element == "list") {
    auto list = MakeScrolling<ListView>(engine, in);
    list->SetSpacing(in.Number("spacing").value_or(0));
    return list;
  }
  if (element == "text") {
    auto text = Make<Text>(engine);
    ReadText(*text, in);
    if (const std::string more = ReadPicture(engine, in, "more"); !more.empty())
      text->SetMoreMark(engine.pictures().Get(more));
    return text;
  }
  if (element == "bitmap_text") {
    // This kind reads no "key", so its text is not translated.
    auto text = Make<BitmapText>(engine, in.String("font").value_or(""));
    text->SetLetterSpacing(in.Number("spacing").value_or(0));
    text->SetString(in.String("text").value_or(""));
    return text;
  }
  if (element == "field") {
    auto field = Make<TextField>(engine);
    ReadField(*field, in);
    return field;
  }
  std::shared_ptr<Image> image = MakeImageKind(engine, element, in);
  ReadImage(*image, in);
  return image;
}

}  // namespace

std::shared_ptr<Widget> MakeLayoutWidget(Engine& engine, const std::string& element, Attributes& in) {
  std::shared_ptr<Widget> widget = MakeKind(engine, element, in);
  widget->SetName(in.String("name").value_or(""));
  // From here on an absent attribute leaves the widget alone, so the defaults of its kind survive:
  // a scroll view turns clipping and touch on in its constructor, and a fallback of false would
  // turn them off.
  if (auto tag = in.Number("tag")) widget->SetTag(static_cast<int>(*tag));
  if (auto z = in.Number("z")) widget->SetZ(static_cast<int>(*z));
  if (auto size = in.Pair("size")) widget->SetSize(ToSize(*size));
  // Pair reads percentages as parts of the parent here too: with a width of 200, "50%" is 100, so
  // an anchor in the middle is written 0.5.
  if (auto anchor = in.Pair("anchor")) widget->SetAnchor(*anchor);
  if (auto position = in.Pair("at")) widget->SetPosition(*position);
  if (auto scale = in.Pair("scale")) widget->SetScale(*scale);
  if (auto rotation = in.Number("rotation")) widget->SetRotation(*rotation);
  if (auto color = in.Tone("color")) widget->SetColor(*color);
  if (auto opacity = in.Number("opacity")) widget->SetOpacity(*opacity);
  if (auto background = in.Tone("background")) widget->SetBackground(*background);
  if (auto visible = in.Flag("visible")) widget->SetVisible(*visible);
  if (auto clips = in.Flag("clip")) widget->SetClips(*clips);
  if (auto cascades = in.Flag("cascade_color")) widget->SetCascadeColor(*cascades);
  if (auto cascades = in.Flag("cascade_opacity")) widget->SetCascadeOpacity(*cascades);
  if (auto touch = in.Flag("touch")) widget->SetTouchEnabled(*touch);
  if (auto swallows = in.Flag("swallow")) widget->SetSwallowsTouches(*swallows);
  if (auto margin = in.Number("touch_margin")) widget->SetTouchMargin(*margin);
  return widget;
}

}  // namespace engine
