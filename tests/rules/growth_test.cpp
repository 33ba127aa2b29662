/*
 * Pins the growth formulas to exact results for the shipped English tables: level from experience,
 * experience for levels, battle points, artifact properties and prices. The longer tests walk a
 * list of cases built in place. The expected numbers depend on the shipped data, so an edit to
 * those tables can break them just as a change to a formula can.
 */
#include "rules/growth.h"

#include <gmock/gmock.h>

#include "fixtures.h"

namespace rules {
namespace {

TEST(Growth, LevelFromExperience) {
  const int64_t last = Shipped().mercenary_exp_config.At(MAX_LEVEL).wakeup_factor[4];
  // The top threshold has to exceed 32 bits, or the cases around it would not reveal an experience
  // value that was cut short.
  EXPECT_GT(last, int64_t{1} << 32);
  struct Case {
    int64_t exp;
    int wakeup;
    Level level;
  };
  // The second number of a level is the total experience at which it ends: at stage 1, 59 is still
  // level 1 and 60 is already level 2. Level 100 keeps its end even at and past that total. Stages
  // out of range are clamped, so 9 counts as 5 and 0 as 1.
  for (const Case& c : std::vector<Case>{{0, 1, {1, 60}},
                                         {59, 1, {1, 60}},
                                         {60, 1, {2, 180}},
                                         {180, 1, {3, 360}},
                                         {7000, 1, {15, 7200}},
                                         {7000, 2, {5, 7500}},
                                         {3300, 1, {11, 3960}},
                                         {3300, 2, {4, 5000}},
                                         {72513599, 5, {15, 72513600}},
                                         {last - 1, 5, {100, last}},
                                         {last, 5, {100, last}},
                                         {last * 2, 9, {100, last}},
                                         {0, 0, {1, 60}}}) {
    EXPECT_EQ(CalcMercenaryLevel(Shipped(), c.exp, c.wakeup), c.level) << c.exp << " at stage " << c.wakeup;
  }
}

TEST(Growth, ExperienceNeeded) {
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(GetMercenaryExp(Shipped(), 1, 2), (ExpBand{0, 500}));
  EXPECT_EQ(GetMercenaryExp(Shipped(), 3, 4), (ExpBand{214422, 428844}));
  EXPECT_EQ(ExpToGainLevels(Shipped(), {.level = 2, .exp = 100}, 1), 80);
  // Nine levels up from 2 is level 11, which starts at 3300, so 3200 are still needed from 100.
  EXPECT_EQ(ExpToGainLevels(Shipped(), {.level = 2, .exp = 100}, 9), 3200);
  const int64_t top = GetMercenaryExp(Shipped(), MAX_LEVEL, 1).start;
  // Only one level is left below the cap, so asking for ten costs just the 5 points up to the
  // start of level 100.
  EXPECT_EQ(ExpToGainLevels(Shipped(), {.level = 99, .exp = top - 5}, 10), 5);
  EXPECT_EQ(ExpToGainLevels(Shipped(), {.level = 100, .exp = top + 5}, 1), 0);
}

TEST(Growth, BattlePoints) {
  const MercenaryRow plain = {.init_bp = 80, .bp_factor = 1, .max_wakeup = 5};
  const MercenaryRow strong = {.init_bp = 100, .bp_factor = 1.5, .max_wakeup = 3};
  struct Case {
    const char* what;
    MercenaryRow row;
    Growth growth;
    LeaderBonus leader;
    int64_t bp;
  };
  // The product is rounded up, so a floating-point excess of a hair above 110 gives 111;
  // reordering the multiplications can change such results. For a leader the first bonus is added
  // before the destiny factor: (100 + 50) * 2.5 = 375.
  for (const Case& c : std::vector<Case>{
           {"fresh", plain, {}, {}, 100},
           {"past the first damping level", plain, {.level = 30}, {}, 620},
           {"past every damping level", plain, {.level = 100, .wakeup = 5}, {}, 89680},
           {"110.00000000000001 rounds up", plain, {.weapon_lv = 6}, {}, 111},
           {"so does 440", strong, {.level = 10, .weapon_lv = 6}, {}, 441},
           {"times 0.01 is not over 100: 215.00000000000003", plain, {.weapon_lv = 22}, {}, 216},
           {"force", plain, {.force_lv = 25}, {}, 125},
           {"the stage stops at the template's last", strong, {.level = 10, .wakeup = 5}, {}, 6100},
           {"the leader's bonus is his alone", plain, {}, {50, 10}, 100},
           {"a leader has no weapon or force", plain, {.weapon_lv = 6, .force_lv = 9, .is_leader = true}, {}, 100},
           {"destiny level", plain, {.is_leader = true}, {0, 10}, 250},
           {"destiny raises the bonus too", plain, {.is_leader = true}, {50, 10}, 375},
           {"levels beyond the tables", plain, {.wakeup = -3, .weapon_lv = 99}, {}, 300},
       }) {
    EXPECT_EQ(CalcMercenaryBP(Shipped(), c.row, c.growth, c.leader), c.bp) << c.what;
  }
}

TEST(Growth, OwnProperties) {
  const MercenaryRow row = {
      .artifact_speed = 1, .artifact_defense = 2, .artifact_dodge = 3, .artifact_authority = 4};
  // In the one case that yields properties, type 2 adds its 12 to the artifact's defense of 2,
  // which gives 14.
  for (const auto& [growth, properties] : std::vector<std::pair<Growth, Properties>>{
           {{.force_lv = 34, .ex_prop_type = 2, .ex_prop_val = 12}, {}},
           {{.force_lv = 35, .is_open_artifact = true, .ex_prop_type = 2, .ex_prop_val = 12}, {1, 14, 3, 4}},
           {{.force_lv = 35, .is_leader = true, .ex_prop_type = 2, .ex_prop_val = 12}, {}},
           {{.force_lv = 35, .ex_prop_type = 5, .ex_prop_val = 12}, {}}}) {
    EXPECT_EQ(CalcMercenaryProperty(row, growth), properties);
  }
}

TEST(Growth, Prices) {
  for (const auto& [points, price] :
       {std::pair{0, 0}, {1, 1}, {2, 1}, {20, 10}, {40, 30}, {50, 60}, {60, 150}, {100, 750}}) {
    EXPECT_EQ(ExtraChancePrice(Shipped(), points), price);
  }
  // Points outside 0 to 100 have no price at all, which differs from the price of 0 for 0 points.
  EXPECT_EQ(ExtraChancePrice(Shipped(), 101), std::nullopt);
  EXPECT_EQ(ExtraChancePrice(Shipped(), -1), std::nullopt);
  EXPECT_EQ(RecallPrice({.soul_chip = 7}), 14);

  using enum RESOURCE_TYPE;
  EXPECT_EQ(WakeupInfoOf(Shipped(), 4).price, (Price{{gold_coin, 72000000}, {golem, 5}}));
  EXPECT_EQ(WakeupInfoOf(Shipped(), 5).price, Price{});
  EXPECT_EQ(WeaponForgeOf(Shipped(), 7).price, (Price{{iron, 1}, {tin, 10}, {ruby, 2}}));
  EXPECT_EQ(Shipped().bag_info_config.At(16).price, (Price{{iron, 6}, {silver, 1}, {ruby, 1}, {purple_gem, 1}}));
  EXPECT_EQ(Shipped().bag_info_config.At(33).price, (Price{{diamond, 8}, {topaz, 1}}));
}

}  // namespace
}  // namespace rules
