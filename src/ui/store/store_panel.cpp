/*
 * Lists the store's goods, one row each, with a button that opens the purchase box. Show makes
 * rows as the list grows and keeps them for later, hiding those not needed. Positions count from
 * 1, as the store does, so the goods at a position are in rows_[position - 1].
 */
#include "ui/store/store_panel.h"

#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "logic/store.h"
#include "ui/common/panel_util.h"
#include "ui/home/home_screens.h"
#include "ui/store/store_msgbox.h"

namespace game {

void StorePanel::Init() {
  LoadLayout("ui/store_panel.xml");
  SetText("title_text", i18n().Get("store_panel_title_text"));
  Find("order_panel").SetVisible(false);
  // The shared pointer is taken first, because it has to keep the border alive once it leaves its
  // parent.
  border_ = engine::Share(Find("list_boader"));
  border_->RemoveFromParent();
  OnClick("back_btn", [this] { graphic().DispatchEvent(event::HideWorldSubScene{}); });
  OnClick("payment_btn", [this] {
    if (panel_util::CanPay(context())) OpenSubScene(screen::ShopSubScene{});
  });
}

void StorePanel::Show() {
  const Store& store = *mirrors().store;
  const int count = store.GetGoodsNum();
  // Rows are added but not removed: after 8 goods, a list of 5 hides rows 6 to 8.
  if (std::ssize(rows_) < count) AddRows(count);
  for (int position = 1; position <= std::ssize(rows_); ++position) {
    Row& row = rows_[position - 1];
    row.node->SetVisible(position <= count);
    if (position <= count) ShowRow(row, position);
  }
  // Comes after the rows are shown or hidden, so that the list is arranged by what is now visible.
  Find<engine::ListView>("goods_list").ArrangeItems();
  Panel::Show();
}

void StorePanel::AddRows(int count) {
  auto& list = Find<engine::ListView>("goods_list");
  // Taken out before the new rows go in, so that it can be added again after them and stay last.
  border_->RemoveFromParent();
  for (int position = static_cast<int>(rows_.size()) + 1; position <= count; ++position) {
    Row& row = rows_.emplace_back();
    row.node = engine::Clone(Find("order_panel"));
    row.node->SetName("goods_row");
    row.node->SetVisible(true);
    auto& buy = row.node->Find<engine::Widget>("buy_btn");
    buy.SetTag(position);
    // The position can be fixed here, because a row shows the goods at this place for as long as
    // it exists.
    OnClick(buy, [this, position] { OpenPanel(screen::StoreMsgbox{.index = position}); });
    list.AddChild(row.node);
    row.icon = std::make_unique<IconTemplateWithoutTextPanel>(context());
    row.icon->Init(row.node.get());
    row.icon->SetPosition(70, row.node->size().height / 2);
  }
  // The list closes with its border, below the last row.
  list.AddChild(border_);
}

void StorePanel::ShowRow(Row& row, int position) {
  const GoodsInfo* goods = mirrors().store->GetGoodsInfo(position);
  // Show has just made the row visible, so a position without goods has to hide it again.
  if (goods == nullptr) return row.node->SetVisible(false);
  // An icon that is not among the known pictures is replaced by the gift.
  const std::string icon = panel_util::KnownPicture(engine().pictures(), goods->icon, "icon/global/gift.png");
  // A quality of 0 or less is passed to the icon as 1, while 3 stays 3.
  row.icon->Show(IconTemplate::Thing::store, true, goods->id, icon, goods->quality > 0 ? goods->quality : 1);
  auto& name = row.node->Find<engine::Text>("name");
  name.SetString(goods->name);
  if (goods->quality != 0) {
    name.SetTextColor(engine::Color::Rgb(client_constants::TEXT_QUALITY_COLOR(goods->quality)));
    name.SetOutline({engine::Color::Rgb(0x1B1622), 3});
  }
  row.node->Find<engine::Text>("desc").SetString(goods->desc);
  row.node->Find<engine::Text>("price").SetString(std::to_string(goods->price));
}

}  // namespace game
