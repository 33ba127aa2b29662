#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rules {

inline constexpr char PAY_GOOGLE_PLAY[] = "googleplay";
inline constexpr char PAY_APP_STORE[] = "appstore";

// Each edition of the app has its own listing in each store.
enum class Edition { kDefault, kThai, kTaiwanNew };

// A pack of blood diamonds as a store lists it. The first purchase of each brings as many again.
struct Pack {
  int product_id = 0;
  std::string app_purchase_name;
  int num = 0;
  double price = 0;  // US dollars.
};

// In shop order.
std::vector<Pack> PacksOf(Edition edition, std::string_view store);

// In any edition's listing of that store.
std::optional<Pack> FindPack(std::string_view store, std::string_view app_purchase_name);

}  // namespace rules
