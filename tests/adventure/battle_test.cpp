/*
 * Plays battles on the server and checks them from outside, mostly by casting the recorded turns
 * again on two TroopEntity objects that are each other's enemy. The replay takes its sides from
 * the reply's property text and its turns from the reply's record, so it must reach the server's
 * winner without the server's own state. The skill tests fight in bulk with a fixed dice seed and
 * hold each turn against the limits in the skill's row. The computer players are checked without a
 * fight, by walking their numbers and comparing what is made from each.
 */
#include "server/battle/battle.h"

#include <array>
#include <set>

#include "adventure_test.h"
#include "rules/troop_entity.h"
#include "server/computer_players.h"

namespace game {
namespace {

using Battles = AdventureTest;

// The text puts both powers before the '#' and then one set of four properties for each side,
// parted by a space when written; ';;' is read as well.
TEST(BattleProperty, IsReadAsItIsWritten) {
  const rules::BattleProperty property{{2500, {10, 5, 0, 20}}, {1800, {8, 0, -5, 10}}};
  EXPECT_EQ(WriteBattleProperty(property), "2500:1800#10:5:0:20 8:0:-5:10");
  EXPECT_EQ(rules::ReadBattleProperty("2500:1800#10:5:0:20;;8:0:-5:10"), property);
  // Without a '#' there are no powers to read, so each side gets a battle point of 1.
  EXPECT_EQ(rules::ReadBattleProperty("1:2:3:4|-5:6:7:8"),
            (rules::BattleProperty{{1, {1, 2, 3, 4}}, {1, {-5, 6, 7, 8}}}));
  // Two powers with a single set of properties cannot be paired, so nothing is read.
  EXPECT_FALSE(rules::ReadBattleProperty("5:6#1:2:3:4"));
  // A 1 or a 2 after a skill id says whether that cast was dodged. In 7, 1, 8, 2, 9 the first is
  // dodged, the second is not, and the last has no flag and counts as not dodged.
  EXPECT_THAT(rules::ReadBattleRecord(std::vector{7, 1, 8, 2, 9}),
              ElementsAre(rules::BattleTurn{7, true}, rules::BattleTurn{8, false}, rules::BattleTurn{9, false}));
}

// As the battle room does it, from the two fields alone.
bool LeftWinsReplay(const rules::ConfigManager& tables, const pb::SolveAdventureEventRet& reply) {
  // An unreadable property text makes value() throw, which fails the test that asked for the
  // replay.
  const auto [left_side, right_side] = rules::ReadBattleProperty(reply.battle_property()).value();
  rules::TroopEntity left(1, tables.active_skill_config);
  rules::TroopEntity right(2, tables.active_skill_config);
  left.SetProperty(static_cast<double>(left_side.battle_point), right, left_side.properties);
  right.SetProperty(static_cast<double>(right_side.battle_point), left, right_side.properties);
  left.CalcDamageFactor();
  right.CalcDamageFactor();
  // A pointer, since the caster changes sides after each turn through enemy(), while both entities
  // stay where they are.
  rules::TroopEntity* caster = &FirstCaster(left, right);
  for (const rules::BattleTurn& turn :
       rules::ReadBattleRecord(std::vector(reply.battle_record().begin(), reply.battle_record().end()))) {
    caster->UseSkill(tables.active_skill_config.At(turn.skill_id), turn.is_dodge);
    // The side that brings its enemy to zero wins at once.
    if (caster->enemy()->cur_bp() <= 0) return caster == &left;
    caster = caster->enemy();
  }
  // With both still standing when the record ends, the higher remaining points win, and a tie goes
  // to the left.
  return left.cur_bp() >= right.cur_bp();
}

TEST_F(Battles, ReplayToTheServersWinner) {
  server::Dice dice(7);
  const auto troop = [&] {
    // The upper bound is 900 instead of 80 when the chance comes up, so that extreme properties
    // are mixed in with ordinary ones.
    const auto property = [&] { return static_cast<int>(dice.Between(-10, dice.Chance(10) ? 900 : 80)); };
    server::Fighter fighter{{dice.Between(5000, 12000), {property(), property(), property(), property()}}};
    // Picks may repeat, and a fighter may have no skill at all.
    for (int64_t n = dice.Between(0, 8); n > 0; --n)
      fighter.active_skills.push_back(dice.Pick(tables().active_skill_config).ID);
    return fighter;
  };
  std::set<rules::ACTIVE_SKILL_EFFECT_TYPE> effects;
  int wins = 0;
  int dodges = 0;
  int capped = 0;
  for (int i = 0; i < 10'000; ++i) {
    const server::Battle battle = Fight(tables(), dice, troop(), troop());
    pb::SolveAdventureEventRet reply;
    battle.WriteTo(reply);
    ASSERT_EQ(LeftWinsReplay(tables(), reply), battle.left_wins) << reply.ShortDebugString();
    wins += battle.left_wins;
    // Battles that use up the turns are counted because there the replay can come down to
    // comparing the points left.
    capped += battle.turns.size() == server::kMaxBattleTurns;
    for (const rules::BattleTurn& turn : battle.turns) {
      const rules::ActiveSkillRow& skill = tables().active_skill_config.At(turn.skill_id);
      effects.insert(skill.effect_type);
      dodges += turn.is_dodge;
      ASSERT_FALSE(turn.is_dodge && skill.ignore_dodge);
    }
  }
  // Agreement says nothing of an effect that was never cast, so all these kinds must have come up.
  EXPECT_EQ(effects.size(), 15);
  // Both troops are drawn alike, so wins should come near half. For 10,000 even battles the
  // standard deviation is 50, which makes 300 a wide margin.
  EXPECT_NEAR(wins, 5000, 300);
  EXPECT_GT(dodges, 0);
  EXPECT_GT(capped, 0);
}

TEST_F(Battles, KeepToSkillLimitsAndConditions) {
  constexpr int kBelowThirtyPercent = 1100001;
  server::Dice dice(3);
  for (const rules::ActiveSkillRow& skill : tables().active_skill_config) {
    for (int i = 0; i < 20; ++i) {
      // The right side brings no skill, so the casts found in the record can be counted without
      // asking whose they were.
      const auto turns =
          Fight(tables(), dice, {{100'000, {0, 9000, 0, 0}}, {skill.ID}}, {{100'000, {0, 9000, 0, 0}}}).turns;
      // This skill must not be cast at all in these fights, whatever limit its row allows.
      const int limit = skill.ID == kBelowThirtyPercent ? 0 : skill.times_limit;
      ASSERT_LE(std::ranges::count(turns, skill.ID, &rules::BattleTurn::skill_id), limit) << skill.ID;
    }
  }
}

// Turns are counted from 1. Both sides bring the skill and are alike, so the left one casts the odd turns.
TEST_F(Battles, KeepToTheirTurnsAndSealTheReceiver) {
  server::Dice dice(11);
  int timed = 0;
  int sealing = 0;
  int seals = 0;
  for (const rules::ActiveSkillRow& skill : tables().active_skill_config) {
    // A turn_cond3 of 1 would allow each of the caster's turns, so it sets no limit and does not
    // count as timed.
    const bool is_timed = skill.turn_cond1 > 0 || skill.turn_cond2 > 0 || skill.turn_cond3 > 1;
    if (!is_timed && skill.seal_turn == 0) continue;
    timed += is_timed;
    sealing += skill.seal_turn > 0;
    for (int i = 0; i < 40; ++i) {
      const server::Fighter fighter{{100'000, {0, 9000, 0, 0}}, {skill.ID, skill.ID, 1200001}};
      const auto turns = Fight(tables(), dice, fighter, fighter).turns;
      rules::TroopEntity left(1, tables().active_skill_config);
      rules::TroopEntity right(2, tables().active_skill_config);
      left.SetProperty(100'000, right, fighter.side.properties);
      right.SetProperty(100'000, left, fighter.side.properties);
      left.CalcDamageFactor();
      right.CalcDamageFactor();
      // By side, the last turn to which a seal reaches.
      std::array<int, 2> sealed_until{};
      for (int turn = 1; turn <= std::ssize(turns); ++turn) {
        const rules::BattleTurn& played = turns[turn - 1];
        const int side = turn % 2 == 1 ? 0 : 1;
        rules::TroopEntity& caster = side == 0 ? left : right;
        // Checked before the turn is applied: a sealed side may still strike, but with the melee
        // skill alone.
        ASSERT_TRUE(turn > sealed_until[side] || played.skill_id == rules::kMeleeSkillId)
            << skill.ID << " turn " << turn;
        caster.UseSkill(tables().active_skill_config.At(played.skill_id), played.is_dodge);
        if (played.skill_id != skill.ID) continue;
        // The first two conditions bound the battle's turn from below and above, and an upper
        // bound of 0 means none.
        ASSERT_TRUE(turn >= skill.turn_cond1 && (skill.turn_cond2 == 0 || turn <= skill.turn_cond2)) << skill.ID;
        // The third counts the caster's own turns. With a value of 3, battle turns 5 and 6 are
        // each side's third turn, since (5 + 1) / 2 and (6 + 1) / 2 both give 3, so both are
        // allowed.
        ASSERT_TRUE(skill.turn_cond3 <= 1 || (turn + 1) / 2 % skill.turn_cond3 == 0)
            << skill.ID << " turn " << turn;
        // Taken after UseSkill, so the seal's condition is judged by the points that the hit has
        // left.
        const double percent = 100 * caster.enemy()->cur_bp() / caster.enemy()->max_bp();
        const bool holds = skill.seal_cond2 == 0 || (percent >= skill.seal_cond1 && percent <= skill.seal_cond2);
        if (skill.seal_turn > 0 && !played.is_dodge && holds) {
          ++seals;
          // The receiver's next turns are every second one from the next.
          sealed_until[1 - side] = std::max(sealed_until[1 - side], turn + 2 * skill.seal_turn - 1);
        }
      }
    }
  }
  EXPECT_GT(timed, 0);
  EXPECT_GT(sealing, 0);
  EXPECT_GT(seals, 0);
}

// The way back from the battle point works for each number only if no two computer players share
// one.
TEST_F(Battles, ComputerPlayersWeakenByNumberAndAreFoundAgain) {
  for (int number = 1; number <= server::kComputerPlayerCount; ++number) {
    const server::ComputerPlayer computer = server::MakeComputerPlayer(tables(), number);
    ASSERT_EQ(server::ComputerPlayerNumber(computer.user_id), number);
    ASSERT_EQ(server::ComputerPlayerNear(static_cast<double>(computer.fighter.side.battle_point)), number);
    ASSERT_GE(computer.template_id_list.size(), 3);
  }
  // A real player's id must not be taken for a computer player's.
  EXPECT_FALSE(server::ComputerPlayerNumber(player.user_id()));
}

// The arena, the ladder and the friend lists show each one by the first of its troop.
TEST_F(Battles, ComputerPlayersShowVariedFaces) {
  std::set<int> faces;
  constexpr int kNeighbours = 20;
  // Starts at the count less 19, so that exactly the last twenty numbers are looked at.
  for (int number = server::kComputerPlayerCount - kNeighbours + 1; number <= server::kComputerPlayerCount;
       ++number)
    faces.insert(server::MakeComputerPlayer(tables(), number).template_id_list.front());
  EXPECT_GE(faces.size(), kNeighbours / 2);
}

// The arena's and the ladder's lists name them side by side: no name comes twice, and neighbours share neither
// half.
TEST_F(Battles, ComputerPlayersHaveNamesOfTheirOwn) {
  std::set<std::string> names;
  server::ComputerPlayer previous;
  for (int number = 1; number <= server::kComputerPlayerCount; ++number) {
    const server::ComputerPlayer computer = server::MakeComputerPlayer(tables(), number);
    EXPECT_TRUE(names.insert(computer.Name(tables())).second) << computer.Name(tables()) << " again, " << number;
    // The first has no neighbour before it, and previous is still empty then.
    if (number > 1) {
      EXPECT_NE(computer.surname_id, previous.surname_id) << number;
      EXPECT_NE(computer.name_id, previous.name_id) << number;
    }
    previous = computer;
  }
}

}  // namespace
}  // namespace game
