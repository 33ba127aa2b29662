/*
 * Drives one widget through its fades, shakes, hops, timed calls and springy presses, with a
 * simulated world supplying the time. The fixture brings a player to the login scene and adds the
 * widget to it at (320, 500), the spot that later position checks refer to. An effect is started
 * by a call on the widget and moves on as the world is stepped or run, so a test looks at the
 * widget between those steps.
 */
#include "fixture/game_test.h"
#include "lib/guide_manager.h"
#include "lib/q_widget.h"
#include "scene/scene_manager.h"

namespace game {
namespace {

class Effects : public fixture::GameTest {
 protected:
  Effects() : player(world.AddPlayer()) {
    player.AwaitScene("login");
    widget = std::make_shared<QWidget>(player.engine(), engine::Size{100, 80});
    widget->SetPosition({320, 500});
    player.scene_manager().RunningScene()->AddChild(widget, 5000);
  }

  // Runs in steps, keeping the widget's farthest distance from where it stood.
  engine::Vec2 RunAndMeasure(double seconds) {
    // The two axes are tracked apart: the result may pair an x from one frame with a y from
    // another, so it is a bound for each axis and not a point that the widget visited.
    const engine::Vec2 start = widget->position();
    engine::Vec2 farthest{0, 0};
    // NOLINTNEXTLINE(clang-analyzer-security.FloatLoopCounter): a frame at a time, as the game steps.
    for (double passed = 0; passed < seconds; passed += rig::World::kFrame) {
      world.Step();
      const engine::Vec2 off = widget->position() - start;
      farthest = {std::max(farthest.x, std::abs(off.x)), std::max(farthest.y, std::abs(off.y))};
    }
    return farthest;
  }

  rig::Player& player;
  std::shared_ptr<QWidget> widget;
};

TEST_F(Effects, AShownWidgetFadesInMidScreenAsTheGuidesNewestElement) {
  GuideManager guide;
  auto other = std::make_shared<QWidget>(player.engine());
  // This older element stays alive through the whole test, so the null at the end shows that the
  // guide does not fall back to it.
  guide.pushUI(other);
  widget->show(guide);
  EXPECT_EQ(guide.newest(), widget);
  EXPECT_EQ(widget->position(), (engine::Vec2{320, 568}));
  EXPECT_EQ(widget->opacity(), 0);
  world.Run(0.5);
  // Halfway through a fade of one second the opacity is half of 255; the margin of 8 allows for
  // whole frames.
  EXPECT_NEAR(widget->opacity(), 127.5, 8);
  world.Run(0.6);
  EXPECT_EQ(widget->opacity(), 255);
  widget->popClose();
  EXPECT_TRUE(widget->isDeath);
  // The test's own pointer would keep the widget alive after its removal, so it is let go before
  // the step.
  widget.reset();
  world.Step();
  EXPECT_EQ(guide.newest(), nullptr) << "gone, it is nobody's newest";
}

TEST_F(Effects, ShakesComeBackWhereTheyBeganAndDoNotStack) {
  // No frame passes between the three calls, so the later two meet a shake that is still running.
  widget->shake();
  widget->shake();
  widget->crit2(10);
  const engine::Vec2 farthest = RunAndMeasure(0.3);
  EXPECT_LE(farthest.x, 15.01F) << "one shake, not three";
  EXPECT_EQ(widget->position(), (engine::Vec2{320, 500}));
  EXPECT_FALSE(widget->isShaking);

  // The first shake has ended, so this one is free to start and shows the heavy motion by itself.
  widget->crit2(10);
  const engine::Vec2 heavy = RunAndMeasure(0.6);
  EXPECT_LE(heavy.x, 10.01F);
  EXPECT_GT(heavy.y, 10);
  // The vertical reach is scaled by the screen's proportions: 10 * 1136 / 640 is 17.75, while the
  // horizontal one stays at 10.
  EXPECT_LE(heavy.y, 10 * 1136.F / 640 + 0.01F);
  EXPECT_NEAR(widget->position().x, 320, 0.01);
  EXPECT_NEAR(widget->position().y, 500, 0.01);
  EXPECT_FALSE(widget->isShaking);
}

TEST_F(Effects, TimedCallsComeAfterTheirDelayAndRepeatAtTheirInterval) {
  std::vector<double> once;
  widget->runCallFunc([&] { once.push_back(world.now()); }, 0);
  world.Step();
  EXPECT_EQ(once.size(), 1U);

  const double start = world.now();
  std::vector<double> calls;
  // With a delay of 1 and an interval of 0.5 the calls fall at 1, 1.5 and 2; the run of 2.1 ends
  // before the one at 2.5.
  widget->runCallFunc([&] { calls.push_back(world.now() - start); }, 1, 0.5);
  world.Run(2.1);
  ASSERT_EQ(calls.size(), 3U);
  EXPECT_NEAR(calls[0], 1, 0.05);
  EXPECT_NEAR(calls[2], 2, 0.05);
  widget->stopCallFunc();
  world.Run(1);
  EXPECT_EQ(calls.size(), 3U);
  // Without an interval the first call came a single time, even after some three more seconds.
  EXPECT_EQ(once.size(), 1U);
}

TEST_F(Effects, AHopStartsOnceAndStopsWhereItStarted) {
  widget->jump(true);
  widget->jump(true);
  EXPECT_LE(RunAndMeasure(0.5).y, 40.01F) << "half the height, once";
  widget->jump(false);
  // No frame runs after jump(false), so the widget must be put back within that call.
  EXPECT_EQ(widget->position(), (engine::Vec2{320, 500}));
  EXPECT_FALSE(widget->jumping);
}

// As a button uses it: the touch's end starts the press, whose click comes late.
TEST_F(Effects, ASpringyPressClicksLateAndNotAfterTheTouchWasGivenUp) {
  int clicks = 0;
  widget->onClicked = [&] { ++clicks; };
  widget->onTouchEnded = [this](const engine::Touch&) { widget->scaleTo(0.3, 1.2F, true); };
  widget->setEnableTouch(true, true);
  player.Tap({320, 500});
  EXPECT_EQ(clicks, 0);
  world.Run(0.5);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(widget->scale().x, 1.2, 0.01);

  // Back to 1, so that the second reading of 1.2 can come only from the second press.
  widget->SetScale(1);
  // The finger moves 120 up on a widget 80 high, so it ends outside wherever on the widget it
  // began.
  player.Drag({320, 500}, {320, 620}, 0.2);
  world.Run(0.5);
  EXPECT_EQ(clicks, 1) << "a finger that strayed gives up the click";
  EXPECT_NEAR(widget->scale().x, 1.2, 0.01) << "but the press still springs";
}

}  // namespace
}  // namespace game
