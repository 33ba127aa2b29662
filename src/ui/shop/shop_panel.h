#pragma once

#include <memory>
#include <vector>

#include "logic/products.h"
#include "ui/common/icon_template.h"
#include "ui/panel.h"

namespace game {

// One pack on the shelf: its diamonds, name, price, and the first purchase's bonus or its description. It buys the
// pack that it shows.
class GoodsInfoSubPanel : public Panel {
 public:
  using Panel::Panel;

  void Init(std::shared_ptr<engine::Node> root_node, const ProductInfo& product, int index);
  void Show(const ProductInfo& product);
  int index() const { return index_; }

 private:
  int index_ = 0;
  ProductInfo shown_;
  std::unique_ptr<IconTemplateWithTextPanel> icon_;
};

// The packs of diamonds of this build, one card each, bought through the device's store. The cards are made the
// first time the list is not empty and kept: later, each shows whatever pack then stands at its place.
class ShopPanel : public Panel {
 public:
  using Panel::Panel;

  void Init() override;
  void Show();
  void UpdatePanel(const std::vector<ProductInfo>& products_list);

 private:
  bool IsThirdParty() const;

  std::vector<std::unique_ptr<GoodsInfoSubPanel>> cards_;
};

}  // namespace game
