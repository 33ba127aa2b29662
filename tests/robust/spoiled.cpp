#include "spoiled.h"

#include <algorithm>
#include <cmath>

#include "protocol/envelope.pb.h"

namespace robust {
namespace {

using google::protobuf::FieldDescriptor;

void Fill(protocol::Message& message, const Spoiling& spoiling, int depth) {
  const auto& reflection = *message.GetReflection();
  const auto& type = *message.GetDescriptor();
  for (int index = 0; index < type.field_count(); ++index) {
    const FieldDescriptor& field = *type.field(index);
    const int copies = field.is_repeated() ? 3 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      // Toward zero, so that the ends stay in range.
      const int64_t step = field.is_repeated() ? copy : 0;
      const int64_t number = spoiling.number > 0 ? spoiling.number - step : spoiling.number + step;
      switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
          const auto value = static_cast<int32_t>(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX));
          field.is_repeated() ? reflection.AddInt32(&message, &field, value)
                              : reflection.SetInt32(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
          const auto value = static_cast<uint32_t>(number);
          field.is_repeated() ? reflection.AddUInt32(&message, &field, value)
                              : reflection.SetUInt32(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_INT64:
          field.is_repeated() ? reflection.AddInt64(&message, &field, number)
                              : reflection.SetInt64(&message, &field, number);
          break;
        case FieldDescriptor::CPPTYPE_UINT64:
          field.is_repeated() ? reflection.AddUInt64(&message, &field, static_cast<uint64_t>(number))
                              : reflection.SetUInt64(&message, &field, static_cast<uint64_t>(number));
          break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
          field.is_repeated() ? reflection.AddDouble(&message, &field, spoiling.real)
                              : reflection.SetDouble(&message, &field, spoiling.real);
          break;
        case FieldDescriptor::CPPTYPE_FLOAT:
          field.is_repeated() ? reflection.AddFloat(&message, &field, static_cast<float>(spoiling.real))
                              : reflection.SetFloat(&message, &field, static_cast<float>(spoiling.real));
          break;
        case FieldDescriptor::CPPTYPE_BOOL:
          field.is_repeated() ? reflection.AddBool(&message, &field, number % 2 != 0)
                              : reflection.SetBool(&message, &field, number % 2 != 0);
          break;
        case FieldDescriptor::CPPTYPE_ENUM: {
          const auto& values = *field.enum_type();
          const int value = values.value(static_cast<int>(std::abs(number % values.value_count())))->number();
          field.is_repeated() ? reflection.AddEnumValue(&message, &field, value)
                              : reflection.SetEnumValue(&message, &field, value);
          break;
        }
        case FieldDescriptor::CPPTYPE_STRING:
          field.is_repeated() ? reflection.AddString(&message, &field, spoiling.text)
                              : reflection.SetString(&message, &field, spoiling.text);
          break;
        case FieldDescriptor::CPPTYPE_MESSAGE:
          if (depth == 0) break;
          Fill(field.is_repeated() ? *reflection.AddMessage(&message, &field)
                                   : *reflection.MutableMessage(&message, &field),
               spoiling, depth - 1);
          break;
      }
    }
  }
}

}  // namespace

std::vector<const google::protobuf::Descriptor*> ReplyTypes() {
  std::vector<const FieldDescriptor*> extensions;
  google::protobuf::DescriptorPool::generated_pool()->FindAllExtensions(pb::GS2CS::Element::descriptor(),
                                                                        &extensions);
  std::vector<const google::protobuf::Descriptor*> types;
  types.reserve(extensions.size());
  for (const FieldDescriptor* extension : extensions) types.push_back(extension->message_type());
  return types;
}

std::unique_ptr<protocol::Message> Spoiled(const google::protobuf::Descriptor& type, const Spoiling& spoiling) {
  std::unique_ptr<protocol::Message> message(
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type)->New());
  if (spoiling.name != "nothing") Fill(*message, spoiling, 3);
  return message;
}

}  // namespace robust
