/*
 * Passes a client's HTTP through while recording the game's traffic and controlling when replies
 * arrive. Game replies, real or substituted, queue up and are flushed to the client's callback, on
 * arrival or on the next frame, unless held. Bodies are stored raw and decoded when somebody reads
 * them.
 */
#include "rig/wire.h"

namespace rig {
namespace {

constexpr char kGameTag[] = "network";

}  // namespace

Wire::Wire(engine::Engine& engine, protocol::Codec codec)
    : engine_(engine),
      codec_(codec),
      http_(engine),
      tick_(engine.scheduler().EveryFrame([this](double) { Flush(); })) {
  http_.init([this](int status, const std::string& tag, const std::string& body) {
    // Other tags go straight to the client, so holding and recording leave them alone.
    if (tag != kGameTag) return engine::Notify(callback_, status, tag, body);
    waiting_.push_back({status, body});
    Flush();
  });
}

void Wire::Release() {
  holding_ = false;
  Flush();
}

void Wire::Drop() {
  holding_ = false;
  waiting_.clear();
}

// The count is fixed at the start: with three waiting, a reply queued by a handler stays for a
// later flush. A handler may also hold or drop, hence the checks on every turn.
void Wire::Flush() {
  // Not those that the handlers' own requests add meanwhile.
  for (size_t count = waiting_.size(); count > 0 && !holding_ && !waiting_.empty(); --count) {
    const Reply reply = std::move(waiting_.front());
    waiting_.pop_front();
    Deliver(reply);
  }
}

void Wire::Deliver(const Reply& reply) {
  received_.push_back(reply.body);
  engine::Notify(callback_, reply.status, kGameTag, reply.body);
}

void Wire::Decode() const {
  for (const std::string& body : sent_) {
    // A body that does not decode is left out of the record without an error.
    if (pb::C2GS request; codec_.Decode(body, request)) requests_.push_back(std::move(request));
  }
  for (const std::string& body : received_) {
    if (pb::GS2CS batch; codec_.Decode(body, batch)) batches_.push_back(std::move(batch));
  }
  sent_.clear();
  received_.clear();
}

void Wire::post(const std::string& url, const std::string& body, const std::string& tag) {
  if (tag == kGameTag) sent_.push_back(body);
  if (tag != kGameTag || substitutes_.empty()) return http_.post(url, body, tag);
  // The request is recorded but not sent. Its substitute waits for the next flush, so the callback
  // does not run inside post.
  waiting_.push_back(std::move(substitutes_.front()));
  substitutes_.pop_front();
}

std::string Wire::Batch(std::initializer_list<const protocol::Message*> messages) const {
  pb::GS2CS batch;
  batch.set_now(static_cast<int64_t>(engine_.DeviceTime()));
  for (const protocol::Message* message : messages) protocol::SetContent(*batch.add_gs2cs(), *message);
  return codec_.Encode(batch);
}

// The pointers lead into the stored vectors and last only until more traffic is decoded or
// forgotten. Requests all come before replies, whatever their order in time.
std::vector<const protocol::Message*> Wire::Traffic() const {
  Decode();
  std::vector<const protocol::Message*> messages;
  for (const pb::C2GS& request : requests_) messages.push_back(protocol::Content(request));
  for (const pb::GS2CS& batch : batches_) {
    for (const pb::GS2CS::Element& element : batch.gs2cs()) messages.push_back(protocol::Content(element));
  }
  return messages;
}

std::vector<std::string> Wire::LastBatchNames() const {
  Decode();
  std::vector<std::string> names;
  if (batches_.empty()) return names;
  for (const pb::GS2CS::Element& element : batches_.back().gs2cs()) {
    if (const protocol::Message* message = protocol::Content(element)) names.push_back(protocol::NameOf(*message));
  }
  return names;
}

void Wire::ForgetTraffic() {
  sent_.clear();
  received_.clear();
  requests_.clear();
  batches_.clear();
}

}  // namespace rig
