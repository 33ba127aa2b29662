/*
 * Shows the packs on sale as cards and starts purchases through the payment mirror. ShopPanel
 * makes the cards once, from the first list that isn't empty, and afterwards only refills them, at
 * Show or when an UpdatePaymentPanel event finds it visible. A card remembers its index in the
 * product list, not its place among the cards, and reads that entry again at each refill.
 */
#include "ui/shop/shop_panel.h"

#include <fmt/core.h>

#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/payment.h"
#include "ui/common/panel_util.h"

namespace game {

void GoodsInfoSubPanel::Init(std::shared_ptr<engine::Node> root_node, const ProductInfo& product, int index) {
  SetRootNode(std::move(root_node));
  index_ = index;
  shown_ = product;
  icon_ = std::make_unique<IconTemplateWithTextPanel>(context());
  icon_->Init(&root(), true);
  icon_->SetPosition(78, 76);
  SetText("limit_gift_text", i18n().Get("goods_info_sub_panel_limit_gift_text"));
  auto& buy = Find<engine::Widget>("buy_btn");
  // On this channel the card has no buy button; ShopPanel shows its payment_btn there instead.
  buy.SetVisible(services().system.CHANNEL() != CHANNEL_TEST_3PARTY_TW);
  // The pack that the card shows when it is touched: a later list may have put another pack in the place that the
  // card was made for, and the card then shows that one, so it is the one bought.
  OnClick(buy, [this] { mirrors().payment->TryBuy(shown_); });
}

void GoodsInfoSubPanel::Show(const ProductInfo& product) {
  shown_ = product;
  icon_->Show(IconTemplate::Thing::resource, rules::NumberOf(rules::RESOURCE_TYPE::blood_diamond), product.num,
              false, true, true);
  icon_->SetRestScale(1.5F);
  SetText("name", product.name);
  // The format drops trailing zeros: 4.99 gives "$ 4.99" and 5.0 gives "$ 5".
  SetText("price", "$ " + fmt::format("{:.14g}", product.price));
  // The bonus text and its picture need both a pack not yet marked as purchased and a gift above
  // 0; otherwise the pack's own description shows.
  const bool bonus = !mirrors().payment->GetPurchasedMark(product.product_id) && product.gift > 0;
  if (bonus) {
    SetText("desc", services().system.CHANNEL() == CHANNEL_TEST_3PARTY_TW
                        ? panel_util::FormatParameters(i18n().Get("shop_gift_channel_test_3party_tw"),
                                                       {{"RECHARGE", product.num}, {"EXTRA", product.gift}})
                        : i18n().Format("shop_gift", {product.gift}));
  } else {
    SetText("desc", product.desc);
  }
  Find("limit_gift_img").SetVisible(bonus);
  root().SetVisible(true);
}

bool ShopPanel::IsThirdParty() const { return services().system.CHANNEL() == CHANNEL_TEST_3PARTY_TW; }

void ShopPanel::Init() {
  LoadLayout("ui/payment_panel.xml");
  Find("order_panel").SetVisible(false);
  SetText("title_text", i18n().Get("store_panel_title_text"));
  Find("payment_btn").SetVisible(IsThirdParty());
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  Find("payment_btn").OnRelease([this] {
    const auto& products = mirrors().payment->products_list();
    // On an empty list back() would be undefined behaviour, so the tap ends here, before the
    // sound.
    if (products.empty()) return;
    audio().PlayEffect("click");
    mirrors().payment->TryBuy(products.back());
  });
  graphic().RegisterEvent([this](const event::UpdatePaymentPanel&) {
    if (IsVisible()) UpdatePanel(mirrors().payment->products_list());
  });
}

void ShopPanel::Show() {
  Panel::Show();
  UpdatePanel(mirrors().payment->products_list());
}

void ShopPanel::UpdatePanel(const std::vector<ProductInfo>& products_list) {
  // An empty list leaves the cards unmade, so that a later list can still make them.
  if (cards_.empty() && !products_list.empty()) {
    auto& list = Find<engine::ListView>("goods_list");
    // The shared pointer keeps the border alive while it is out of the tree. It is added again
    // after the cards, so that it stays the last entry.
    const std::shared_ptr<engine::Node> border = engine::Share(Find("list_boader"));
    border->RemoveFromParent();
    for (int index = 0; index < std::ssize(products_list); ++index) {
      const ProductInfo& product = products_list[index];
      // Skipped products still count in the index: if the second of four is hidden, the cards
      // carry 0, 2 and 3.
      if (product.product_id == 0 || !product.on_sale || product.is_hide) continue;
      std::shared_ptr<engine::Node> node = engine::Clone(Find("order_panel"));
      node->SetName("pack_card");
      list.AddChild(node);
      auto& card = *cards_.emplace_back(std::make_unique<GoodsInfoSubPanel>(context()));
      card.Init(node, product, index);
    }
    list.AddChild(border);
  }
  for (const auto& card : cards_) {
    // A later list may be shorter than the one the cards were made from; the test keeps the index
    // within it.
    if (card->index() < std::ssize(products_list)) card->Show(products_list[card->index()]);
  }
}

}  // namespace game
