/*
 * Lists the prizes that the arena mirror offers for medals, one cloned row each, below the totals
 * of three currencies. The rows are made and filled once, in `Init`, so the mirror must have its
 * exchange list by then. Afterwards only the totals change, on `Show` and on resource events. The
 * exchange button spends nothing itself: it opens a confirmation that carries the prize's id.
 */
#include "ui/pvp/exchange_reward_msgbox.h"

#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "logic/arena.h"
#include "logic/resource.h"
#include "rules/config_manager.h"
#include "rules/tables/goods.h"
#include "rules/tables/mercenaries.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/mercenary_screens.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
using rules::REWARD_TYPE;
using Thing = IconTemplate::Thing;

// The template makes its icons half as big again; a row puts things and portraits back to their own size.
constexpr float kGoodsScale = 74.0F / 112.0F;
constexpr float kPortraitScale = 112.0F / 74.0F;
constexpr engine::Vec2 kIconAt{80, 90};

// What a row shows of its prize, whichever table describes it. If none does, the defaults stand:
// no name or picture, quality 1 and a count that reads "x0".
struct Look {
  std::string name;
  std::string desc;
  int quality = 1;
  std::string picture;
  Thing thing = Thing::resource;
  int64_t count = 0;
  float scale = kGoodsScale;
};

}  // namespace

void ExchangeRewardMsgbox::Init() {
  LoadLayout("ui/exchange_reward_msgbox.xml");
  SetText("title_bg/title", i18n().Get("exchange_reward_msgbox_title"));
  auto& list = Find<engine::ListView>("list_view");
  engine::Node& pattern = Find("template");
  rows_.clear();
  for (const auto& [id, prize] : mirrors().arena->medal_exchange_config()) {
    Row& row = rows_.emplace_back();
    row.prize_id = id;
    row.node = engine::Clone(pattern);
    row.node->SetName("prize" + std::to_string(id));
    row.node->SetVisible(true);
    list.AddChild(row.node);
    row.icon = std::make_unique<IconTemplateWithTextPanel>(context());
    // The row's own tap stands in for the icon's tip.
    row.icon->Init(row.node.get(), true);
    row.icon->SetPosition(kIconAt.x, kIconAt.y);
    // Must come before the handlers below, which copy the reward type and template id that it
    // sets.
    FillRow(row);

    auto& exchange_btn = row.node->Find<engine::Button>("exchange_btn");
    exchange_btn.SetSize({147, 107});
    exchange_btn.SetTag(id);
    // The handlers copy plain values and do not refer to `row`, so they do not depend on where
    // `rows_` keeps its elements.
    OnClick(exchange_btn, [this, id = id] {
      OpenPanel(screen::ConfirmMsgbox{.mode = client_constants::CONFIRM_MSGBOX_MODE::exchange_reward, .data1 = id});
    });
    auto& frame = dynamic_cast<engine::Widget&>(*row.icon->GetRootNode());
    OnClick(frame, [this, type = row.reward_type, template_id = row.template_id] {
      // Only mercenaries have a detail panel to open; a tap on another prize does nothing.
      if (type != REWARD_TYPE::mercenary) return;
      OpenPanel(screen::MercenaryDetailPanel{.mode = client_constants::MERCENARY_DETAIL_MODE::exchange_reward,
                                             .id = template_id});
    });
  }
  // The pattern is only there to be cloned and must not show up as a row itself.
  pattern.SetVisible(false);

  graphic().RegisterEvent([this](const event::UpdateResourceList&) {
    if (IsVisible()) ShowTotals(true);
  });
  panel_util::RegisterCloseMsgbox(context(), Find("close_btn"), ScreenName::Of<screen::ExchangeRewardMsgbox>());
}

// Fills the costs first, then gathers name, picture, quality and count in one `Look`, so that the
// drawing at the end is the same for mercenaries, items and resources.
void ExchangeRewardMsgbox::FillRow(Row& row) {
  // `at` would throw for an unknown id; the ids come from the keys of this same map.
  const MedalPrizeInfo& prize = mirrors().arena->medal_exchange_config().at(row.prize_id);
  row.reward_type = prize.reward_type;
  // The first parameter is the row's id in the table that the reward type selects. The second is
  // the amount, read for items and resources; a mercenary counts as one.
  row.template_id = static_cast<int>(prize.param1);

  for (int i = 1; i <= 2; ++i) {
    auto& icon = row.node->Find<engine::Image>("cost_resource_icon" + std::to_string(i));
    auto& num = row.node->Find<engine::Text>("cost_resource_num" + std::to_string(i));
    // A prize with a single cost hides the second icon and number. Costs beyond the second are not
    // shown.
    const bool has_cost = std::ssize(prize.price) >= i;
    icon.SetVisible(has_cost);
    num.SetVisible(has_cost);
    if (!has_cost) continue;
    const rules::Cost& cost = prize.price[i - 1];
    // A cost type that the table lacks keeps the icon's present picture, and its amount is still
    // written.
    if (const rules::ResourceRow* resource = tables().resource_config.Find(rules::NumberOf(cost.type)))
      icon.SetPicture(resource->icon);
    // The medals are few and read whole; the second cost may run to thousands.
    num.SetString(i == 1 ? std::to_string(cost.amount) : panel_util::ConvertUnit(static_cast<double>(cost.amount)));
  }

  Look look;
  if (prize.reward_type == REWARD_TYPE::mercenary) {
    if (const rules::MercenaryRow* mercenary = tables().mercenary_config.Find(row.template_id)) {
      look = {panel_util::FormatParameters(
                  i18n().Get("name_quality_format"),
                  {{"NAME", mercenary->name},
                   {"QUALITY", i18n().Get("mercenary_quality" + std::to_string(mercenary->quality))}}),
              mercenary->slogan,
              mercenary->quality,
              panel_util::PortraitOf(*mercenary),
              Thing::mercenary,
              1,
              kPortraitScale};
    }
  } else {
    // Every type other than a mercenary or an item is looked up among the resources.
    const bool item = prize.reward_type == REWARD_TYPE::item;
    // The cast gives both branches of the conditional one pointer type, the base that the item and
    // resource rows share.
    const rules::GoodsRow* goods =
        item ? static_cast<const rules::GoodsRow*>(tables().item_config.Find(row.template_id))
             : tables().resource_config.Find(row.template_id);
    if (goods != nullptr)
      look = {goods->name,  goods->desc, goods->quality, goods->icon, item ? Thing::item : Thing::resource,
              prize.param2, kGoodsScale};
  }
  // The row is still drawn, with the defaults, and the log names the prize to look for.
  if (look.picture.empty())
    services().logger.nslog("a medal prize that no table describes: " + std::to_string(row.prize_id));
  row.icon->Load(look.thing, look.picture, look.quality, "x" + std::to_string(look.count), look.name, look.desc,
                 true);
  // Multiplies the scale that the icon has after `Load`, so the order matters. For goods, 1.5
  // becomes 1.5 * 74 / 112, about 0.99. It is applied once per icon, as each row is filled once.
  row.icon->icon_img().SetScale(row.icon->icon_img().scale() * look.scale);

  auto& name = row.node->Find<engine::Text>("name");
  name.SetString(look.name);
  name.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(look.quality)));
  panel_util::SetTextOutline(services().system.LANG(), name, 0, 2, 0);
  row.node->Find<engine::Text>("desc").SetString(look.desc);
}

void ExchangeRewardMsgbox::Show() {
  Panel::Show();
  // All totals are written here, because resource events that came while the box was hidden were
  // passed over.
  ShowTotals(false);
}

// With `only_changed`, a currency that the last update did not touch keeps its text.
void ExchangeRewardMsgbox::ShowTotals(bool only_changed) {
  const Resource& resource = *mirrors().resource;
  for (const auto& [type, widget] : {std::pair{RESOURCE_TYPE::gold_coin, "top/gold_coin_num"},
                                     std::pair{RESOURCE_TYPE::soul_chip, "top/soul_chip_num"},
                                     std::pair{RESOURCE_TYPE::king_medal, "top/king_medal_num"}}) {
    if (only_changed && !resource.IsResourceUpdated(type)) continue;
    SetText(widget, panel_util::ConvertUnit(static_cast<double>(resource.GetResourceNum(type))));
  }
}

}  // namespace game
