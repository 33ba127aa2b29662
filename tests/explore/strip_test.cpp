/*
 * Runs the exploring screen's strip in a simulated world and checks what it shows at chosen
 * moments: scrolling layers, the monsters' round of phases and the walking troop. The strip tests
 * advance `world` and read live state through Strip(); the test that changes the troop also
 * announces the change with an event and reopens the screen before it looks. The Walker tests
 * drive a single MazeRole by direct Update calls, so their timing is exact. Walkers are numbered
 * from 1 but images from 0: images 0 to 4 belong to walkers 1 to 5, and later ones wait their
 * turn.
 */
#include "explore_test.h"
#include "logic/troop.h"
#include "logic/troop_events.h"
#include "protocol/troop.pb.h"
#include "rig/battles.h"
#include "server/core/context.h"
#include "server/state/player.pb.h"

namespace game {
namespace {

using Phase = MazeComponent::Phase;

TEST_F(ExploreTest, LayersScrollByWholePixelsAFrameAndWrap) {
  const MazeComponent& strip = Strip();
  const float near = strip.layer(1).position().x;
  const float far = strip.layer(3).position().x;
  const float farthest = strip.layer(5).position().x;
  // Two steps of different length must move a layer equally, which shows that scrolling counts
  // frames and not seconds.
  world.Step(1.0 / 60);
  world.Step(1.0 / 30);
  EXPECT_EQ(strip.layer(1).position().x, near - 4) << "the near layer moves 2 a frame, however long";
  EXPECT_EQ(strip.layer(3).position().x, far - 2);
  EXPECT_EQ(strip.layer(5).position().x, farthest) << "the sky stands still";

  // A layer shows 610 of its picture's pixels at scale 2, goes back to its start once it has moved its own
  // width, and always covers the strip.
  EXPECT_EQ(strip.layer(3).Bounds().width, 2 * 610);
  // The far layer moves 1 a frame, so 700 frames take it past its wrap. The lowest x proves that
  // it travelled far first, and a last x above the lowest proves that it jumped back.
  float lowest = far;
  for (int frame = 0; frame < 700; ++frame) {
    world.Step();
    lowest = std::min(lowest, strip.layer(3).position().x);
    ASSERT_GE(strip.layer(3).Bounds().right(), 640);
  }
  EXPECT_LT(lowest, -500);
  EXPECT_GT(strip.layer(3).position().x, lowest);
}

TEST_F(ExploreTest, MonstersWalkInAreStruckFlyOffAndComeBack) {
  const auto& monsters = Strip().monsters();
  for (const auto& monster : monsters) {
    ASSERT_EQ(monster.part_index, Phase::walking_in);
    EXPECT_GT(monster.role.GetPositionX(), 640);
    EXPECT_TRUE(monster.role.GetSprite()->visible());
  }
  // Follow the first monster round once.
  const MazeComponent::Monster& first = monsters[0];
  // Starts with the current phase, so back() is valid and only changes are added. Five entries are
  // thus the start plus four changes, which ends the run just as the monster begins to walk in
  // again, still beyond the right edge at 640.
  std::vector<Phase> seen{first.part_index};
  float highest = 0;
  world.RunUntil(
      [&] {
        if (first.part_index != seen.back()) seen.push_back(first.part_index);
        if (first.part_index == Phase::walking_in) {
          EXPECT_GE(first.role.GetPositionX(), 370);
        }
        if (first.part_index == Phase::flying_off) highest = std::max(highest, first.role.GetPosition().y);
        return seen.size() == 5;
      },
      40);
  EXPECT_THAT(seen, testing::ElementsAre(Phase::walking_in, Phase::shaking, Phase::flying_off, Phase::respawn,
                                         Phase::walking_in));
  EXPECT_GT(highest, 52) << "knocked off in arcs";
  EXPECT_GT(first.role.GetPositionX(), 640) << "back from the right";
  ASSERT_NE(Strip().sword(), nullptr);
  EXPECT_TRUE(Strip().sword()->visible());
}

TEST_F(ExploreTest, TheTroopWalksInFormationOrderFacingTheMonsters) {
  const Troop& troop = *player.mirrors().troop;
  const Formation& members = troop.GetFormationMercenaryList(troop.GetClientFormationId());
  ASSERT_FALSE(members.empty());
  EXPECT_EQ(Strip().mercenary_images().front(), members.front()->template_info->sprite);
  const MazeRole& leader = Strip().mercenary_role(1);
  EXPECT_EQ(leader.GetPosition(), engine::Vec2(280, 52));
  // A walk shows its first frame only after more than 0.2 has gathered, so a shorter run could
  // still find the starting pose.
  world.Run(0.25);
  EXPECT_EQ(leader.GetSprite()->frame().rect, leader.frame_rect(3, leader.cur_frame_index()));
}

TEST_F(ExploreTest, ALargeTroopTakesTurnsToWalkAndASmallOneKeepsItsPlaces) {
  // A copy, because a reference would follow the strip and compare equal to itself.
  const std::vector<std::string> three = Strip().mercenary_images();
  // As long as the larger troop below is given to make its swap, so an unchanged order here means
  // something.
  world.Run(20);
  EXPECT_EQ(Strip().mercenary_images(), three) << "no one waits to swap in";

  rig::FillFormation(player, 7);
  // As the formation editor says after each change.
  player.services().graphic.DispatchEvent(event::UpdateMazeMercenary{});
  player.Tap({55, 53});
  rig::OpenExploring(player);
  const std::vector<std::string> seven = Strip().mercenary_images();
  ASSERT_EQ(seven.size(), 7);
  EXPECT_TRUE(Strip().mercenary_role(5).GetSprite()->visible());
  world.RunUntil([&] { return Strip().mercenary_images() != seven; }, 20);
  const std::vector<std::string>& swapped = Strip().mercenary_images();
  // These three checks together pin down one exchange. If walker 3 swaps with the first waiting
  // member, places 2 and 5 differ and the rest match; two walkers trading places would also count
  // 2, but would leave the tail from place 5 unchanged.
  EXPECT_TRUE(std::is_permutation(swapped.begin(), swapped.end(), seven.begin()));
  int moved = 0;
  for (size_t i = 0; i < seven.size(); ++i) moved += swapped[i] != seven[i] ? 1 : 0;
  EXPECT_EQ(moved, 2) << "one walker out, one benched member in";
  EXPECT_FALSE(std::equal(swapped.begin() + 5, swapped.end(), seven.begin() + 5)) << "the one who left waits";

  // Down to four: the fifth walker leaves with its shadow, and the rest stand in formation order again.
  player.SetUp([](server::Context& context) {
    auto& troop = context.Edit<state::Troop>();
    // Formation ids count from 1, so an id of 0 is raised to 1 to keep the index below from
    // becoming -1.
    const int formation = std::max(troop.cur_formation_id(), 1);
    auto& members = *troop.mutable_formations(formation - 1)->mutable_members();
    // Must run before Truncate, since it finds the dropped members in the list from place 4 on.
    // Bit formation - 1 of formation_info marks membership: for formation 1, a value of 3 becomes
    // 2, and the other formations' bits stay.
    for (pb::MercenaryInfo& hire : *troop.mutable_mercenaries()) {
      if (std::find(members.begin() + 4, members.end(), hire.instance_id()) != members.end())
        hire.set_formation_info(hire.formation_info() & ~(1U << (formation - 1)));
    }
    members.Truncate(4);
  });
  // The edit above touched only the server's state, so the client asks for the troop again before
  // the strip is told to change.
  player.Send(pb::QueryTroopInfo{});
  player.services().graphic.DispatchEvent(event::UpdateMazeMercenary{});
  player.Tap({55, 53});
  rig::OpenExploring(player);
  EXPECT_EQ(Strip().mercenary_images(), std::vector(seven.begin(), seven.begin() + 4));
  EXPECT_FALSE(Strip().mercenary_role(5).GetSprite()->visible());
  EXPECT_FALSE(Strip().mercenary_role(5).GetShadow()->visible());
  EXPECT_TRUE(Strip().mercenary_role(4).GetShadow()->visible());
}

// One walker alone, on a sheet of the game's.
class Walker : public ExploreTest {
 protected:
  Walker() {
    sprite = engine::Make<engine::Image>(player.engine());
    role.Init(sprite, Strip().mercenary_images().front());
  }
  engine::Rect Shown() const { return sprite->frame().rect; }

  // Shared with the fixture so that the image can still be read after the role has let go of it.
  std::shared_ptr<engine::Image> sprite;
  MazeRole role;
};

TEST_F(Walker, StepsOneFrameAnUpdateOnceItsTimeHasPassed) {
  role.WalkAnimation(3);
  role.Update(0.2);
  EXPECT_EQ(Shown(), role.frame_rect(1, 1)) << "not before more than the frame time has gathered";
  const struct {
    double dt;
    int step;
  } kSteps[] = {{0.01, 1}, {0.1, 1}, {0.15, 2}, {5.0, 3}, {0.21, 4}, {0.21, 1}};
  // Time adds up across updates: 0.2 and 0.01 bring step 1, then 0.1 and 0.15 bring step 2. A long
  // update of 5.0 still moves one step and not twenty-five, and step 4 is followed by step 1.
  for (const auto& [dt, step] : kSteps) {
    role.Update(dt);
    EXPECT_EQ(Shown(), role.frame_rect(3, step)) << dt;
  }
  EXPECT_EQ(role.frame_rect(3, 2).x - role.frame_rect(3, 1).x, role.frame_rect(3, 1).width);
  EXPECT_EQ(role.frame_rect(3, 4), role.frame_rect(3, 2)) << "back and forth through the middle pose";
}

TEST_F(Walker, ATurnCallsBackOnceWhenItComesRoundAndKeepsTurning) {
  int calls = 0;
  role.TurnAroundAnimation(0.2, false, [&] { ++calls; });
  std::vector<float> rows;
  // Each 0.21 is just over the frame time of 0.2, so every update turns once. The round is four
  // rows, 2, 0, 1, 3, and the fifth change is back at row 2, where the call comes. Nine changes
  // complete a second round to show that it isn't repeated.
  for (int change = 1; change <= 9; ++change) {
    role.Update(0.21);
    rows.push_back(Shown().y / Shown().height);
    EXPECT_EQ(calls, change >= 5 ? 1 : 0) << change;
  }
  EXPECT_THAT(rows, testing::ElementsAre(2, 0, 1, 3, 2, 0, 1, 3, 2));
  EXPECT_EQ(Shown().x, role.frame_rect(1, 1).x) << "the first column of each row";
}

TEST_F(Walker, ScalesFadesAndLetsGoOfItsSprite) {
  auto& parent = player.engine().stage().running_scene()->Add<engine::Node>();
  parent.AddChild(sprite);
  role.SetScale(3, 0.5F);
  EXPECT_EQ(sprite->scale(), engine::Vec2(3, 0.5F));
  // The setter takes 0 to 1 but the getter answers in 0 to 255, here 0.4 * 255 = 102, so a value
  // read back can't be passed to SetOpacity as it is.
  role.SetOpacity(0.4F);
  EXPECT_FLOAT_EQ(sprite->opacity(), 102);
  EXPECT_FLOAT_EQ(role.GetOpacity(), 102) << "read back in the engine's range";
  role.Clear();
  EXPECT_EQ(sprite->parent(), nullptr);
  EXPECT_EQ(role.GetSprite(), nullptr);
  // With no sprite bound, a second Clear and a later SetOpacity must both do nothing.
  role.Clear();
  role.SetOpacity(1);
  EXPECT_FLOAT_EQ(sprite->opacity(), 102) << "an unbound walker touches the sprite no more";
}

}  // namespace
}  // namespace game
