#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/packs.h"

namespace game {

struct Services;

// One row of the diamond shop.
struct ProductInfo : rules::Pack {
  std::string name;
  std::string desc;
  // The bonus of a first purchase.
  int gift = 0;
  // The price that stood here before the store named its own.
  std::optional<double> real_price;
  // For the store.
  int kprice = 0;
  int rate = 0;
  bool on_sale = true;
  bool is_hide = false;
};

// What this build's edition sells in that store.
std::vector<ProductInfo> BuiltInProducts(Services& services, std::string_view store);

}  // namespace game
