#pragma once

#include "device/services.h"
#include "engine/engine.h"
#include "engine/http/http.h"

namespace game {

// What a build runs on where the native side brings no SDK: guests only, no store, no events.
// (The fallback for analytics is the interface itself, whose calls do nothing.)
class FallbackPlatformSdk : public device::PlatformSDK {
 public:
  void registerEventHandler(std::function<void(const device::SdkEvent&)> /*handler*/) override {}
  bool hasAccountPlatform(const std::variant<std::monostate, int, std::string>& platform) override {
    const auto* name = std::get_if<std::string>(&platform);
    return name != nullptr && *name == "guest";
  }
  bool hasPayPlatform(std::optional<int> /*platform*/) override { return false; }
  void initFeedback(const std::string& /*analytics_key*/) override {}
  bool removeTransactionObserver() override { return true; }
  std::optional<std::string> getUUID() override { return "jvpvioln-bsoj-g6z9-2ltv-847zf3bzqaqh"; }
};

// HTTP through the engine.
class FallbackHttpClient : public device::HttpClient {
 public:
  explicit FallbackHttpClient(engine::Engine& engine) : engine_(engine) {}

  void init(Callback callback) override { callback_ = std::move(callback); }
  void get(const std::string& url, const std::string& tag) override;
  void post(const std::string& url, const std::string& body, const std::string& tag) override;

 private:
  engine::Engine& engine_;
  Callback callback_;
  engine::Lifetime lifetime_;
};

}  // namespace game
