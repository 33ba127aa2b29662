/*
 * Draws icons for resources, items, mercenaries and other rewards, with or without a number, on a
 * frame chosen by quality. SetUp ties an icon to its nodes and must come before any Show. Show
 * looks the thing up in the rules tables, records its name and description through Remember, and
 * sets picture, text and frame. Pressed works from that record later, so whatever changes the
 * thing shown must renew it too. Load takes a ready picture and text instead of a table row.
 */
#include "ui/common/icon_template.h"

#include <fmt/core.h>

#include "engine/widget/image.h"
#include "engine/widget/layouts.h"
#include "engine/widget/text.h"
#include "logic/bag.h"
#include "logic/carnival.h"
#include "logic/resource.h"
#include "rules/config_manager.h"
#include "rules/tables/goods.h"
#include "rules/tables/growth.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using Thing = IconTemplate::Thing;
namespace cc = client_constants;

constexpr float kPressedScale = 0.88F;
// What `Load` makes of the icon, against its own size.
constexpr float kLoadedScale = 56.0F / 37.0F;
constexpr uint32_t kEnough = 0xA1E01B;
constexpr uint32_t kShort = 0xF87F26;
constexpr uint32_t kPlain = 0xFFFFFF;
constexpr char kCampCapacityPicture[] = "button/listicon_3.png";
constexpr char kLeaderBpPicture[] = "icon/mercenarylist/fighting_capacity.png";

// The table row of a thing that the tables describe; null for other kinds, and for an id without a row.
const rules::GoodsRow* GoodsOf(const rules::ConfigManager& tables, Thing kind, int id) {
  switch (kind) {
    case Thing::resource: return tables.resource_config.Find(id);
    case Thing::item: return tables.item_config.Find(id);
    case Thing::carnival_token: return tables.carnival_token_config.Find(id);
    default: return nullptr;
  }
}

}  // namespace

IconTemplate::IconTemplate(const ScreenContext& context, const std::string& layout) : Panel(context) {
  SetRootNode(engine().layouts().Load(layout));
}

engine::Image& IconTemplate::frame() const { return dynamic_cast<engine::Image&>(root()); }

void IconTemplate::SetUp(engine::Node* parent, bool press, bool centred) {
  // The frame is tinted by quality, and with the cascade on the tint would colour the picture and
  // the number too.
  root().SetCascadeColor(false);
  icon_ = engine::Share(Find<engine::Image>("icon"));
  centred_ = centred;
  if (centred) frame().FitPicture();
  // A root that already has a parent stays there, so an icon laid over a node of a layout is not
  // moved.
  if (parent != nullptr && root().parent() == nullptr) parent->AddChild(GetRootNode());
  if (press) frame().OnTouch([this](const engine::Touch& touch) { Pressed(touch); });
}

void IconTemplate::Remember(Thing kind, int template_id, std::string name, std::string desc) {
  kind_ = kind;
  template_id_ = template_id;
  name_ = std::move(name);
  desc_ = std::move(desc);
}

void IconTemplate::SetPicture(const std::string& picture, float scale) {
  // No picture means a hidden icon, not the one from before; the scale is set in both cases.
  icon().SetVisible(!picture.empty());
  if (!picture.empty()) icon().SetPicture(picture);
  icon().SetScale(scale);
}

void IconTemplate::SetBgColorByQuality(int quality) {
  frame().SetColor(engine::Color::Rgb(cc::BG_QUALITY_COLOR(quality)));
}

void IconTemplate::LoadQualityBgImg(int quality, bool big_frame) {
  // The big frame has its picture picked by quality, while the small one is a single picture told
  // apart by its tint.
  if (big_frame) {
    frame().SetPicture(cc::MERCENARY_BG_SPRITE::At(quality));
  } else {
    frame().SetPicture(cc::SMALL_QUALITY_BG);
    SetBgColorByQuality(quality);
  }
  // Done after the frame's picture, whose size may have changed with it and moved the middle.
  if (centred_) icon().SetPosition({frame().size().width / 2, frame().size().height / 2});
}

void IconTemplate::Pressed(const engine::Touch& touch) {
  const bool mercenary = kind_ == Thing::mercenary;
  const auto hide_tip = [this] {
    graphic().DispatchEvent(event::HideWorldSubPanel{ScreenName::Of<screen::GlobalFloatingPanel>()});
  };
  switch (touch.phase) {
    case engine::TouchPhase::kBegan:
      audio().PlayEffect("click");
      // Scaled from the rest scale and not from the present one, so repeated presses do not shrink
      // the icon step by step: a rest scale of 1 goes to 0.88 and back.
      root().SetScale(rest_scale_ * kPressedScale);
      // A mercenary has no bubble: its detail screen opens on release, and a cancelled touch opens
      // nothing. For the other kinds, both endings must take away the bubble opened here.
      if (!mercenary) OpenPanel(screen::GlobalFloatingPanel{name_, desc_, touch.start.x, touch.start.y});
      break;
    case engine::TouchPhase::kMoved: break;
    case engine::TouchPhase::kEnded:
      root().SetScale(rest_scale_);
      if (mercenary) {
        OpenPanel(
            screen::MercenaryDetailPanel{.mode = cc::MERCENARY_DETAIL_MODE::icon_template, .id = template_id_});
      } else {
        hide_tip();
      }
      break;
    case engine::TouchPhase::kCancelled:
      root().SetScale(rest_scale_);
      if (!mercenary) hide_tip();
      break;
  }
}

void IconTemplateWithTextPanel::Init(engine::Node* parent, bool hide_tip) {
  // With hide_tip the icon gets no touch handler at all, so neither the bubble nor a mercenary's
  // detail screen opens.
  SetUp(parent, !hide_tip, false);
  root().SetCascadeOpacity(false);
  num_ = engine::Share(Find<engine::Text>("num"));
  if (engine::Node* backing = root().FindOrNull("text_bg")) text_bg_ = engine::Share(*backing);
}

void IconTemplateWithTextPanel::Show(Thing kind, int template_id, double count, bool show_current, bool big_frame,
                                     bool all_text, Digits digits) {
  Panel::Show();
  // Blank at first, so that a kind which sets no description below cannot keep the name of the
  // thing shown before.
  Remember(kind, template_id, "", "");
  // Switched on again, because an earlier mercenary on the same icon may have hidden both.
  if (text_bg_) text_bg_->SetVisible(true);
  num().SetVisible(true);

  int quality = 1;
  std::string picture;
  float scale = 1;
  bool shows_count = true;
  if (const rules::GoodsRow* goods = GoodsOf(tables(), kind, template_id)) {
    picture = goods->icon;
    quality = goods->quality;
    Remember(kind, template_id, goods->name, goods->desc);
  } else if (kind == Thing::mercenary) {
    if (const rules::MercenaryRow* mercenary = tables().mercenary_config.Find(template_id)) {
      picture = panel_util::PortraitOf(*mercenary);
      quality = mercenary->quality;
    }
    scale = 2;
    shows_count = false;
  } else if (kind == Thing::camp_capacity) {
    picture = kCampCapacityPicture;
    Remember(kind, template_id, i18n().Get("camp_capacity_name"), i18n().Get("camp_capacity_desc"));
    // Here template_id carries the amount itself, and the count argument is not used; leader_bp
    // and the two others kinds work the same way.
    count = template_id;
  } else if (kind == Thing::destiny) {
    if (const rules::DestinySkillRow* weapon = tables().destiny_skill_config.Find(template_id))
      picture = weapon->icon;
    quality = 5;
    count = 1;
  } else if (kind == Thing::leader_bp) {
    picture = kLeaderBpPicture;
    quality = 5;
    count = template_id;
  } else if (kind == Thing::others_1 || kind == Thing::others_2) {
    picture = cc::GIFT_ICON_PATH;
    count = template_id;
    shows_count = kind == Thing::others_1;
  } else if (kind == Thing::resource || kind == Thing::item || kind == Thing::carnival_token) {
    // Reached when a kind that should have a goods row has none: the icon stays without a picture
    // at quality 1, and the count is still written.
    services().logger.nslog("an icon was asked for a thing that no table holds: " + std::to_string(template_id));
  }
  SetPicture(picture, scale);
  SetTextStatus(count, show_current, template_id, kind, all_text, digits);
  if (!shows_count) {
    if (text_bg_) text_bg_->SetVisible(false);
    num().SetVisible(false);
  }
  LoadQualityBgImg(quality > 0 ? quality : 1, big_frame);
}

void IconTemplateWithTextPanel::Load(Thing kind, const std::string& picture, int quality, double count,
                                     std::string name, std::string desc, bool big_frame) {
  Load(kind, picture, quality, panel_util::ConvertUnit(count), std::move(name), std::move(desc), big_frame);
}

void IconTemplateWithTextPanel::Load(Thing kind, const std::string& picture, int quality, std::string count_text,
                                     std::string name, std::string desc, bool big_frame) {
  // Load is given no id, so the one remembered before is kept.
  Remember(kind, template_id(), std::move(name), std::move(desc));
  SetPicture(picture, 1);
  num().SetString(std::move(count_text));
  LoadQualityBgImg(quality > 0 ? quality : 1, big_frame);
  // Set as the rest scale so that a press returns to it: 56/37, about 1.51, goes to about 1.33
  // under the finger.
  SetRestScale(kLoadedScale);
}

void IconTemplateWithTextPanel::SetTextStatus(double count, bool show_current, int template_id, Thing kind,
                                              bool all_text, Digits digits) {
  const auto write = [digits](double value) {
    return digits == Digits::kFull ? fmt::format("{:.0f}", value) : panel_util::ConvertUnit(value);
  };
  const std::string needed = write(count);
  if (kind == Thing::resource) {
    current_amount_ =
        static_cast<double>(mirrors().resource->GetResourceNum(static_cast<Resource::Type>(template_id)));
  } else if (kind == Thing::item) {
    current_amount_ = mirrors().bag->GetItemCount(template_id);
  } else if (kind == Thing::carnival_token) {
    current_amount_ = static_cast<double>(mirrors().carnival->GetTokenNum(template_id));
  }
  uint32_t color = kPlain;
  std::string text = needed;
  if (show_current) {
    // Holding exactly the needed amount is enough. With 30 held of 50 and full digits the text is
    // 30/50 in the short colour; with 50 held it is 50/50 in the other.
    color = count <= current_amount_ ? kEnough : kShort;
    text = write(current_amount_) + "/" + needed;
  }
  const bool alone = kind == Thing::resource && (template_id == rules::NumberOf(rules::RESOURCE_TYPE::gold_coin) ||
                                                 template_id == rules::NumberOf(rules::RESOURCE_TYPE::soul_chip));
  // Gold coins and soul chips show just the needed amount unless all_text is set, but with
  // show_current the colour chosen above still tells whether the player has enough.
  if (alone && !all_text) text = needed;
  num().SetTextColor(engine::Color::Rgb(color));
  // Numbers written whole keep their digits together: a count too long for its line goes on after the "/".
  const size_t slash = text.find('/');
  if (digits == Digits::kFull && slash != std::string::npos) {
    // The two ranges meet just after the slash: 1200/50000 has its slash at 4 and a length of 10,
    // giving 0 to 5 and 5 to 10, that is 1200/ and 50000.
    const size_t length = text.size();
    num().SetString(std::move(text), {{0, slash + 1}, {slash + 1, length}});
  } else {
    num().SetString(std::move(text));
  }
}

void IconTemplateWithTextPanel::SetColor(engine::Color color) {
  icon().SetColor(color);
  num().SetColor(color);
}

const std::string& IconTemplateWithTextPanel::count_text() const { return num().string(); }

void IconTemplateWithoutTextPanel::Init(engine::Node* parent, bool link) { SetUp(parent, link, true); }

IconTemplateWithoutTextPanel::Described IconTemplateWithoutTextPanel::Show(Thing kind, bool big_frame,
                                                                           int template_id,
                                                                           const std::string& picture,
                                                                           int quality) {
  Panel::Show();
  // The caller's picture and quality stand only for a thing without a table row; a row replaces
  // both. Without one, the name and description come back empty.
  std::string shown = picture;
  float scale = 1;
  Described described;
  if (kind == Thing::mercenary) {
    if (const rules::MercenaryRow* mercenary = tables().mercenary_config.Find(template_id)) {
      shown = panel_util::PortraitOf(*mercenary);
      quality = mercenary->quality;
      described = {mercenary->name, mercenary->desc};
    }
    scale = 2;
  } else if (const rules::GoodsRow* goods = GoodsOf(tables(), kind, template_id)) {
    shown = goods->icon;
    quality = goods->quality;
    described = {goods->name, goods->desc};
  }
  Remember(kind, template_id, described.name, described.desc);
  SetPicture(shown, scale);
  LoadQualityBgImg(quality > 0 ? quality : 1, big_frame);
  return described;
}

}  // namespace game
