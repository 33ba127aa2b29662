#pragma once

#include <functional>

#include "device/natives.h"
#include "device/services.h"
#include "engine/files/credential_store.h"

namespace device {

enum class TargetPlatform { kWindows = 0, kLinux = 1, kMac = 2, kAndroid = 3, kIphone = 4, kIpad = 5 };

// Everything outside the client that is not the engine: what a port to a real phone supplies.
// It outlives the client, which a hot update destroys and makes anew.
class Device {
 public:
  virtual ~Device() = default;

  virtual TargetPlatform platform() const = 0;
  virtual bool UseArm64() const = 0;

  virtual StaticBridges& bridges() = 0;
  virtual Quelt& quelt() = 0;
  // Asked for on iPhone, iPad and Mac only.
  virtual AppleQuelt& apple_quelt() = 0;
  virtual engine::CredentialStore& credentials() = 0;

  // Null where the native side puts no object of its own in the place of the client's fallback.
  virtual PlatformSDK* platform_sdk() = 0;
  virtual Analytics* analytics() = 0;
  virtual HttpClient* http_client() = 0;

  // The hook that the native side calls when a pushed message arrives.
  virtual void SetMessageHook(std::function<void()> hook) = 0;
  // The client is about to go: nothing that it registered may be called again.
  virtual void ForgetClient() = 0;
};

}  // namespace device
