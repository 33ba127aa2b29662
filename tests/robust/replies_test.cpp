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
#include "spoiled.h"

namespace game {
namespace {

using robust::kSpoilings;
using robust::ReplyTypes;
using robust::Spoiled;
using robust::Spoiling;
using testing::IsEmpty;

// Every message that a batch can carry, as the server would never send it: with nothing in it,
// with each number at an end of its range, each list three times over, each text a stranger's,
// and twice in one batch. The client may refuse them, and must neither fail nor stop.
class Replies : public fixture::LeadersTest {
 protected:
  // Shown texts that no reader should meet: numbers that are none, and placeholders left unfilled.
  // The server's own texts are shown as they came, and are left out.
  static void Nonsense(const engine::Node& node, const std::string& sent, std::vector<std::string>& found) {
    static const std::regex kNonsense(R"((^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)|%[sdn])", std::regex::icase);
    for (const auto& child : node.children()) {
      if (!child->visible()) continue;
      if (const auto* text = dynamic_cast<const engine::Text*>(child.get())) {
        std::string own = text->string();
        for (size_t at = 0; !sent.empty() && (at = own.find(sent)) != std::string::npos;)
          own.erase(at, sent.size());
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
  rig::Player* player = &Veteran();
  std::map<std::string, std::vector<std::string>> failures;
  for (const google::protobuf::Descriptor* type : ReplyTypes()) {
    const std::string& name = protocol::NameOf(*type);
    for (const Spoiling& spoiling : kSpoilings) {
      const std::unique_ptr<protocol::Message> message = Spoiled(*type, spoiling);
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
      for (std::string& error : world.TakeErrors()) {
        // A battle's reply that comes twice asks for a second battle over the first, which is reported as a fault.
        if (error.starts_with("battle_room is show")) continue;
        failures[name + " (" + spoiling.name + ")"].push_back(error);
      }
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
