#include "device/stand_in/store_sdk.h"

#include <nlohmann/json.hpp>

#include "device/stand_in/sdk_texts.h"

namespace device {

void StoreSdk::PurchaseOnGooglePlay(const std::string& /*product_id*/, const std::string& /*partner_order_id*/) {
  side_.Answer("SET_PURCHASE_RET",
               {nlohmann::json{{"retcode", 1}, {"retmsg", SdkText(side_.engine(), "not_for_sale")}}.dump()});
}

void StoreSdk::PurchaseOnAppStore(const std::string& /*product_id*/, const std::string& /*partner_order_id*/) {
  side_.Answer("SET_PURCHASE_RET", {SdkText(side_.engine(), "not_for_sale"), 1});
}

}  // namespace device
