#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "protocol/envelope.pb.h"
#include "protocol/xxtea.h"

namespace protocol {

using Message = google::protobuf::Message;
using MessageType = google::protobuf::Descriptor;

// The one message inside a request or a batch's element; null when there is none, or more than one.
const Message* Content(const Message& envelope);
// Copies a message into a request or an element. Throws if it does not travel that way.
void SetContent(Message& envelope, const Message& content);
// The same, moving the content in; it is left empty.
void SetContent(Message& envelope, Message&& content);

// A message's name on the wire, such as "login_ret". Throws for a type that is in no envelope.
const std::string& NameOf(const MessageType& type);
inline const std::string& NameOf(const Message& message) { return NameOf(*message.GetDescriptor()); }

// JSON for logs, with every password and session token masked.
std::string ToLogText(const Message& message);

// The message names that a descriptor set puts into the envelopes. Nothing if it is not one.
std::optional<std::set<std::string>> ReadMessageNames(std::string_view descriptor_set);

// Between envelopes and HTTP bodies.
class Codec {
 public:
  // Without `enciphered`, bodies are the plain encoded bytes.
  Codec(uint64_t cipher_seed, bool enciphered);

  std::string Encode(const Message& envelope) const;
  [[nodiscard]] bool Decode(std::string_view body, Message& envelope) const;

 private:
  std::optional<xxtea::Key> key_;
};

}  // namespace protocol
