#pragma once

#include <memory>
#include <set>
#include <string>

#include "protocol/codec.h"
#include "util/event_listener.h"

namespace pb {
class CommonReturn;
}

namespace game {

struct Services;

// The only road to the game server. It posts each request by itself, hands each message of the reply
// to its one handler, and watches for replies that do not come.
class Network {
 public:
  explicit Network(Services& services);

  // Loads pb/protocol.pb. Only the messages that it describes are sent and handled.
  void RegisterProto();

  // `handler` takes a const reference to a message's generated type, and replaces any earlier one.
  template <class Handler>
  void RegisterEvent(Handler handler) {
    using Reply = HandledBy<Handler>;
    event_listener_.Register(Reply::descriptor(), [handler](const protocol::Message& reply) {
      handler(static_cast<const Reply&>(reply));
    });
  }
  // Calls a message's handler at once, as if it had arrived, but leaves no trace of it.
  void Dispatch(const protocol::Message& message) const {
    event_listener_.Dispatch(message.GetDescriptor(), message);
  }

  // The reply comes between frames, never inside this call.
  void Send(const protocol::Message& request);

  // While a token is held, every request carries it. An empty one ends the session.
  void SetSession(std::string reconnect_token, std::string user_id);
  const std::string& reconnect_token() const { return reconnect_token_; }
  const std::string& user_id() const { return user_id_; }

  // The watchdog, for every frame of the world scene: waiting after 3 seconds, lost after 10.
  void HeartBeat();
  // Every request stands alone, so there is no connection to lose or to clear.
  bool HasLostConnection() const { return false; }
  void Clear() {}

  // How many requests have failed or been given up. Replies do not say which request they answer, so
  // whoever waits for one stops waiting when this grows.
  int failures() const { return failures_; }

  // The last message that was handled; empty and null after `ForgetCurrentMessage`.
  const std::string& cur_msg_name() const { return cur_msg_name_; }
  const std::shared_ptr<const protocol::Message>& cur_msg_content() const { return cur_msg_content_; }
  void ForgetCurrentMessage();

 private:
  void OnResponse(int status, const std::string& body);
  void Handle(const std::shared_ptr<const pb::GS2CS>& batch, const pb::GS2CS::Element& element);
  void PromptFailure(const pb::CommonReturn& failure);
  void StopWaiting();
  void Log(bool is_request, const std::string& name, const protocol::Message& envelope);

  Services& services_;
  protocol::Codec codec_;
  std::set<std::string> registered_names_;
  SingleEventListener<const protocol::MessageType*, protocol::Message> event_listener_;

  std::string reconnect_token_;
  std::string user_id_;
  int64_t r_ = 0;
  // By the server's clock; none while no reply is awaited.
  std::optional<double> last_send_time_;
  bool is_waiting_ = false;
  int failures_ = 0;

  std::string cur_msg_name_;
  std::shared_ptr<const protocol::Message> cur_msg_content_;
};

}  // namespace game
