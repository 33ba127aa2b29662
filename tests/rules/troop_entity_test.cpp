/*
 * Plays skills between two TroopEntity sides and compares the points left on both with fixed
 * numbers. A Duel sets both sides up and spends one opening skill each; the test then calls
 * UseSkill, which acts on the caster and on the enemy given in SetProperty. Points, last skill and
 * exhaustion carry over from call to call, so the order of calls decides the results.
 */
#include "rules/troop_entity.h"

#include <gmock/gmock.h>

#include "fixtures.h"

namespace rules {
namespace {

using enum ACTIVE_SKILL_EFFECT_TYPE;

// The left side stands at 800 of 1000 with speed and dodge 20; the right at 1800 of 2000 with defense 25.
class Duel {
 public:
  // Both sides get their properties before either opening, since an opening takes a share of the
  // other side's initial points: 20% of 1000 leaves the left 800, and 10% of 2000 leaves the right
  // 1800. The openings ignore defense, so a test may vary it and still start from these points.
  explicit Duel(Properties left_side = {.speed = 20, .dodge = 20}, Properties right_side = {.defense = 25}) {
    left.SetProperty(1000, right, left_side);
    right.SetProperty(2000, left, right_side);
    left.UseSkill(kOpeningLeft, false);
    right.UseSkill(kOpeningRight, false);
    left.CalcDamageFactor();
    right.CalcDamageFactor();
  }

  std::pair<double, double> points() const { return {left.cur_bp(), right.cur_bp()}; }

  TroopEntity left{1, Shipped().active_skill_config};
  TroopEntity right{2, Shipped().active_skill_config};

 private:
  // A troop keeps the address of the row it used: last_turn_skill gives it back and copy_skill
  // plays it again. The openings are therefore static, as rows local to the constructor would be
  // gone when a copy reads them.
  static inline const ActiveSkillRow kOpeningLeft = {
      .effect_type = damage_by_enemy_init_bp, .param = 10, .ignore_defense = true};
  static inline const ActiveSkillRow kOpeningRight = {
      .effect_type = damage_by_enemy_init_bp, .param = 20, .ignore_defense = true};
};

std::pair<double, double> Points(double left, double right) { return {left, right}; }

TEST(TroopEntity, EveryEffectHitAndDodged) {
  struct Case {
    ACTIVE_SKILL_EFFECT_TYPE type;
    int param;
    double gain;
    double damage;
    double dodged_gain;
    double dodged_damage;
  };
  // Fractions round up: 51% of the 200 lost, x 0.8 for defense 25, is 81.6 and counts as 82. An
  // increase_by gain comes before the strike, which grows with the caster's points: 10% of 800 x
  // 1.1 = 88, and the strike from 888 deals 232 instead of 224. A dodge stops that strike but not
  // the gain; critical_damage and true_damage land regardless.
  for (const Case& c : std::vector<Case>{
           {melee_damage, 100, 0, 224, 0, 0},
           {critical_damage, 150, 0, 359, 0, 359},
           {increase_damage, 140, 0, 314, 0, 0},
           {rage_damage, 51, 0, 82, 0, 0},
           {rage_damage, 55, 0, 88, 0, 0},  // 200 x 55 / 100 x 0.8, where 200 x 0.55 x 0.8 would give 89.
           {damage_by_enemy_bp, 11, 0, 159, 0, 0},
           {damage_by_enemy_bp, 55, 0, 792, 0, 0},  // 1800 x 0.55 x 0.8 would lie just above 792.
           {damage_by_enemy_init_bp, 10, 0, 160, 0, 0},
           {damage_by_enemy_loss_bp, 33, 0, 53, 0, 0},
           {bp_steal, 30, 74, 224, 0, 0},
           {increase_by_self_bp, 10, 88, 232, 88, 0},
           {increase_by_self_init_bp, 10, 111, 233, 111, 0},  // 100 x 1.1 lies just above 110.
           {increase_by_enemy_bp, 12, 238, 244, 238, 0},
           {increase_by_enemy_bp, 55, 1089, 312, 1089, 0},
           {increase_by_enemy_init_bp, 12, 264, 246, 264, 0},
           {true_damage, 150, 0, 420, 0, 420},
           {copy_skill, 0, 0, 400, 0, 0},  // The right side's opening, which ignores defense.
           {merry_christmas, 100, 0, 0, 0, 0},
       }) {
    const ActiveSkillRow skill = {.effect_type = c.type, .param = c.param};
    Duel hit;
    hit.left.UseSkill(skill, false);
    EXPECT_EQ(hit.points(), Points(800 + c.gain, 1800 - c.damage)) << NameOf(c.type);
    Duel dodged;
    dodged.left.UseSkill(skill, true);
    EXPECT_EQ(dodged.points(), Points(800 + c.dodged_gain, 1800 - c.dodged_damage)) << NameOf(c.type);
  }
}

TEST(TroopEntity, PropertiesScaleTheStrike) {
  struct Case {
    Properties left;
    Properties right;
    double damage;
  };
  // Without properties the left strikes for 280. A lead of 20 in authority adds a fifth, giving
  // 336, while being 50 behind takes nothing off. Defense scales by 100 / (100 + defense): -50
  // doubles the strike to 560, and -99 makes it 280 x 100 = 28000.
  for (const Case& c : std::vector<Case>{{{.authority = 30}, {.authority = 10}, 336},
                                         {{}, {.authority = 50}, 280},
                                         {{}, {.defense = -50}, 560},
                                         {{}, {.defense = -100}, 28000},
                                         // Below -100 a hit would heal: every such defense counts as -99.
                                         {{}, {.defense = -150}, 28000}}) {
    Duel duel(c.left, c.right);
    duel.left.UseSkill(*duel.left.GetMeleeSkill(), false);
    EXPECT_EQ(duel.right.cur_bp(), 1800 - c.damage);
  }
}

TEST(TroopEntity, ExhaustionCostsOneTurnOfDamageButNoGain) {
  const ActiveSkillRow stun = {.effect_type = merry_christmas, .have_exhaust = true};
  const ActiveSkillRow steal = {.effect_type = bp_steal, .param = 30};
  const ActiveSkillRow heal = {.effect_type = increase_by_self_bp, .param = 10};
  const ActiveSkillRow copy = {.effect_type = copy_skill};

  Duel duel;
  duel.right.UseSkill(stun, true);
  EXPECT_FALSE(duel.left.is_exhausted());
  duel.right.UseSkill(stun, false);
  // The exhausted strike deals 1, the heal keeps its full 88, and this one use ends the
  // exhaustion.
  duel.left.UseSkill(heal, false);
  EXPECT_EQ(duel.points(), Points(888, 1799));
  EXPECT_FALSE(duel.left.is_exhausted());
  duel.right.UseSkill(stun, false);
  // The steal takes 30% of the single point dealt, which rounds up to 1.
  duel.left.UseSkill(steal, false);
  EXPECT_EQ(duel.points(), Points(889, 1798));

  duel.left.UseSkill(copy, false);
  EXPECT_TRUE(duel.right.is_exhausted());
  EXPECT_EQ(duel.left.last_turn_skill(), &stun);
}

TEST(TroopEntity, ANewBattleForgetsTheLastOne) {
  const ActiveSkillRow stun = {.effect_type = merry_christmas, .have_exhaust = true};
  const ActiveSkillRow copy = {.effect_type = copy_skill};
  const ActiveSkillRow rage = {.effect_type = rage_damage, .param = 50};
  const ActiveSkillRow finish = {.effect_type = damage_by_enemy_loss_bp, .param = 50};
  Duel duel;
  duel.right.UseSkill(stun, false);
  duel.left.SetProperty(1000, duel.right, {});
  duel.right.SetProperty(100, duel.left, {});
  duel.left.CalcDamageFactor();
  duel.right.CalcDamageFactor();
  EXPECT_EQ(FirstCaster(duel.left, duel.right).id(), 1);

  duel.left.UseSkill(finish, false);  // Nothing is lost yet, so each deals its least.
  duel.left.UseSkill(rage, false);
  EXPECT_EQ(duel.right.cur_bp(), 98);
  // Had the right's stun been remembered from the old battle, the copy would play it and deal
  // nothing. Instead a strike of 300 takes 98 to -202.
  duel.left.UseSkill(copy, false);  // Nothing to copy: a plain strike, and no floor under the points.
  EXPECT_EQ(duel.right.cur_bp(), -202);
  EXPECT_EQ(duel.left.last_turn_skill()->ID, kMeleeSkillId);
}

}  // namespace
}  // namespace rules
