#pragma once

#include <string>

#include "device/stand_in/native_side.h"

namespace device {

// The stand-in store. It has no goods, so it turns every purchase down in its road's own form.
class StoreSdk {
 public:
  explicit StoreSdk(NativeSide& side) : side_(side) {}

  // The account SDK's roads, which answer through "SET_PURCHASE_RET".
  void PurchaseOnGooglePlay(const std::string& product_id, const std::string& partner_order_id);
  void PurchaseOnAppStore(const std::string& product_id, const std::string& partner_order_id);

 private:
  NativeSide& side_;
};

}  // namespace device
