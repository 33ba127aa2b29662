#include "pvp_test.h"
#include "rig/mine.h"

namespace game {
namespace {

// The lessons light strips at the top of the arena, the ladder and the mine, just below the world panel's purse.
// These screens show both of the world panel's bars, as every other does, and the purse's one row leaves each
// strip uncovered.
class TopOfTheDuels : public PvpTest {
 protected:
  TopOfTheDuels() { rig::GoToDuels(player); }

  bool Covers(std::string_view path, engine::Vec2 point) { return player.Find(path).WorldBounds().Contains(point); }

  // The world panel's top bar, which holds the purse.
  engine::Rect Purse() { return player.Find("coin_value").parent()->parent()->WorldBounds(); }

  // Each lit rectangle, (centre x, centre y, width, height), lies clear of the purse, which shows.
  void ExpectClearOfThePurse(std::initializer_list<engine::Rect> lit) {
    ASSERT_TRUE(Shown("coin_value")) << "the purse shows";
    for (const engine::Rect& hole : lit) {
      const engine::Rect rect{hole.x - hole.width / 2, hole.y - hole.height / 2, hole.width, hole.height};
      EXPECT_FALSE(rect.Overlaps(Purse())) << "the purse covers the hole at (" << hole.x << ", " << hole.y << ")";
    }
  }
};

TEST_F(TopOfTheDuels, TheArenasWinsLieWhereTheLessonPoints) {
  player.Tap(engine::Vec2{320, 485});
  ASSERT_EQ(CurrentSubScene(), "arena_sub_scene");
  // The track of nine wins, each mark of which shows over its dark place.
  EXPECT_NEAR(player.Find("title_bg/track").ToWorld(engine::Vec2{0, 0}).y, 1032, 2);
  EXPECT_TRUE(Covers("title_bg", {320, 1032}));
  EXPECT_TRUE(Covers("exchange_reward_btn", {540, 925})) << "where the lesson presses";
  ExpectClearOfThePurse({{320, 1032, 510, 74}});
}

TEST_F(TopOfTheDuels, TheLaddersStandingLiesWhereTheLessonPoints) {
  player.Tap(engine::Vec2{320, 685});
  ASSERT_EQ(CurrentSubScene(), "ladder_sub_scene");
  // The ladder's own strip, not the world panel's bar of that name.
  EXPECT_TRUE(player.Find("top/rank_value").parent()->WorldBounds().Contains({318, 1035}));
  EXPECT_TRUE(Covers("look_rule_btn", {608, 1035}));
  EXPECT_TRUE(Covers("top_ten_rank_btn", {17, 1035})) << "the crest in the other corner";
  ExpectClearOfThePurse({{318, 1035, 500, 65}, {608, 1035, 100, 65}, {17, 1035, 84, 62}});
  player.Tap(engine::Vec2{608, 1035});
  EXPECT_TRUE(Shown("scrol_view")) << "the rules open from the corner";
}

TEST_F(TopOfTheDuels, TheMinesPickaxeBarLiesWhereTheLessonPoints) {
  rig::EnterMine(player);
  EXPECT_TRUE(Covers("pickaxe_bg", {159, 1022}));
  ExpectClearOfThePurse({{159, 1022, 298, 70}});
}

}  // namespace
}  // namespace game
