#include <fmt/core.h>

#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/input/input.h"
#include "engine/widget/widget.h"
#include "fixture/leaders.h"
#include "protocol/user.pb.h"
#include "rig/battles.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rules/enum.h"
#include "spoiled.h"
#include "util/build_settings.h"

namespace game {
namespace {

// Random fingers on the real game: taps on what is shown or anywhere, drags and the back key,
// from a seed. No error may reach either side's error boundary. The long run:
//   CRAGWANDER_MONKEY_ACTIONS=100000 CRAGWANDER_MONKEY_SEED=7 ctest --test-dir build -R Monkey
// and a failing run says which seed and which action to replay it with.
class Monkey : public fixture::LeadersTest {
 protected:
  static uint64_t Setting(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : fallback;
  }

  // Far into the game: every feature open, a full formation, a far maze and full purses.
  static void Advance(rig::Player& player) {
    for (const rules::PERMANENT_MARK mark : rules::AllOf<rules::PERMANENT_MARK>()) {
      if (mark <= rules::PERMANENT_MARK::quary) rig::UnlockFeature(player, mark);
    }
    rig::FillFormation(player, 5);
    constexpr int kFarMaze = 60;
    rig::JumpToMaze(player, rules::kFirstMazeId + kFarMaze);
    for (const rules::RESOURCE_TYPE type : rules::AllOf<rules::RESOURCE_TYPE>()) Give(player, type, 50'000'000);
    player.Send(pb::QueryUserBaseInfo{});
  }

  // Shown widgets that take touches, in drawing order.
  static void Touchable(const engine::Node& node, std::vector<const engine::Node*>& found) {
    for (const auto& child : node.children()) {
      if (!child->visible()) continue;
      if (const auto* widget = dynamic_cast<const engine::Widget*>(child.get()); widget && widget->touch_enabled())
        found.push_back(widget);
      Touchable(*child, found);
    }
  }

  // On a bad line, now and then a reply is cut short, refused, held back for a while or lost, and a
  // spoiled message of any type arrives whatever screen is open.
  static void SpoilTheLine(rig::Player& player, std::mt19937_64& dice, int& held_for) {
    static const std::vector<const google::protobuf::Descriptor*> kTypes = robust::ReplyTypes();
    rig::Wire& wire = player.wire();
    if (held_for > 0 && --held_for == 0)
      std::uniform_int_distribution(0, 3)(dice) == 0 ? wire.Drop() : wire.Release();
    const int roll = std::uniform_int_distribution(0, 99)(dice);
    if (roll < 1 && !wire.batches().empty()) {
      const game::BuildSettings& settings = player.services().build_settings;
      const std::string whole =
          protocol::Codec(settings.cipher_seed, settings.SWITCH_ENC).Encode(wire.batches().back());
      wire.FailNext(200, whole.substr(0, std::uniform_int_distribution<size_t>(0, whole.size() - 1)(dice)));
    } else if (roll < 2) {
      wire.FailNext(std::uniform_int_distribution(0, 1)(dice) == 0 ? 500 : 0);
    } else if (roll < 4 && held_for == 0) {
      wire.Hold();
      held_for = std::uniform_int_distribution(1, 8)(dice);
    } else if (roll < 6 && !wire.requests().empty()) {
      const auto& type = *kTypes[std::uniform_int_distribution<size_t>(0, kTypes.size() - 1)(dice)];
      const auto& spoiling = robust::kSpoilings[std::uniform_int_distribution<size_t>(0, 4)(dice)];
      wire.Forge(*robust::Spoiled(type, spoiling));
    }
  }

  rig::Player& Join(bool advanced) {
    rig::Player& player = world.AddPlayer();
    rig::EnterWorld(player);
    if (!advanced) return player;
    Advance(player);
    // The new player meets the lessons; this one plays the screens beneath them.
    rig::LeaveLessonsOut(player);
    return player;
  }

  // A player who has been out of the camp for this many actions, most likely at a leader's name
  // that random fingers never type, makes way for a new one.
  static constexpr int kMostActionsAway = 300;

  void Play(bool advanced, uint64_t seed, uint64_t actions, bool bad_line = false) {
    rig::Player* joined = &Join(advanced);
    int away = 0;
    int players = 1;
    std::mt19937_64 dice(seed);
    int held_for = 0;
    const engine::Size frame = joined->options().frame;
    const auto anywhere = [&] {
      return engine::Vec2{std::uniform_real_distribution<float>(0, frame.width)(dice),
                          std::uniform_real_distribution<float>(0, frame.height)(dice)};
    };
    std::deque<std::string> recent;
    std::map<std::string, int> kinds;
    std::map<std::string, int> scenes;
    std::set<std::string> tapped;
    for (uint64_t action = 0; action < actions; ++action) {
      if (away > kMostActionsAway) {
        world.RemovePlayer(*joined);
        joined = &Join(advanced);
        away = 0;
        ++players;
      }
      rig::Player& player = *joined;
      if (bad_line) SpoilTheLine(player, dice, held_for);
      const int roll = std::uniform_int_distribution(0, 99)(dice);
      std::string done;
      if (roll < 55) {
        std::vector<const engine::Node*> shown;
        if (const engine::Node* scene = player.engine().stage().running_scene()) Touchable(*scene, shown);
        if (shown.empty()) continue;
        const engine::Node& widget = *shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(dice)];
        done = "tap " + widget.name();
        tapped.insert(widget.name());
        player.Tap(widget.WorldBounds().center());
      } else if (roll < 75) {
        const engine::Vec2 point = anywhere();
        done = "tap at " + std::to_string(point.x) + "," + std::to_string(point.y);
        player.Tap(point);
      } else if (roll < 90) {
        const engine::Vec2 from = anywhere();
        const engine::Vec2 to = anywhere();
        done = "drag";
        player.Drag(from, to, std::uniform_real_distribution(0.05, 0.6)(dice));
      } else if (roll < 97) {
        done = "back";
        player.engine().input().PressBack();
        world.Settle();
      } else {
        done = "wait";
        world.Run(std::uniform_real_distribution(0.5, 5.0)(dice));
      }
      const std::string scene(player.scene_manager().RunningSceneName());
      ++kinds[done.substr(0, done.find(' '))];
      ++scenes[scene];
      away = scene == "world" ? 0 : away + 1;
      recent.push_back(fmt::format("{} {} in {}", action, done, scene));
      if (recent.size() > 12) recent.pop_front();
      if (const std::vector<std::string> errors = world.TakeErrors(); !errors.empty()) {
        std::string trail;
        for (const std::string& line : recent) trail += "\n  " + line;
        FAIL() << "action " << action << ": " << testing::PrintToString(errors) << "\nlast actions:" << trail
               << "\nagain with CRAGWANDER_MONKEY_SEED=" << this->seed
               << " CRAGWANDER_MONKEY_ACTIONS=" << action + 1;
      }
    }
    std::cout << "seed " << seed << ": " << testing::PrintToString(kinds) << " in scenes "
              << testing::PrintToString(scenes) << ", " << tapped.size() << " widgets tapped by name, " << players
              << " players\n";
  }

  const uint64_t seed = Setting("CRAGWANDER_MONKEY_SEED", 1);
  const uint64_t actions = Setting("CRAGWANDER_MONKEY_ACTIONS", 1500);
};

TEST_F(Monkey, PlaysANewPlayerWithoutAnError) { Play(false, seed, actions); }

TEST_F(Monkey, PlaysAFarAdvancedPlayerWithoutAnError) { Play(true, seed + 1, actions); }

TEST_F(Monkey, PlaysOnABadLineWithoutAnError) { Play(true, seed + 2, actions, true); }

}  // namespace
}  // namespace game
