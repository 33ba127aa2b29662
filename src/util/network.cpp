/*
 * Wraps a message in an envelope, encodes it and posts it; the reply comes back through
 * `OnResponse`, which decodes a batch and passes its elements one by one to `Handle`.
 * `RegisterProto` has to run first, since `Send` throws for a name that is not registered.
 * `last_send_time_` ties the two halves together: `Send` sets it, `HeartBeat` measures from it,
 * and a reply or a timeout clears it.
 */
#include "util/network.h"

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "protocol/session.pb.h"
#include "util/core_events.h"
#include "util/services.h"

namespace game {
namespace {

constexpr double kWaitingAfterSeconds = 3;
constexpr double kLostAfterSeconds = 10;

}  // namespace

Network::Network(Services& services)
    : services_(services), codec_(services.build_settings.cipher_seed, services.build_settings.SWITCH_ENC) {}

void Network::RegisterProto() {
  const std::string file = "pb/protocol.pb";
  auto names = protocol::ReadMessageNames(services_.device.quelt().getDataFromFile(file).value_or(""));
  if (!names) throw engine::Error(file + " is missing or does not describe the envelopes");
  // Replaced only after a successful read, so a failed reload keeps the earlier names.
  registered_names_ = std::move(*names);
}

void Network::SetSession(std::string reconnect_token, std::string user_id) {
  reconnect_token_ = std::move(reconnect_token);
  user_id_ = std::move(user_id);
}

void Network::Send(const protocol::Message& request) {
  const std::string& name = protocol::NameOf(request);
  if (!registered_names_.contains(name)) throw engine::Error(name + " is not in the registered descriptor set");

  pb::C2GS envelope;
  protocol::SetContent(envelope, request);
  // Counts the requests of a session: the last one without a token has 0, and those after it with
  // a token have 1, 2, 3.
  r_ = reconnect_token_.empty() ? 0 : r_ + 1;
  envelope.set_r(r_);
  if (!reconnect_token_.empty()) {
    envelope.set_sid(reconnect_token_);
    envelope.set_uid(user_id_);
  }
  Log(true, name, envelope);
  // A later request overwrites the time, so the watchdog counts from the newest one.
  last_send_time_ = services_.time.Now();
  services_.http_client.Post(services_.system.SERVER_URL, "network", codec_.Encode(envelope),
                             [this](int status, const std::string& body) { OnResponse(status, body); });
}

void Network::OnResponse(int status, const std::string& body) {
  // Comes first, even for a failed reply. A handler below may call `Send`, whose fresh time must
  // not be cleared, and `SetNow` may move the clock that the old time was taken from.
  StopWaiting();
  const auto batch = std::make_shared<pb::GS2CS>();
  // A status other than 200 skips decoding. A body that decodes but carries no `now` counts as
  // damaged, since the clock is set from it.
  if (status != 200 || !codec_.Decode(body, *batch) || !batch->has_now()) {
    ++failures_;
    const std::string line =
        fmt::format("http post response code:{}{}", status, status == 200 ? " with a damaged body" : "");
    services_.logger.nslog(line);
    services_.logger.println(line);
    return services_.graphic.DispatchEvent(event::ShowPromptPanel{"account_connect_failure"});
  }
  services_.time.SetNow(batch->now());
  for (const pb::GS2CS::Element& element : batch->gs2cs()) Handle(batch, element);
}

void Network::Handle(const std::shared_ptr<const pb::GS2CS>& batch, const pb::GS2CS::Element& element) {
  const protocol::Message* message = protocol::Content(element);
  if (message == nullptr || !registered_names_.contains(protocol::NameOf(*message))) return ForgetCurrentMessage();

  const std::string& name = protocol::NameOf(*message);
  Log(false, name, element);
  // A handler that fails costs its own message, not the rest of the batch.
  services_.engine.errors().Guard([&] { Dispatch(*message); });
  // Set after the dispatch, so a handler still sees the previous message here, and a
  // `ForgetCurrentMessage` made inside it is overwritten.
  cur_msg_name_ = name;
  // Points at the message but shares ownership of the whole batch, which the message lives in.
  cur_msg_content_ = {batch, message};
  if (element.HasExtension(pb::commonReturn)) {
    services_.engine.errors().Guard([&] { PromptFailure(element.GetExtension(pb::commonReturn)); });
  }
}

void Network::PromptFailure(const pb::CommonReturn& failure) {
  // Only 1 is prompted and counted as a failure; other values pass in silence.
  if (failure.ret() != 1) return;
  ++failures_;
  std::string text =
      failure.code() == "core.serverClose" ? services_.i18n.Get("server_is_maintaining") : failure.msg();
  if (text.empty()) {
    // Parsing without exceptions, since the debug text need not be JSON. `find` on anything but an
    // object gives the end, and the text stays empty.
    const auto debug = nlohmann::json::parse(failure.debug(), nullptr, false);
    if (const auto desc = debug.find("desc"); desc != debug.end() && desc->is_string()) text = *desc;
  }
  services_.graphic.DispatchEvent(event::ShowPromptPanel::Ready(services_.logger.getShortString(text)));
}

void Network::ForgetCurrentMessage() {
  cur_msg_name_.clear();
  cur_msg_content_.reset();
}

void Network::HeartBeat() {
  if (!last_send_time_) return;
  const double waited = services_.time.Now() - *last_send_time_;
  // At 3.1 seconds waiting starts, the frames up to 10 do nothing, and the first one past 10 gives
  // up. If one long frame jumps from 2 to 12 seconds, it only starts the waiting and the next
  // frame reports the loss. A reply that comes after giving up is still handled if its callback is
  // still held.
  if (waited > kWaitingAfterSeconds && !is_waiting_) {
    is_waiting_ = true;
    services_.graphic.DispatchEvent(event::StartWaiting{});
  } else if (waited > kLostAfterSeconds) {
    ++failures_;
    services_.graphic.DispatchEvent(event::LostConnection{});
    StopWaiting();
  }
}

void Network::StopWaiting() {
  last_send_time_.reset();
  // Keeps `FinishWaiting` paired with a `StartWaiting`: a quick reply raises neither.
  if (!is_waiting_) return;
  is_waiting_ = false;
  services_.graphic.DispatchEvent(event::FinishWaiting{});
}

void Network::Log(bool is_request, const std::string& name, const protocol::Message& envelope) {
  Logger& logger = services_.logger;
  const std::string direction = is_request ? "send:" : "receive:";
  const bool in_full = services_.system.isWindowsOrMac();
  if (!in_full) logger.nslog(direction + name);
  // Leaves before the JSON is built when neither the console nor the log files would take it.
  if (!in_full && !logger.openning()) return;

  const std::string json = protocol::ToLogText(envelope);
  const auto now = static_cast<std::time_t>(services_.engine.DeviceTime());
  const std::string stamp = fmt::format("[{:%Y-%m-%d %H:%M:%S}]", fmt::localtime(now));
  if (in_full) logger.nslog(direction + stamp + json);
  logger.println(is_request ? stamp + json : json);
  is_request ? logger.logSend(name, json) : logger.logRecv(name, json);
}

}  // namespace game
