#include "pvp_test.h"

namespace game {
namespace {

// The lessons point at the top of the arena and the ladder, where the world panel's purse would lie; these screens
// take that place for what the lessons explain there.
class TopOfTheDuels : public PvpTest {
 protected:
  TopOfTheDuels() { rig::GoToDuels(player); }

  bool Covers(std::string_view path, engine::Vec2 point) { return player.Find(path).WorldBounds().Contains(point); }
};

TEST_F(TopOfTheDuels, TheArenasWinsLieWhereTheLessonPoints) {
  player.Tap(engine::Vec2{320, 485});
  ASSERT_EQ(CurrentSubScene(), "arena_sub_scene");
  EXPECT_FALSE(Shown("coin_value")) << "the purse is away";
  // The track of nine wins, each mark of which shows over its dark place.
  EXPECT_NEAR(player.Find("title_bg/track").ToWorld(engine::Vec2{0, 0}).y, 1032, 2);
  EXPECT_TRUE(Covers("title_bg", {320, 1032}));
  EXPECT_TRUE(Covers("exchange_reward_btn", {540, 925})) << "where the lesson presses";

  player.Tap("back_btn");
  EXPECT_TRUE(Shown("coin_value")) << "and back in the hub";
}

TEST_F(TopOfTheDuels, TheLaddersStandingLiesWhereTheLessonPoints) {
  player.Tap(engine::Vec2{320, 685});
  ASSERT_EQ(CurrentSubScene(), "ladder_sub_scene");
  EXPECT_FALSE(Shown("coin_value"));
  EXPECT_TRUE(Covers("top", {318, 1035}));
  EXPECT_TRUE(Covers("look_rule_btn", {608, 1035}));
  EXPECT_TRUE(Covers("top_ten_rank_btn", {17, 1035})) << "the crest in the other corner";
  player.Tap(engine::Vec2{608, 1035});
  EXPECT_TRUE(Shown("scrol_view")) << "the rules open from the corner";
}

}  // namespace
}  // namespace game
