/*
 * Carries the game's calls to the phone over to the engine, the store, the accounts or the phone's
 * record. A purchase is only handed to the store here; its outcome comes back as an event, so a
 * true from buyProduct means that the order was passed on, not that it succeeded. Analytics calls
 * each end as one line of words in the record.
 */
#include "device/stand_in/phone_services.h"

#include <fmt/core.h>

#include "device/side_border.h"
#include "engine/input/input.h"

namespace device {

std::optional<std::string> StandInQuelt::getDataFromFile(const std::string& path) {
  // The name is checked before it is joined to the resource root; one that fails the check gives
  // nothing, and no file is read.
  return engine::IsContainedName(path) ? engine::ReadFile(side_.engine().files().resource_root() / path)
                                       : std::nullopt;
}

void StandInQuelt::createBorder(const std::string& image) {
  engine::Node* scene = side_.engine().stage().running_scene();
  const std::shared_ptr<engine::Node> border = MakeSideBorder(side_.engine(), image);
  if (scene != nullptr && border != nullptr) scene->AddChild(border);
}

void StandInQuelt::simTouch(engine::Vec2 pixel) {
  side_.engine().input().Tap(side_.engine().view().ToDesign(pixel));
}

bool StandInPlatformSdk::setUserInfo(const std::string& info) {
  side_.Record("setUserInfo " + info);
  return true;
}

bool StandInPlatformSdk::exit() {
  side_.engine().Quit();
  return true;
}

bool StandInPlatformSdk::signOut() {
  // The event goes out before SignOut because its status depends on the user id still held: 0 when
  // there is one, 1 when it is empty.
  side_.Raise(SignoutResult{.status = accounts_.uid().empty() ? 1 : 0});
  accounts_.SignOut();
  return true;
}

bool StandInPlatformSdk::addTransactionObserver() {
  store_.DeliverReceipts();
  return true;
}

bool StandInPlatformSdk::queryProductList(const std::string& product_ids) {
  store_.QueryProductList(product_ids);
  return true;
}

bool StandInPlatformSdk::buyProduct(std::optional<int> pay_platform, int quantity, const std::string& order) {
  const size_t bar = order.find('|');
  // A false here means that the store never saw the order, so no event follows.
  if (!hasPayPlatform(pay_platform) || quantity != 1 || bar == std::string::npos) return false;
  // Splits at the first bar: "gem6|7_99" is product "gem6" and partner order "7_99". Further bars
  // stay in the partner order.
  store_.Purchase({StoreSdk::Road::kEvents, order.substr(0, bar), order.substr(bar + 1)});
  return true;
}

bool StandInPlatformSdk::finishTransaction(const std::string& trade_no) {
  store_.FinishTransaction(trade_no);
  return true;
}

void StandInAnalytics::buyBloodDiamond(double price, int pay_platform, int64_t amount) {
  side_.Record(fmt::format("buyBloodDiamond {} {} {}", price, pay_platform, amount));
}

void StandInAnalytics::useBloodDiamond(const std::string& source, int64_t amount, double price) {
  side_.Record(fmt::format("useBloodDiamond {} {} {}", source, amount, price));
}

void StandInAnalytics::Record(std::string call, const std::vector<std::string>& values) {
  for (const std::string& value : values) call += " " + value;
  side_.Record(std::move(call));
}

}  // namespace device
