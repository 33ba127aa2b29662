#include "engine/input/input.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "protocol/troop.pb.h"
#include "roster_test.h"
#include "server/rewards.h"
#include "ui/common/mercenary_screens.h"

namespace game {
namespace {

using rules::RESOURCE_TYPE;
class Levelling : public RosterTest {
 protected:
  Levelling() {
    OpenAll(1);
    player.SetUp([](server::Context& context) {
      server::Grant(context, rules::REWARD_SOURCE::game_master,
                    {server::MakeReward(RESOURCE_TYPE::exp, 50'000'000)});
    });
    troop().InsertMercenaryToFormation(troop().GetCurFormationId(), Hireling());
    world.Settle();
    player.Tap({586, 53});
    Raise(event::ShowWorldSubScene{screen::MercenaryLevelupSubScene{}});
    world.Settle();
  }
  int LevelOf(int instance_id) { return troop().GetMercenaryInfo(instance_id)->level; }
  // The effect that a levelled row plays.
  engine::Skeleton& Effect() {
    for (const auto& child : player.Find<engine::ScrollView>("scroll_view").content().children()) {
      if (auto* effect = dynamic_cast<engine::Skeleton*>(child.get())) return *effect;
    }
    throw std::runtime_error("no level-up effect");
  }
  engine::Input& input() { return player.engine().input(); }
  int Member(int position) { return troop().GetFormationMercenaryList()[position - 1]->instance_id; }
};

TEST_F(Levelling, ATapLevelsOnceAndAHoldKeepsLevellingWhereTheLessonsPress) {
  // Rows for the formation's whole capacity, shown for its members, in a content one row taller than they are.
  const auto& list = player.Find("title_bg").parent()->Find<engine::ScrollView>("scroll_view");
  int rows = 0;
  int shown = 0;
  for (const auto& node : list.content().children()) {
    if (node->name() != "template" || node.get() == &list.Find("template")) continue;
    ++rows;
    shown += node->visible();
  }
  const int members = troop().GetExploringMercenaryNum();
  EXPECT_EQ(rows, std::min(9, troop().GetFormationCapacity()));
  EXPECT_EQ(shown, members);
  EXPECT_EQ(list.inner_size().height, std::max(124.0F * static_cast<float>(members + 1), list.size().height));

  const int first = Member(1);
  const int before = LevelOf(first);
  player.Tap({520, 848});
  EXPECT_EQ(LevelOf(first), before + 1);
  player.Tap({320, 848});
  EXPECT_EQ(LevelOf(first), before + 1) << "nothing lies in the row's middle";

  player.Hold({543, 864}, 2);
  EXPECT_GT(LevelOf(first), before + 3) << "one level a reply while held, and one more on release";
  // Held on at the wake-up level, the row opens the wake-up box over the rows.
  EXPECT_EQ(LevelOf(first), rules::CAN_WAKEUP_LEVEL);
  ASSERT_TRUE(player.FindShown("wakeup_tab"));
  player.Tap({588, 856});

  const int second = Member(2);
  const int second_before = LevelOf(second);
  player.Tap({543, 740});
  EXPECT_EQ(LevelOf(second), second_before + 1);

  // A finger that slides away vertically abandons the press.
  const int now = LevelOf(second);
  player.Drag({543, 740}, {543, 700}, 0.2);
  EXPECT_EQ(LevelOf(second), now);

  player.Tap({37, 171});
  EXPECT_EQ(SubSceneName(), "mercenary_sub_scene");
}

TEST_F(Levelling, APressHurriesTheEffectOfARowThatLevelsAndItsHoldRunsOnTheServerClock) {
  constexpr int kFinger = 1;
  // Row 2 levels by experience: its press hurries the effect until the press acts.
  input().BeginTouch(kFinger, {543, 740});
  world.Step();
  EXPECT_EQ(Effect().time_scale(), 1.5F);
  input().EndTouch(kFinger, {543, 740});
  world.Settle();
  EXPECT_EQ(Effect().time_scale(), 1);

  // A reply that sets the server clock on by a second makes a hold of two frames a long one.
  const int second = Member(2);
  const int before = LevelOf(second);
  player.wire().ForgetTraffic();
  input().BeginTouch(kFinger, {543, 740});
  world.Step();
  player.services().time.SetNow(static_cast<int64_t>(player.services().time.Now()) + 1);
  world.Step();
  EXPECT_EQ(player.wire().Seen<pb::AllocMercenaryExp>().size(), 1U) << "repeating before the release";
  input().MoveTouch(kFinger, {543, 700});
  input().EndTouch(kFinger, {543, 700});
  world.Settle();
  EXPECT_EQ(LevelOf(second), before + 1);

  // Held to the wake-up level, row 1 opens the wake-up box instead, and its press no longer hurries anything.
  player.Hold({543, 864}, 2);
  ASSERT_EQ(LevelOf(Member(1)), rules::CAN_WAKEUP_LEVEL);
  player.Tap({588, 856});
  input().BeginTouch(kFinger, {543, 864});
  world.Step();
  EXPECT_EQ(Effect().time_scale(), 1) << "a row at the wake-up level";
  input().MoveTouch(kFinger, {543, 820});
  input().EndTouch(kFinger, {543, 820});
  world.Settle();
}

TEST_F(Levelling, EachLookOfTheMainButtonHasItsOwnPicture) {
  // Row 1's.
  const auto main = [&]() -> engine::Button& {
    for (const auto& row : player.Find<engine::ScrollView>("scroll_view").content().children()) {
      if (!row->visible() || row->name() != "template") continue;
      auto& button = row->Find<engine::Button>("levelup_btn1");
      if (button.WorldBounds().Contains({543, 864})) return button;
    }
    throw std::runtime_error("no first row");
  };
  EXPECT_EQ(main().picture(), "button/buttonbg_10.png");
  EXPECT_EQ(main().size(), (engine::Size{190, 84}));
  player.Hold({543, 864}, 2);
  player.Tap({588, 856});
  EXPECT_EQ(main().picture(), "button/buttonbg_11.png") << "wake-up";
}

}  // namespace
}  // namespace game
