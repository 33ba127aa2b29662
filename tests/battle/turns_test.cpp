#include "battle_test.h"

namespace game {
namespace {

using rules::BATTLE_TYPE;
using Turns = BattleTest;

constexpr int kMelee = 1000001;
// Copies what the other side did last, with a purple tint of its own.
constexpr int kTintedCopy = 2300003;
constexpr int kCopy = 2300001;

// What one frame of the replay shows.
struct Look {
  int turn;
  FRAGMENT_PART part;
  int caster;
  int skill;
  bool tint;
  bool effect;
  bool shaken;
  std::string right_name;
};

// The faster right side opens; a copy with nothing to copy looks like itself, and one that finds the
// other side's strike looks like that strike; a tint lies over the screen until the caster's action
// ends; a hit shows its effect and shakes the ground, a dodge shows neither but says so.
TEST_F(Turns, EachTurnPlaysItsPartsInOrder) {
  Raise(event::ShowBattleRoom{BATTLE_TYPE::vs_friend, 7, "5000:5000#0:0:0:0 10:0:0:0",
                              std::vector{kCopy, 0, kMelee, 0, kTintedCopy, 0, kMelee, 1}, true, nullptr});
  std::vector<Look> looks;
  world.RunUntil(
      [&] {
        const BattleFragment& fragment = room().fragment();
        const engine::Vec2 ground = room().background_sprite().position();
        engine::Node* right_name = player.FindShown("skill_name2");
        looks.push_back({fragment.turn(), fragment.part_index(), fragment.caster_troop_id(),
                         fragment.skill() ? fragment.skill()->ID : 0, player.FindShown("scene_color") != nullptr,
                         player.FindShown("role_effect") != nullptr, ground != engine::Vec2{320, 568},
                         right_name ? dynamic_cast<engine::Text*>(right_name)->string() : ""});
        return fragment.finished();
      },
      60);
  const auto during = [&](int turn, FRAGMENT_PART part) {
    std::vector<Look> found;
    std::ranges::copy_if(looks, std::back_inserter(found),
                         [&](const Look& look) { return look.turn == turn && look.part == part; });
    return found;
  };
  const auto any = [](const std::vector<Look>& found, bool Look::*what) {
    return std::ranges::any_of(found, [&](const Look& look) { return look.*what; });
  };

  for (const auto& [turn, caster, skill] :
       std::vector<std::tuple<int, int, int>>{{1, 2, kCopy}, {2, 1, kMelee}, {3, 2, kMelee}, {4, 1, kMelee}}) {
    const std::vector<Look> cast = during(turn, FRAGMENT_PART::cast_action);
    ASSERT_FALSE(cast.empty()) << turn;
    EXPECT_EQ(cast.front().caster, caster) << turn;
    EXPECT_EQ(cast.front().skill, skill) << turn;
  }
  EXPECT_TRUE(any(during(1, FRAGMENT_PART::cast_effect), &Look::effect)) << "the copy's own cast effect";
  EXPECT_FALSE(any(during(2, FRAGMENT_PART::cast_action), &Look::tint));
  EXPECT_TRUE(any(during(3, FRAGMENT_PART::play_scene_effect), &Look::tint));
  EXPECT_TRUE(during(3, FRAGMENT_PART::cast_action).front().tint) << "the tint stays into the action";
  EXPECT_FALSE(any(during(3, FRAGMENT_PART::receiver_effect_and_action), &Look::tint));

  EXPECT_TRUE(any(during(2, FRAGMENT_PART::receiver_effect_and_action), &Look::effect));
  EXPECT_TRUE(any(during(2, FRAGMENT_PART::receiver_effect_and_action), &Look::shaken));
  EXPECT_FALSE(during(3, FRAGMENT_PART::play_scene_effect).front().shaken) << "the ground comes back";
  const std::vector<Look> dodged = during(4, FRAGMENT_PART::receiver_effect_and_action);
  EXPECT_FALSE(any(dodged, &Look::effect));
  EXPECT_FALSE(any(dodged, &Look::shaken));
  EXPECT_EQ(dodged.front().right_name, player.services().i18n.Get("battle_dodge"));
}

// A melee turn without a tint reaches the caster's charge two frames after its load, and its hit
// lasts the effect's eleven frames of 50 ms.
TEST_F(Turns, AStrikeKeepsItsTiming) {
  Raise(event::ShowBattleRoom{BATTLE_TYPE::vs_friend, 7, "5000:5000#0:0:0:0 0:0:0:0", std::vector{kMelee, 0}, true,
                              nullptr});
  const BattleFragment& fragment = room().fragment();
  world.RunUntil([&] { return fragment.turn() == 1; });
  EXPECT_EQ(fragment.part_index(), FRAGMENT_PART::play_scene_effect);
  EXPECT_TRUE(player.FindShown("skill_name1"));
  world.Step();
  EXPECT_EQ(fragment.part_index(), FRAGMENT_PART::cast_effect);
  world.Step();
  EXPECT_EQ(fragment.part_index(), FRAGMENT_PART::cast_action);
  world.RunUntil([&] { return fragment.part_index() == FRAGMENT_PART::receiver_effect_and_action; });
  const double left = fragment.role_effect_time();
  room().Update(0.5);
  EXPECT_NEAR(left - fragment.role_effect_time(), 1.0 / 60, 1e-6) << "a slow frame slows the replay down";
  int frames = 1;
  while (player.FindShown("role_effect")) {
    world.Step();
    ++frames;
  }
  EXPECT_NEAR(frames, 0.55 * 60, 1);
}

}  // namespace
}  // namespace game
