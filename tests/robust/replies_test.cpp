#include <google/protobuf/descriptor.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <regex>

#include "engine/input/input.h"
#include "engine/widget/text.h"
#include "fixture/leaders.h"
#include "rig/battles.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rules/enum.h"

namespace game {
namespace {

using google::protobuf::FieldDescriptor;
using testing::IsEmpty;

// Every message that a batch can carry, as the server would never send it: with nothing in it,
// with each number at an end of its range, each list three times over, each text a stranger's,
// and twice in one batch. The client may refuse them, and must neither fail nor stop.
class Replies : public fixture::LeadersTest {
 protected:
  // The values of one spoiled form; a field's number picks among them, so that fields differ.
  struct Spoiling {
    std::string name;
    int64_t number;
    double real;
    std::string text;
  };

  static void Fill(protocol::Message& message, const Spoiling& spoiling, int depth) {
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

  static std::vector<const google::protobuf::Descriptor*> ReplyTypes() {
    std::vector<const FieldDescriptor*> extensions;
    google::protobuf::DescriptorPool::generated_pool()->FindAllExtensions(pb::GS2CS::Element::descriptor(),
                                                                          &extensions);
    std::vector<const google::protobuf::Descriptor*> types;
    for (const FieldDescriptor* extension : extensions) types.push_back(extension->message_type());
    return types;
  }

  // Shown texts that no reader should meet: numbers that are none, and placeholders left unfilled.
  // The server's own texts are shown as they came, and are left out.
  static void Nonsense(const engine::Node& node, const std::string& sent, std::vector<std::string>& found) {
    static const std::regex kNonsense(R"((^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)|%[sdn])", std::regex::icase);
    for (const auto& child : node.children()) {
      if (!child->visible()) continue;
      if (const auto* text = dynamic_cast<const engine::Text*>(child.get())) {
        std::string own = text->string();
        for (size_t at; !sent.empty() && (at = own.find(sent)) != own.npos;) own.erase(at, sent.size());
        if (std::regex_search(own, kNonsense)) found.push_back(child->name() + ": " + text->string());
      }
      Nonsense(*child, sent, found);
    }
  }

  // A player far into the game, in the home camp.
  rig::Player& Veteran() {
    rig::Player& player = world.AddPlayer();
    rig::EnterWorld(player);
    rig::FillFormation(player, 5);
    for (const rules::PERMANENT_MARK mark : rules::AllOf<rules::PERMANENT_MARK>()) {
      if (mark <= rules::PERMANENT_MARK::quary) rig::UnlockFeature(player, mark);
    }
    return player;
  }
};

TEST_F(Replies, SpoiledMessagesOfEveryTypeAreSurvived) {
  const std::vector<Spoiling> spoilings = {
      {"nothing", 0, 0, ""},
      {"negative", -1, -1, "-1"},
      {"largest", std::numeric_limits<int64_t>::max(), std::numeric_limits<double>::infinity(), "99999999"},
      {"smallest", std::numeric_limits<int64_t>::min(), std::numeric_limits<double>::quiet_NaN(), "%s%d%n<b>../x"},
      {"unknown ids", 987'654, 1e300, "no such thing"},
  };
  rig::Player* player = &Veteran();
  std::map<std::string, std::vector<std::string>> failures;
  for (const google::protobuf::Descriptor* type : ReplyTypes()) {
    const std::string& name = protocol::NameOf(*type);
    for (const Spoiling& spoiling : spoilings) {
      std::unique_ptr<protocol::Message> message(
          google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
      if (spoiling.name != "nothing") Fill(*message, spoiling, 3);
      player->wire().Forge(*message, *message);
      world.Settle();
      std::vector<std::string> shown;
      if (const engine::Node* scene = player->engine().stage().running_scene())
        Nonsense(*scene, spoiling.text, shown);
      for (std::string& text : shown) failures[name + " (" + spoiling.name + ") shows"].push_back(text);
      // Whatever it opened goes, so that the next one meets the camp again.
      for (int back = 0; back < 4; ++back) player->engine().input().PressBack();
      world.Settle();
      player->TakePrompts();
      for (std::string& error : world.TakeErrors()) failures[name + " (" + spoiling.name + ")"].push_back(error);
      if (player->scene_manager().RunningSceneName() != "world") {
        world.RemovePlayer(*player);
        player = &Veteran();
      }
    }
  }
  EXPECT_THAT(failures, IsEmpty());
}

}  // namespace
}  // namespace game
