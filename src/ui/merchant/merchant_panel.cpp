/*
 * Builds three order rows once, then refills them from the merchant mirror when the panel is shown
 * or an update arrives while it is visible. Init must run first, because it makes the rows, icons
 * and handlers that the other methods rely on. Load hands the orders to ShowOrder, which stores
 * the order id as the tag of the row's button; the click handler and the update handler both
 * identify the order through that tag. Between loads, Update counts the remaining time down
 * locally.
 */
#include "ui/merchant/merchant_panel.h"

#include <algorithm>

#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "ui/common/confirm_msgbox.h"
#include "ui/common/panel_util.h"

namespace game {
namespace {

using rules::REWARD_TYPE;
using Thing = IconTemplate::Thing;

// Within an order's row: the two costs and the reward.
constexpr float kCostX[] = {93, 173};
constexpr float kRewardX = 341;
constexpr float kIconY = 72;
constexpr engine::Vec2 kBonusAt{212, 224};

}  // namespace

void MerchantPanel::Init() {
  LoadLayout("ui/merchant_panel.xml");
  SetText("title_text", i18n().Get("merchant_panel_title_text"));
  SetText("ext_exchange_btn/desc", i18n().Get("merchant_ext_exchange_btn"));
  SetText("Text_9", i18n().Get("merchant_panel_reset_time_btn_desc_text"));
  SetText("need_text", i18n().Get("merchant_panel_need_text"));
  SetText("reward_text", i18n().Get("merchant_panel_order_reward_text"));

  // The copies are made before the first row has icons, so that each holds only its own.
  engine::Node& first = Find("order");
  // Sharing puts the layout's own row in the same kind of pointer as the clones, so the loops
  // below can treat the three alike.
  rows_[0].node = engine::Share(first);
  for (int i = 1; i < kRows; ++i) {
    rows_[i].node = engine::Clone(first);
    // The rows step down from the first: with a pitch of 188 the second lies 188 lower and the
    // third 376.
    rows_[i].node->SetPosition(first.position() - engine::Vec2(0, kRowPitch * static_cast<float>(i)));
    first.parent()->AddChild(rows_[i].node);
  }
  for (int i = 0; i < kRows; ++i) {
    OrderRow& row = rows_[i];
    row.node->SetName("order" + std::to_string(i + 1));
    for (int cost = 0; cost < 2; ++cost) {
      row.costs[cost] = std::make_unique<IconTemplateWithTextPanel>(context());
      row.costs[cost]->Init(row.node.get());
      row.costs[cost]->SetPosition(kCostX[cost], kIconY);
    }
    row.reward = std::make_unique<IconTemplateWithTextPanel>(context());
    row.reward->Init(row.node.get());
    row.reward->SetPosition(kRewardX, kIconY);
    // The tag is read at the click, not here, because Load writes the order ids later and again
    // whenever the orders change. The captured reference lasts as long as the row's node, which
    // `rows_` holds.
    auto& exchange = row.node->Find<engine::Widget>("exchange_btn");
    // A served order's button stays touchable: the merchant says that it is served.
    OnClick(exchange, [this, &exchange] { mirrors().merchant->Exchange(exchange.tag()); });
  }
  bonus_ = std::make_unique<IconTemplateWithTextPanel>(context());
  bonus_->Init(&root());
  bonus_->SetPosition(kBonusAt.x, kBonusAt.y);

  OnClick("ext_exchange_btn", [this] {
    Merchant& merchant = *mirrors().merchant;
    if (!merchant.CanCollectSoulChip()) return Prompt("merchant_finish_all_order_first");
    merchant.CollectSoulChip();
  });
  OnClick("refresh_btn", [this] { OpenPanel(screen::ConfirmMsgbox{.mode = ConfirmMsgbox::Mode::refresh_order}); });
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });

  graphic().RegisterEvent([this](const event::UpdateMerchantInfo& update) {
    // A hidden panel can skip the update, since Show loads everything afresh.
    if (!IsVisible()) return;
    Load();
    if (update.change == event::UpdateMerchantInfo::Change::order) {
      for (OrderRow& row : rows_) {
        if (row.node->Find<engine::Widget>("exchange_btn").tag() == update.order_id) SetDone(row);
      }
    }
  });
}

void MerchantPanel::Show() {
  SetText("info_text", i18n().Get("merchant_panel_info_text"));
  Load();
  Panel::Show();
}

void MerchantPanel::Load() {
  const Merchant& merchant = *mirrors().merchant;
  for (int i = 0; i < kRows; ++i) {
    // The mirror numbers orders from 1, the rows from 0. With two orders, rows 0 and 1 take orders
    // 1 and 2, while row 2 gets null and is hidden.
    const pb::OrderInfo* order = i < merchant.GetOrderNum() ? merchant.GetOrderInfo(i + 1) : nullptr;
    rows_[i].node->SetVisible(order != nullptr);
    if (order) ShowOrder(rows_[i], *order);
  }
  bonus_->Show(Thing::resource, rules::NumberOf(rules::RESOURCE_TYPE::soul_chip),
               static_cast<double>(merchant.extra_soul_chip_num()), false, false, true);
  Find("ext_exchange_btn").SetVisible(true);
  SetBonusState();
  // A reset at 1000 seen at 940 leaves 60; a reset already past gives 0, not a negative time.
  duration_ = std::max<double>(0, static_cast<double>(merchant.GetResetTime()) - services().time.Now());
  ShowCountdown();
}

void MerchantPanel::ShowOrder(OrderRow& row, const pb::OrderInfo& order) {
  const std::pair<int, int64_t> needs[] = {{order.need_type1(), order.need_num1()},
                                           {order.need_type2(), order.need_num2()}};
  for (int cost = 0; cost < 2; ++cost) {
    const auto [type, amount] = needs[cost];
    IconTemplateWithTextPanel& icon = *row.costs[cost];
    // Type 0 means that this cost is absent. The icon has to be hidden, as the row may still show
    // the cost of an earlier order.
    if (type == 0) {
      icon.Hide();
      continue;
    }
    icon.Show(Thing::resource, type, static_cast<double>(amount), true);
  }
  IconTemplateWithTextPanel& reward = *row.reward;
  // Hidden first, since an empty list or a reward of another kind than the two below would
  // otherwise leave the previous order's reward in view.
  reward.Hide();
  if (order.reward_info_size() > 0) {
    const pb::RewardInfo& first = order.reward_info(0);
    const auto kind = static_cast<REWARD_TYPE>(first.reward_type());
    if (kind == REWARD_TYPE::resource)
      reward.Show(Thing::resource, first.param1(), static_cast<double>(first.param2()));
    if (kind == REWARD_TYPE::carnival_token) {
      reward.Show(Thing::carnival_token, first.param1(), static_cast<double>(first.param2()));
    }
  }
  auto& exchange = row.node->Find<engine::Button>("exchange_btn");
  exchange.SetTag(order.order_id());
  exchange.SetColor(panel_util::BlendTint(!order.is_done()));
  exchange.SetTitle(i18n().Get(order.is_done() ? "merchant_order_btn2" : "merchant_order_btn1"));
}

void MerchantPanel::SetDone(OrderRow& row) {
  auto& exchange = row.node->Find<engine::Button>("exchange_btn");
  exchange.SetColor(panel_util::BlendTint(false));
  exchange.SetTitle(i18n().Get("merchant_order_btn2"));
}

void MerchantPanel::SetBonusState() {
  const bool taken = mirrors().merchant->has_collected_soul_chip();
  auto& button = Find<engine::Widget>("ext_exchange_btn");
  // A disabled button greys itself.
  button.SetEnabled(!taken);
}

void MerchantPanel::Update(double elapsed) {
  // With 0.3 left and 0.5 elapsed the time stops at 0, and stays there until the next Load.
  duration_ = std::max(0.0, duration_ - elapsed);
  ShowCountdown();
}

void MerchantPanel::ShowCountdown() { SetText("refresh_time", panel_util::GetTimeStr(duration_)); }

}  // namespace game
