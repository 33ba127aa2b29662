#pragma once

#include "device/stand_in/account_sdk.h"
#include "device/stand_in/store_sdk.h"

namespace device {

// The stand-in phone's native classes, as Android and the Apple family each reach them. A call
// that a real phone would not find (the wrong platform, class, method or types) does not run here either.
class StandInBridges : public StaticBridges, public AppleQuelt {
 public:
  StandInBridges(NativeSide& side, AccountSdk& accounts, StoreSdk& store);

  std::optional<NativeValue> android_static_call(const std::string& class_path, const std::string& method,
                                                 const std::vector<NativeValue>& arguments,
                                                 const std::string& descriptor) override;
  std::optional<NativeValue> ios_static_call(const std::string& class_name, const std::string& method) override;

  void registerHandler(const std::string& name, NativeCallback callback) override;
  void login(const std::string& user, const std::string& password) override;
  void register_(const std::string& user, const std::string& password) override {
    accounts_.Register(user, password);
  }
  void loginGuest() override { accounts_.LoginGuest(); }
  void loginFacebook() override { accounts_.LoginFacebook(); }
  void bind(const std::string& email, const std::string& password) override { accounts_.Bind(email, password); }
  void exit() override;
  void getServerList() override { accounts_.GetServerList(); }
  void setServerId(const std::string& region_id) override { accounts_.SetRegionId(region_id); }
  void showFloatWin(const std::string& role_id, int position) override;
  void hideFloatWin() override { side_.Record("hideFloatWin"); }
  void purchase(const std::string& product_id, const std::string& partner_order_id, int quantity) override;
  void reportConversion(const std::string& action_type) override {
    side_.Record("reportConversion " + action_type);
  }
  void reportPartytrack(int event_id) override { side_.Record("reportPartytrack " + std::to_string(event_id)); }
  void reportPartytrackPayment(const std::string& item, int count, float price,
                               const std::string& currency) override;
  void reportAppFlyer(const std::string& event, const std::string& value) override;

 private:
  using Arguments = const std::vector<NativeValue>&;
  using Method = std::function<NativeValue(Arguments)>;

  void AddScriptHelperMethods();
  void AddPlatformMethods();

  NativeSide& side_;
  AccountSdk& accounts_;
  StoreSdk& store_;
  // By class path, ".", name and descriptor.
  std::map<std::string, Method> android_methods_;
};

}  // namespace device
