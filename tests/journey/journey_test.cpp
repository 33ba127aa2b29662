#include "rig/journey.h"

#include <fmt/format.h>

#include <cstdlib>
#include <iostream>

#include "fixture/game_test.h"
#include "logic/troop.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rules/constants.h"

namespace game {
namespace {

constexpr int kEasyMazes = rules::MAX_AREA_NUM * rules::NumberOf(rules::MAZE_TYPE::boss);

// A new player who never pays, on a clock moved forward, from the leader's creation on. The long run, over every
// easy maze and every formation place:
//   CRAGWANDER_JOURNEY=all ctest --test-dir build -R Journey --output-on-failure
class Journey : public fixture::GameTest {
 protected:
  Journey() {
    player.scene_manager().screens().SetBattleRoom<rig::HeldRoom>();
    rig::EnterWorld(player);
    rig::LeaveLessonsOut(player);
    rig::OpenExploring(player);
  }

  // The curve, a line for each game day and one for the last maze, whether or not the run got there.
  void TearDown() override {
    std::string lines = "day  mazes  easy  battle points  formation places\n";
    int day = -1;
    const std::vector<rig::Milestone>& curve = journey.curve();
    for (size_t at = 0; at < curve.size(); ++at) {
      const rig::Milestone& point = curve[at];
      if (static_cast<int>(point.day) == day && at + 1 < curve.size()) continue;
      day = static_cast<int>(point.day);
      lines += fmt::format("{:5.2f} {:5} {:5} {:14} {:6}\n", point.day, point.cleared, point.easy_cleared,
                           point.battle_point, point.formation_places);
    }
    std::cout << lines;
  }

  rig::Player& player = world.AddPlayer();
  rig::Journey journey{player};
};

TEST_F(Journey, ClearsTheFirstNineAreasWithinThreeDays) {
  constexpr int kFirstMazes = 45;
  constexpr double kDays = 3;
  journey.PlayUntil([](const rig::Milestone& now) { return now.easy_cleared >= kFirstMazes; }, kDays);
  EXPECT_LE(journey.curve().back().day, kDays);
  EXPECT_EQ(journey.curve().back().formation_places, 17) << "the places of maze 45 come with it";
}

TEST_F(Journey, ClearsEveryEasyMazeAndOpensEveryPlaceWithinFourMonths) {
  if (std::getenv("CRAGWANDER_JOURNEY") == nullptr) GTEST_SKIP() << "the long run; set CRAGWANDER_JOURNEY";
  constexpr double kDays = 120;
  journey.PlayUntil(
      [](const rig::Milestone& now) {
        return now.easy_cleared >= kEasyMazes && now.formation_places >= rules::MAX_FORMATION_CAPACITY;
      },
      kDays);
  EXPECT_LE(journey.curve().back().day, kDays);
}

}  // namespace
}  // namespace game
