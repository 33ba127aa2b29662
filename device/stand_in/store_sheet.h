#pragma once

#include "device/stand_in/store_sdk.h"

namespace device {

// The stand-in store's own sheet: the order's product and price as the store lists them, the word that nothing is
// charged, and a button to buy and one to cancel. It lies over the running scene until one of them is pressed.
void OpenStoreSheet(engine::Engine& engine, StoreSdk& store, const StoreSdk::Order& order);

// Makes every order of this store wait on its sheet.
inline void UseStoreSheet(engine::Engine& engine, StoreSdk& store) {
  store.SetConfirmSheetPresenter(
      [&engine, &store](const StoreSdk::Order& order) { OpenStoreSheet(engine, store, order); });
}

}  // namespace device
