#include "device/stand_in/native_side.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <array>
#include <utility>

#include "engine/files/key_value_store.h"

namespace device {

NativeSide::NativeSide(engine::Engine& engine, PhoneOptions options)
    : engine_(engine), options_(std::move(options)), tick_(engine.scheduler().EveryFrame([this](double) {
        for (const auto& deliver : std::exchange(deliveries_, {})) engine_.errors().Guard(deliver);
      })) {}

void NativeSide::ForgetClient() {
  callbacks_.clear();
  event_handler_ = nullptr;
}

void NativeSide::Answer(std::string callback_name, NativeAnswer answer) {
  deliveries_.emplace_back([this, name = std::move(callback_name), answer = std::move(answer)] {
    engine::Notify(callbacks_[name], answer);
  });
}

void NativeSide::Raise(SdkEvent event) {
  deliveries_.emplace_back([this, event = std::move(event)] { engine::Notify(event_handler_, event); });
}

void NativeSide::CallService(const std::string& path, std::string body,
                             std::function<void(std::optional<std::string>)> done) {
  constexpr double kPatienceSeconds = 10;
  engine_.http().Send(
      {.url = options_.service_url + path, .body = std::move(body), .timeout_seconds = kPatienceSeconds}, lifetime_,
      [done = std::move(done)](const engine::HttpResponse& response) {
        done(response.status == 200 ? std::optional(response.body) : std::nullopt);
      });
}

std::string NativeSide::Identifier(const std::string& name) {
  const std::string key = "phone_" + name;
  if (engine_.key_values().GetString(key).empty()) {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw engine::Error("no randomness for an identifier");
    engine_.key_values().SetString(key, fmt::format("{:02x}", fmt::join(bytes, "")));
  }
  return engine_.key_values().GetString(key);
}

void NativeSide::Record(std::string report) {
  constexpr size_t kReportsKept = 1000;
  reports_.push_back(std::move(report));
  if (reports_.size() > kReportsKept) reports_.pop_front();
}

}  // namespace device
