#include "logic/products.h"

#include <fmt/core.h>

#include "util/services.h"

namespace game {

std::vector<ProductInfo> BuiltInProducts(Services& services, std::string_view store) {
  using enum rules::Edition;
  constexpr int kRate = 20;
  const rules::Edition edition = services.system.isTailand()     ? kThai
                                 : services.system.isTaiwanNew() ? kTaiwanNew
                                                                 : kDefault;
  std::vector<ProductInfo> products;
  for (const rules::Pack& pack : rules::PacksOf(edition, store)) {
    ProductInfo& product = products.emplace_back(ProductInfo{pack});
    product.gift = pack.num;
    product.kprice = pack.num / kRate;
    product.rate = kRate;
    if (edition == kThai) {
      product.name = fmt::format("{} Diamond", pack.num);
      product.desc = Format(services.i18n.Get("buyitem_desc_th"), {pack.num});
    } else {
      product.name = fmt::format("{}鑽石", pack.num);
      product.desc = fmt::format("儲值{}獲得 {}", edition == kTaiwanNew ? fmt::format("{}美元", pack.price) : "",
                                 product.name);
    }
  }
  return products;
}

}  // namespace game
