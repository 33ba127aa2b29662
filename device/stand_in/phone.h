#pragma once

#include <memory>

#include "device/stand_in/accelerometer.h"
#include "device/stand_in/bridges.h"
#include "device/stand_in/phone_services.h"

namespace device {

// Plays any of the six platforms on this machine. As a phone it has its own SDK and analytics; as
// a desktop it leaves those to the client's fallbacks, like the real thing.
class StandInPhone : public Device {
 public:
  StandInPhone(engine::Engine& engine, PhoneOptions options, std::unique_ptr<engine::CredentialStore> credentials)
      : side_(engine, std::move(options)), credentials_(std::move(credentials)), accelerometer_(engine) {}

  TargetPlatform platform() const override { return side_.options().platform; }
  bool UseArm64() const override { return side_.options().use_arm64; }

  StaticBridges& bridges() override { return bridges_; }
  Quelt& quelt() override { return quelt_; }
  AppleQuelt& apple_quelt() override { return bridges_; }
  engine::CredentialStore& credentials() override { return *credentials_; }

  PlatformSDK* platform_sdk() override { return IsPhone() ? &platform_sdk_ : nullptr; }
  Analytics* analytics() override { return IsPhone() ? &analytics_ : nullptr; }
  HttpClient* http_client() override { return nullptr; }

  void SetMessageHook(std::function<void()> hook) override { message_hook_ = std::move(hook); }
  void ForgetClient() override {
    message_hook_ = nullptr;
    side_.ForgetClient();
  }

  // The phone's own side, for whoever plays its part.
  NativeSide& side() { return side_; }
  AccountSdk& accounts() { return accounts_; }
  StoreSdk& store() { return store_; }
  StandInAccelerometer& accelerometer() { return accelerometer_; }
  void ReceivePushedMessage() const { engine::Notify(message_hook_); }

 private:
  bool IsPhone() const { return platform() >= TargetPlatform::kAndroid; }

  NativeSide side_;
  std::unique_ptr<engine::CredentialStore> credentials_;
  AccountSdk accounts_{side_};
  StoreSdk store_{side_};
  StandInBridges bridges_{side_, accounts_, store_};
  StandInQuelt quelt_{side_};
  StandInPlatformSdk platform_sdk_{side_, accounts_, store_};
  StandInAnalytics analytics_{side_};
  std::function<void()> message_hook_;
  StandInAccelerometer accelerometer_;
};

}  // namespace device
