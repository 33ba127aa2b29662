/*
 * Packs messages into envelopes and turns envelopes into bytes and back. Each kind of message
 * travels in an extension field of one of two envelope types, and that field, found by the
 * message's descriptor, gives both its place and its name. `SetContent` and `Content` put a
 * message in and take it out, while `Codec` serialises the whole envelope, enciphered if it holds
 * a key. Apart from that, messages can be written as JSON for the log, and message names read from
 * a serialised descriptor set.
 */
#include "protocol/codec.h"

#include <google/protobuf/descriptor.pb.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <unordered_map>
#include <vector>

namespace protocol {
namespace {

using Field = google::protobuf::FieldDescriptor;
using Json = nlohmann::json;

// The first field in the type's own file that carries it.
const Field* FirstFieldOf(const MessageType& type) {
  // Looks only at extensions declared at the top level of the file. Descriptors are compared by
  // address, which works because a pool holds one for each type.
  const auto& file = *type.file();
  for (int i = 0; i < file.extension_count(); ++i) {
    if (file.extension(i)->message_type() == &type) return file.extension(i);
  }
  return nullptr;
}

// Every element of every batch looks its field up, so the fields of the envelopes' files are found
// once, in the order of each file, and kept; they never change.
const std::unordered_map<const MessageType*, const Field*>& EnvelopeFields() {
  static const auto* const fields = [] {
    // Never deleted, so it can still be used while other static objects are being destroyed.
    auto* found = new std::unordered_map<const MessageType*, const Field*>;
    for (const MessageType* envelope : {pb::C2GS::descriptor(), pb::GS2CS::Element::descriptor()}) {
      std::vector<const Field*> extensions;
      google::protobuf::DescriptorPool::generated_pool()->FindAllExtensions(envelope, &extensions);
      // Gathers only the types. A type that several extensions carry is entered once, and the loop
      // below picks its field by the order of the file.
      for (const Field* extension : extensions) found->emplace(extension->message_type(), nullptr);
    }
    for (auto& [type, field] : *found) field = FirstFieldOf(*type);
    return found;
  }();
  return *fields;
}

const Field& EnvelopeField(const MessageType& type) {
  const auto known = EnvelopeFields().find(&type);
  // A type that no envelope's extension carries is still looked for in its own file.
  const Field* field = known != EnvelopeFields().end() ? known->second : FirstFieldOf(type);
  if (field == nullptr) throw std::logic_error(type.full_name() + " is in no envelope");
  return *field;
}

// Lists only fields that are set, extensions among them; a repeated field is there only if it has
// elements.
std::vector<const Field*> PresentFields(const Message& message) {
  std::vector<const Field*> fields;
  message.GetReflection()->ListFields(message, &fields);
  return fields;
}

Json ToJson(const Message& message);

// `index` is -1 for a field that is not repeated.
Json ValueToJson(const Message& message, const Field* field, int index) {
  using Reflection = google::protobuf::Reflection;
  const Reflection& reflection = *message.GetReflection();
  // Takes the two getters of a type, for a single value and for an element, and calls the one that
  // `index` asks for.
  const auto get = [&](auto one, auto of_many) -> Json {
    return index < 0 ? (reflection.*one)(message, field) : (reflection.*of_many)(message, field, index);
  };
  switch (field->cpp_type()) {
    case Field::CPPTYPE_INT32: return get(&Reflection::GetInt32, &Reflection::GetRepeatedInt32);
    case Field::CPPTYPE_INT64: return get(&Reflection::GetInt64, &Reflection::GetRepeatedInt64);
    case Field::CPPTYPE_UINT32: return get(&Reflection::GetUInt32, &Reflection::GetRepeatedUInt32);
    case Field::CPPTYPE_UINT64: return get(&Reflection::GetUInt64, &Reflection::GetRepeatedUInt64);
    case Field::CPPTYPE_DOUBLE: return get(&Reflection::GetDouble, &Reflection::GetRepeatedDouble);
    case Field::CPPTYPE_FLOAT: return get(&Reflection::GetFloat, &Reflection::GetRepeatedFloat);
    case Field::CPPTYPE_BOOL: return get(&Reflection::GetBool, &Reflection::GetRepeatedBool);
    // Logged as its number, not its name.
    case Field::CPPTYPE_ENUM: return get(&Reflection::GetEnumValue, &Reflection::GetRepeatedEnumValue);
    case Field::CPPTYPE_STRING: return get(&Reflection::GetString, &Reflection::GetRepeatedString);
    case Field::CPPTYPE_MESSAGE: break;
  }
  return ToJson(index < 0 ? reflection.GetMessage(message, field)
                          : reflection.GetRepeatedMessage(message, field, index));
}

Json ToJson(const Message& message) {
  Json object = Json::object();
  for (const Field* field : PresentFields(message)) {
    Json& value = object[field->name()];
    // Masked by name at every depth, as nested messages come through here too. The value itself is
    // not read.
    if (field->name() == "password" || field->name() == "sid" || field->name() == "reconnect_token") {
      value = "******";
    } else if (field->is_repeated()) {
      // The first `push_back` turns the null value into an array. A present field has at least one
      // element, so no null is left behind.
      for (int i = 0; i < message.GetReflection()->FieldSize(message, field); ++i)
        value.push_back(ValueToJson(message, field, i));
    } else {
      value = ValueToJson(message, field, -1);
    }
  }
  return object;
}

}  // namespace

// Ordinary fields of the envelope are ignored. No extension, or more than one, gives nullptr. The
// result points into the envelope and lives no longer than it.
const Message* Content(const Message& envelope) {
  std::vector<const Field*> fields = PresentFields(envelope);
  std::erase_if(fields, [](const Field* field) { return !field->is_extension(); });
  return fields.size() == 1 ? &envelope.GetReflection()->GetMessage(envelope, fields.front()) : nullptr;
}

namespace {

// Creates the field if it is not there yet. Content of another type that was set earlier stays,
// and `Content` then answers nullptr, so an envelope should be given one kind of message.
Message& ContentField(Message& envelope, const Message& content) {
  const Field& field = EnvelopeField(*content.GetDescriptor());
  // Checked here because protobuf's reflection treats a field of another message type as a fatal
  // error.
  if (field.containing_type() != envelope.GetDescriptor())
    throw std::logic_error(field.name() + " travels the other way");
  return *envelope.GetReflection()->MutableMessage(&envelope, &field);
}

}  // namespace

void SetContent(Message& envelope, const Message& content) { ContentField(envelope, content).CopyFrom(content); }

void SetContent(Message& envelope, Message&& content) {
  Message& field = ContentField(envelope, content);
  // Emptied first, so that after the swap the caller's message is left empty, not holding the
  // earlier content.
  field.Clear();
  field.GetReflection()->Swap(&field, &content);
}

const std::string& NameOf(const MessageType& type) { return EnvelopeField(type).name(); }

std::string ToLogText(const Message& message) {
  // Fields of raw bytes may not be valid UTF-8, on which `dump` would throw by default; here such
  // bytes are replaced.
  return ToJson(message).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::set<std::string>> ReadMessageNames(std::string_view descriptor_set) {
  google::protobuf::FileDescriptorSet files;
  // A pool of its own, so that the described types do not clash with the generated ones of the
  // same name.
  google::protobuf::DescriptorPool pool;
  if (!files.ParseFromArray(descriptor_set.data(), static_cast<int>(descriptor_set.size()))) return std::nullopt;
  for (const auto& file : files.file()) {
    // A file builds only if those it imports are already in the pool, so the set must list them
    // first.
    if (pool.BuildFile(file) == nullptr) return std::nullopt;
  }

  std::set<std::string> names;
  for (const MessageType* envelope : {pb::C2GS::descriptor(), pb::GS2CS::Element::descriptor()}) {
    // Looked up by name, since the same type has a different descriptor in each pool.
    const MessageType* described = pool.FindMessageTypeByName(envelope->full_name());
    if (described == nullptr) return std::nullopt;
    std::vector<const Field*> fields;
    pool.FindAllExtensions(described, &fields);
    for (const Field* field : fields) names.insert(field->name());
  }
  return names;
}

Codec::Codec(uint64_t cipher_seed, bool enciphered) {
  // Without a key, both directions use plain protobuf bytes.
  if (enciphered) key_ = xxtea::makeKey(cipher_seed);
}

// Every request and every batch passes through these, so a message is written into the words that
// the cipher works on, and read from them, without a copy between.
std::string Codec::Encode(const Message& envelope) const {
  if (!key_) return envelope.SerializeAsString();
  // Also stores the sizes that `SerializeWithCachedSizesToArray` relies on, so the message must
  // not change between the two calls.
  const size_t size = envelope.ByteSizeLong();
  std::vector<uint32_t> words(xxtea::WordsFor(size));
  envelope.SerializeWithCachedSizesToArray(reinterpret_cast<uint8_t*>(words.data()));
  xxtea::EncryptInPlace(words, size, *key_);
  // The length is always a multiple of 4, which `Decode` requires: it refuses a body of 10 bytes
  // and reads one of 12 as 3 words.
  return {reinterpret_cast<const char*>(words.data()), words.size() * sizeof(uint32_t)};
}

bool Codec::Decode(std::string_view body, Message& envelope) const {
  if (!key_) return envelope.ParseFromArray(body.data(), static_cast<int>(body.size()));
  // Two words at least: the cipher's own and one of the message.
  if (body.size() < 2 * sizeof(uint32_t) || body.size() % sizeof(uint32_t) != 0) return false;
  std::vector<uint32_t> words(body.size() / sizeof(uint32_t));
  // Copied, since the body need not be aligned for words and the cipher works in place.
  std::memcpy(words.data(), body.data(), body.size());
  const std::optional<size_t> size = xxtea::DecryptInPlace(words, *key_);
  // Parses only the length that the cipher gives back, which leaves out any padding of the last
  // word.
  return size && envelope.ParseFromArray(words.data(), static_cast<int>(*size));
}

}  // namespace protocol
