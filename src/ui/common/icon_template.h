#pragma once

#include <string>

#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "ui/panel.h"
#include "util/client_constants.h"

namespace game {

// What both icon templates share: a picture on a frame of its quality that, pressed, shows the thing's name and
// description at the finger, or opens a mercenary's page when let go. Unlike other panels they are made per use, by
// copying their layout, or around an icon of the screen's own layout.
class IconTemplate : public Panel {
 public:
  using Thing = client_constants::QUALITY_TEMPLATE_TYPE;

  // Copies the template's layout; `Init` adds it to its parent.
  IconTemplate(const ScreenContext& context, const std::string& layout);
  // Wraps an icon of the screen's own layout, which stays where it is.
  IconTemplate(const ScreenContext& context, engine::Node& node) : Panel(context, node) {}

  void SetPosition(float x, float y) { root().SetPosition({x, y}); }
  // Its size at rest, which a press shrinks and then gives back.
  void SetRestScale(float scale) {
    rest_scale_ = scale;
    root().SetScale(scale);
  }
  engine::Vec2 GetPosition() const { return root().position(); }
  // The picture on the frame, for a screen that sizes it to its own art.
  engine::Image& icon_img() const { return *icon_; }
  // Tints the frame white, green, blue, violet or gold.
  void SetBgColorByQuality(int quality);
  // The big frames are the portraits' own; the small one is tinted by quality. An icon without a count then
  // centres its picture on the frame, which has the size of its own picture.
  void LoadQualityBgImg(int quality, bool big_frame);

  Thing kind() const { return kind_; }
  int template_id() const { return template_id_; }
  const std::string& name() const { return name_; }
  const std::string& desc() const { return desc_; }

 protected:
  // Takes the frame's children, and puts a copied icon under its parent. With `centred`, the frame follows the size
  // of its picture and the picture stands in its middle.
  void SetUp(engine::Node* parent, bool press, bool centred);
  // Remembers what is shown, for the press.
  void Remember(Thing kind, int template_id, std::string name, std::string desc);
  void SetPicture(const std::string& picture, float scale);
  engine::Image& frame() const;
  engine::Image& icon() const { return *icon_; }

 private:
  void Pressed(const engine::Touch& touch);

  std::shared_ptr<engine::Image> icon_;
  // A press shrinks the icon from its size at rest, and gives that back.
  float rest_scale_ = 1;
  bool centred_ = false;
  Thing kind_ = Thing::resource;
  int template_id_ = 0;
  std::string name_;
  std::string desc_;
};

// An icon with a count below: an amount, or what the player holds against what is needed, green when it is enough.
class IconTemplateWithTextPanel : public IconTemplate {
 public:
  explicit IconTemplateWithTextPanel(const ScreenContext& context)
      : IconTemplate(context, "ui/icon_template_with_text.xml") {}
  IconTemplateWithTextPanel(const ScreenContext& context, engine::Node& node) : IconTemplate(context, node) {}

  void Init() override { Init(nullptr); }
  // The press shows the tip unless told not to.
  void Init(engine::Node* parent, bool hide_tip = false);

  // How the numbers of the count are written: in the short unit form (12.34K), or with every digit.
  enum class Digits { kShort, kFull };

  // With `show_current`, the count is what the player holds "/" the count; gold coins and soul chips show the count
  // alone unless `all_text`.
  void Show(Thing kind, int template_id, double count, bool show_current = false, bool big_frame = false,
            bool all_text = false, Digits digits = Digits::kShort);
  // A thing that no table holds, given whole; its count keeps its colour and visibility.
  void Load(Thing kind, const std::string& picture, int quality, double count, std::string name, std::string desc,
            bool big_frame = false);
  // The same with the count's text as it is to read, such as "x1".
  void Load(Thing kind, const std::string& picture, int quality, std::string count_text, std::string name,
            std::string desc, bool big_frame = false);
  // Rewrites the count; the store's total calls it alone, and compares with the amount looked up last.
  void SetTextStatus(double count, bool show_current, int template_id, Thing kind, bool all_text = false,
                     Digits digits = Digits::kShort);
  // Tints the picture and the count.
  void SetColor(engine::Color color);

  const std::string& count_text() const;

 private:
  engine::Text& num() const { return *num_; }

  std::shared_ptr<engine::Text> num_;
  std::shared_ptr<engine::Node> text_bg_;
  double current_amount_ = 0;
};

// An icon alone, that tells its caller the thing's name and description.
class IconTemplateWithoutTextPanel : public IconTemplate {
 public:
  struct Described {
    std::string name;
    std::string desc;
  };

  explicit IconTemplateWithoutTextPanel(const ScreenContext& context)
      : IconTemplate(context, "ui/icon_template_without_text.xml") {}
  IconTemplateWithoutTextPanel(const ScreenContext& context, engine::Node& node) : IconTemplate(context, node) {}

  void Init() override { Init(nullptr); }
  // The press shows the tip only when `link` is set.
  void Init(engine::Node* parent, bool link = false);
  // Kinds that no table describes (a store's goods, a reward group) show the picture and quality given.
  Described Show(Thing kind, bool big_frame, int template_id, const std::string& picture = "", int quality = 1);
};

}  // namespace game
