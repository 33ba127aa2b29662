#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "binding/fallbacks.h"
#include "protocol/codec.h"

namespace rig {

// Sits between a client and real HTTP. It keeps the game's requests and replies for a test to
// read, and holds, spoils or forges replies on demand.
class Wire : public device::HttpClient {
 public:
  Wire(engine::Engine& engine, protocol::Codec codec);

  // Replies wait from `Hold` until `Release`, and then arrive in order; `Drop` loses them instead.
  void Hold() { holding_ = true; }
  void Release();
  void Drop();

  // The next request never reaches the server, and is answered so.
  void FailNext(int status, std::string body = "") { substitutes_.push_back({status, std::move(body)}); }
  template <class... Messages>
  void ForgeNext(const Messages&... messages) {
    FailNext(200, Batch({&messages...}));
  }
  // A batch that nothing asked for; the client must have sent something before.
  template <class... Messages>
  void Forge(const Messages&... messages) {
    Deliver({200, Batch({&messages...})});
  }

  const std::vector<pb::C2GS>& requests() const {
    Decode();
    return requests_;
  }
  const std::vector<pb::GS2CS>& batches() const {
    Decode();
    return batches_;
  }
  // The message names of the latest batch, in order.
  std::vector<std::string> LastBatchNames() const;
  void ForgetTraffic();

  // The messages of one type since `ForgetTraffic`, oldest first.
  template <class Message>
  std::vector<Message> Seen() const {
    std::vector<Message> found;
    for (const protocol::Message* message : Traffic()) {
      if (const auto* typed = dynamic_cast<const Message*>(message)) found.push_back(*typed);
    }
    return found;
  }

  void init(Callback callback) override { callback_ = std::move(callback); }
  void get(const std::string& url, const std::string& tag) override { http_.get(url, tag); }
  void post(const std::string& url, const std::string& body, const std::string& tag) override;

 private:
  struct Reply {
    int status;
    std::string body;
  };

  std::string Batch(std::initializer_list<const protocol::Message*> messages) const;
  std::vector<const protocol::Message*> Traffic() const;
  void Deliver(const Reply& reply);
  void Flush();
  // Deciphers what has passed since the last call. Only when a test reads the traffic, so that
  // keeping it costs a player's requests no more than a copy: the measurements time them.
  void Decode() const;

  engine::Engine& engine_;
  protocol::Codec codec_;
  game::FallbackHttpClient http_;
  Callback callback_;
  bool holding_ = false;
  std::deque<Reply> substitutes_;
  std::deque<Reply> waiting_;
  // As they went, until they are deciphered.
  mutable std::vector<std::string> sent_;
  mutable std::vector<std::string> received_;
  mutable std::vector<pb::C2GS> requests_;
  mutable std::vector<pb::GS2CS> batches_;
  engine::Subscription tick_;
};

}  // namespace rig
