/*
 * Answers the phone interfaces that the game calls, on top of one NativeSide. Fixed answers are
 * given in place; the rest goes to the engine, the accounts, the store or the phone's record. The
 * classes hold plain references and own nothing they use, so the native side, the accounts and the
 * store must outlive them. Results of purchases and sign-outs reach the game through the handler
 * that registerEventHandler passes on, not through return values.
 */
#pragma once

#include "device/stand_in/account_sdk.h"
#include "device/stand_in/store_sdk.h"

namespace device {

class StandInQuelt : public Quelt {
 public:
  explicit StandInQuelt(NativeSide& side) : side_(side) {}

  std::optional<std::string> getDataFromFile(const std::string& path) override;
  void exitGame() override { side_.engine().Quit(); }
  void createBorder(const std::string& image) override;
  void simTouch(engine::Vec2 pixel) override;
  std::optional<int> getApiVersion() override { return side_.options().api_level; }

 private:
  NativeSide& side_;
};

class StandInPlatformSdk : public PlatformSDK {
 public:
  StandInPlatformSdk(NativeSide& side, AccountSdk& accounts, StoreSdk& store)
      : side_(side), accounts_(accounts), store_(store) {}

  void registerEventHandler(std::function<void(const SdkEvent&)> handler) override {
    side_.SetEventHandler(std::move(handler));
  }
  bool hasAccountPlatform(const std::variant<std::monostate, int, std::string>& platform) override {
    // Index 0 is std::monostate, so a number or a string counts as an account platform whatever
    // its value, and only an unset one does not.
    return platform.index() != 0;
  }
  // An empty optional never equals a number, so only a given 0 passes. buyProduct relies on this
  // to turn away other platforms.
  bool hasPayPlatform(std::optional<int> platform) override { return platform == 0; }
  void initFeedback(const std::string& analytics_key) override { side_.Record("initFeedback " + analytics_key); }
  // addTransactionObserver hands in receipts but registers nothing, so there is nothing to take
  // down.
  bool removeTransactionObserver() override { return true; }

  std::optional<std::string> getUUID() override { return side_.Identifier("uuid"); }
  std::optional<std::string> getDeviceType() override { return "stand-in phone"; }
  bool setUserInfo(const std::string& info) override;
  bool exit() override;
  bool signOut() override;

  bool addTransactionObserver() override;
  bool queryProductList(const std::string& product_ids) override;
  // `order` is the store product id, "|" and the partner order id.
  bool buyProduct(std::optional<int> pay_platform, int quantity, const std::string& order) override;
  bool finishTransaction(const std::string& trade_no) override;

 private:
  NativeSide& side_;
  AccountSdk& accounts_;
  StoreSdk& store_;
};

// Writes every call into the phone's record.
class StandInAnalytics : public Analytics {
 public:
  explicit StandInAnalytics(NativeSide& side) : side_(side) {}

  void startWithAppkey(const std::string& key, const std::string& channel) override {
    Record("startWithAppkey", {key, channel});
  }
  void startAdSensor(const std::string& key, const std::string& channel) override {
    Record("startAdSensor", {key, channel});
  }
  void startAdTracking(const std::string& key, const std::string& channel) override {
    Record("startAdTracking", {key, channel});
  }
  void startLevel(const std::string& level) override { Record("startLevel", {level}); }
  void finishLevel(const std::string& level) override { Record("finishLevel", {level}); }
  void failLevel(const std::string& level) override { Record("failLevel", {level}); }
  void triggerEvent(const std::string& name, const std::vector<std::string>& values) override {
    Record("triggerEvent " + name, values);
  }
  void buyBloodDiamond(double price, int pay_platform, int64_t amount) override;
  void useBloodDiamond(const std::string& source, int64_t amount, double price) override;

 private:
  // Joins the call and its values with spaces: startLevel with "3" is recorded as "startLevel 3".
  // Values are not quoted, so a space inside one looks like a separator.
  void Record(std::string call, const std::vector<std::string>& values);

  NativeSide& side_;
};

}  // namespace device
