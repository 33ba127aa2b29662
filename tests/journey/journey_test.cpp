#include "rig/journey.h"

#include <fmt/format.h>

#include <cstdlib>
#include <iostream>

#include "fixture/game_test.h"
#include "logic/arena.h"
#include "logic/check_in.h"
#include "logic/destiny_weapon.h"
#include "logic/ladder.h"
#include "logic/mail.h"
#include "logic/mining_events.h"
#include "logic/troop.h"
#include "rig/exploring.h"
#include "rig/screens.h"
#include "rules/constants.h"
#include "server/statistics.h"

namespace game {
namespace {

constexpr int kEasyMazes = rules::MAX_AREA_NUM * rules::NumberOf(rules::MAZE_TYPE::boss);

// A new player who never pays, on a clock moved forward, from the leader's creation on. The long form plays on over
// every easy maze and every formation place:
//   CRAGWANDER_JOURNEY=all build/tests/journey_tests
class Journey : public fixture::GameTest {
 protected:
  Journey() {
    player.scene_manager().screens().SetBattleRoom<rig::HeldRoom>();
    rig::EnterWorld(player);
    rig::LeaveLessonsOut(player);
    rig::OpenExploring(player);
  }

  // The curve, whether or not the run got there: a line for each area cleared of its easy mazes while the first day
  // lasts, then one for each game day, and one for the last maze.
  void TearDown() override {
    std::string lines = "  day  mazes  easy  battle points  formation places\n";
    int day = -1;
    const std::vector<rig::Milestone>& curve = journey.curve();
    for (size_t at = 0; at < curve.size(); ++at) {
      const rig::Milestone& point = curve[at];
      const bool area_cleared = point.day < 1 && point.easy_cleared % 5 == 0 &&
                                (at == 0 || curve[at - 1].easy_cleared < point.easy_cleared);
      if (static_cast<int>(point.day) == day && !area_cleared && at + 1 < curve.size()) continue;
      day = static_cast<int>(point.day);
      lines += fmt::format("{:5.2f} {:6} {:5} {:14} {:17}\n", point.day, point.cleared, point.easy_cleared,
                           point.battle_point, point.formation_places);
    }
    std::cout << lines;
  }

  double Statistic(rules::ACHIEVEMENT_TYPE type) {
    double count = 0;
    player.SetUp([&](server::Context& context) { count = server::Statistic(context, type); });
    return count;
  }

  rig::Player& player = world.AddPlayer();
  const std::deque<event::UpdateMiningProjectList>& quarry = player.Watch<event::UpdateMiningProjectList>();
  rig::Journey journey{player};
};

TEST_F(Journey, ClearsTheFirstNineAreasWithinThreeDays) {
  constexpr int kFirstMazes = 45;
  constexpr double kDays = 3;
  journey.PlayUntil([](const rig::Milestone& now) { return now.easy_cleared >= kFirstMazes; }, kDays);
  EXPECT_LE(journey.curve().back().day, kDays);
  EXPECT_EQ(journey.curve().back().formation_places, 17) << "the places of maze 45 come with it";

  // What opened on the way was used: the camp filled from the doors and the temple and let the weakest go, grew by
  // wake-ups, forges and golems' cores, traded with the merchant, set the quarry to work and fought the duels.
  Mirrors& mirrors = player.mirrors();
  int wakeup = 0;
  int weapon_lv = 0;
  for (const auto& [id, mercenary] : mirrors.troop->GetMercenaryList()) {
    wakeup = std::max(wakeup, mercenary->wakeup);
    weapon_lv = std::max(weapon_lv, mercenary->weapon_lv);
  }
  EXPECT_GT(mirrors.troop->GetCurMercenaryNum(), 17);
  EXPECT_GE(wakeup, 2);
  EXPECT_GE(weapon_lv, 1);
  EXPECT_GE(mirrors.destiny_weapon->GetWeaponLevel(), 1);
  using rules::ACHIEVEMENT_TYPE;
  for (const ACHIEVEMENT_TYPE done :
       {ACHIEVEMENT_TYPE::golem_kill, ACHIEVEMENT_TYPE::temple_recruit, ACHIEVEMENT_TYPE::fire_mercenary}) {
    EXPECT_GT(Statistic(done), 0) << rules::NameOf(done);
  }
  EXPECT_TRUE(std::ranges::any_of(quarry, [](const auto& change) { return change.is_claimed; }))
      << "no project done";
  EXPECT_GT(mirrors.arena->win_num(), 0);
  EXPECT_GT(mirrors.ladder->GetCurRank(), 0);
  EXPECT_TRUE(mirrors.check_in->AlreadyCheckin());
  EXPECT_EQ(mirrors.mail->GetNotReadMailNum(rules::MAIL_PANEL_TYPE::system), 0);

  // The long form plays on, over every easy maze and every formation place, within four months.
  if (std::getenv("CRAGWANDER_JOURNEY") == nullptr) return;
  constexpr double kAllDays = 120;
  journey.PlayUntil(
      [](const rig::Milestone& now) {
        return now.easy_cleared >= kEasyMazes && now.formation_places >= rules::MAX_FORMATION_CAPACITY;
      },
      kAllDays);
  EXPECT_LE(journey.curve().back().day, kAllDays);
  EXPECT_GT(Statistic(ACHIEVEMENT_TYPE::merchant_complete), 0) << "the merchant opens with maze 45";
}

}  // namespace
}  // namespace game
