/*
 * Builds the shop's rows from the rule tables. The edition, read from the system service, picks
 * together with the store which packs are listed, and also the language of each name and
 * description.
 */
#include "logic/products.h"

#include <fmt/core.h>

#include "util/services.h"

namespace game {

namespace {

rules::Edition EditionOf(Services& services) {
  using enum rules::Edition;
  // Thailand is asked first, so it wins if both answers are true.
  return services.system.isTailand() ? kThai : services.system.isTaiwanNew() ? kTaiwanNew : kDefault;
}

}  // namespace

std::vector<ProductInfo> BuiltInProducts(Services& services, std::string_view store) {
  using enum rules::Edition;
  constexpr int kRate = 20;
  const rules::Edition edition = EditionOf(services);
  const bool google_play = store == rules::PAY_GOOGLE_PLAY;
  std::vector<ProductInfo> products;
  for (const rules::Pack& pack : rules::PacksOf(edition, store)) {
    ProductInfo& product = products.emplace_back(ProductInfo{pack});
    product.gift = pack.num;
    // The division drops the remainder: 50 diamonds give 2.
    product.kprice = pack.num / kRate;
    product.rate = kRate;
    if (edition == kThai) {
      product.name = fmt::format("{} Diamond", pack.num);
      product.desc = Format(services.i18n.Get("buyitem_desc_th"), {pack.num});
    } else {
      product.name = fmt::format("{}鑽石", pack.num);
      // The Google Play listing's first description names 0.99 dollars, as that listing words it, whatever the
      // pack costs there.
      const double named = google_play && pack.product_id == 1 ? 0.99 : pack.price;
      // Only the new Taiwan edition names a price; in the default one the gap stays empty.
      product.desc =
          fmt::format("儲值{}獲得 {}", edition == kTaiwanNew ? fmt::format("{}美元", named) : "", product.name);
    }
  }
  return products;
}

}  // namespace game
