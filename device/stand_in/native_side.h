#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "device/device.h"
#include "engine/engine.h"
#include "engine/http/http.h"

namespace device {

struct PhoneOptions {
  TargetPlatform platform = TargetPlatform::kLinux;
  // As Android writes it, such as "th_TH".
  std::string locale = "en_US";
  int api_level = 2;
  bool use_arm64 = false;
  // The local server, which also plays the publisher's services. Ends in a slash.
  std::string service_url;
};

// What the parts of the stand-in phone share: the way back into the client, the way to the local
// server, and the record of what would have been reported to outside services.
class NativeSide {
 public:
  NativeSide(engine::Engine& engine, PhoneOptions options);

  engine::Engine& engine() const { return engine_; }
  const PhoneOptions& options() const { return options_; }

  void RegisterCallback(const std::string& name, NativeCallback callback) {
    callbacks_[name] = std::move(callback);
  }
  void SetEventHandler(std::function<void(const SdkEvent&)> handler) { event_handler_ = std::move(handler); }
  void ForgetClient();

  // Both reach the client in the next frame, never inside the call that caused them.
  void Answer(std::string callback_name, NativeAnswer answer);
  void Raise(SdkEvent event);

  // Posts to a path of the local server. `done` gets the answer's body, or nothing if none came.
  void CallService(const std::string& path, std::string body, std::function<void(std::optional<std::string>)> done);

  // A random text, the same for this name for as long as the game is installed.
  std::string Identifier(const std::string& name);

  // Nothing is sent anywhere; the latest reports are kept in memory.
  void Record(std::string report);
  const std::deque<std::string>& reports() const { return reports_; }

 private:
  engine::Engine& engine_;
  PhoneOptions options_;
  std::map<std::string, NativeCallback> callbacks_;
  std::function<void(const SdkEvent&)> event_handler_;
  std::vector<std::function<void()>> deliveries_;
  std::deque<std::string> reports_;
  engine::Lifetime lifetime_;
  engine::Subscription tick_;
};

}  // namespace device
