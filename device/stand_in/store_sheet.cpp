/*
 * Builds the confirm sheet for one order and ties its two buttons to the store's Confirm and
 * Cancel. The sheet opens with the product id and no price, and LookUp fills in the listing when
 * it arrives. Callbacks hold the engine and the store by reference, so both must outlive the sheet
 * and any lookup under way.
 */
#include "device/stand_in/store_sheet.h"

#include <fmt/format.h>

#include "device/stand_in/sdk_texts.h"
#include "engine/widget/button.h"
#include "engine/widget/layouts.h"

namespace device {

void OpenStoreSheet(engine::Engine& engine, StoreSdk& store, const StoreSdk::Order& order) {
  // A native sheet lies above everything that the game draws.
  constexpr int kAboveTheGame = 100000;
  // Without a scene there is nowhere to show the sheet. Cancelling frees the store; a bare return
  // would leave the order waiting and make each later purchase fail as busy.
  if (engine.stage().running_scene() == nullptr) return store.Cancel();
  const auto sheet = engine.layouts().Load("ui/store_sheet.xml");
  sheet->SetName("store_sheet");
  sheet->Find<engine::Text>("title").SetString(SdkText(engine, "sheet_title"));
  sheet->Find<engine::Text>("product_label").SetString(SdkText(engine, "sheet_product"));
  // The listing comes between frames; until then, and if the store cannot say, the product's own id.
  sheet->Find<engine::Text>("product").SetString(order.product_id);
  sheet->Find<engine::Text>("price").SetString("");
  // Held weakly because the sheet may be closed before the listing arrives; the answer is then
  // dropped.
  store.LookUp(order, [&engine, shown = std::weak_ptr(sheet)](std::optional<StoreSdk::Listing> listing) {
    const auto node = shown.lock();
    if (!node || !listing) return;
    std::string name = SdkText(engine, "sheet_pack");
    // Only the first mark is replaced: "%d gems" with 60 diamonds reads "60 gems". A text without
    // the mark is shown as it is.
    if (const size_t at = name.find("%d"); at != std::string::npos)
      name.replace(at, 2, std::to_string(listing->diamonds));
    node->Find<engine::Text>("product").SetString(name);
    node->Find<engine::Text>("price").SetString(fmt::format("US$ {:.2f}", listing->price));
  });
  sheet->Find<engine::Text>("note").SetString(SdkText(engine, "sheet_note"));

  // These callbacks live in the sheet's own buttons, so a shared pointer here would make the sheet
  // keep itself alive.
  const auto close = [shown = std::weak_ptr(sheet)] {
    if (const auto node = shown.lock()) node->RemoveFromParent();
  };
  // One name serves both as the button's name in the layout and as the key of its title.
  const auto wire = [&](const char* button, std::function<void()> action) {
    auto& widget = sheet->Find<engine::Button>(button);
    widget.SetTitle(SdkText(engine, button));
    widget.OnRelease([close, action = std::move(action)] {
      close();
      action();
    });
  };
  wire("sheet_buy", [&store] { store.Confirm(); });
  wire("sheet_cancel", [&store] { store.Cancel(); });
  engine.stage().running_scene()->AddChild(sheet, kAboveTheGame);
}

}  // namespace device
