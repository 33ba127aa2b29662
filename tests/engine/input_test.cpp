/*
 * Checks the way of touches, keys, wheel turns and sensor readings from the engine's input,
 * through the current dispatcher, to widgets and listeners. The fixture's controls write their
 * names into a shared log when a touch ends or is cancelled, and the tests compare that log in
 * order. Scrolling lists are checked by position as well, and one test pushes raw SDL events to
 * cover the step from the window to the input.
 */
#include <SDL.h>

#include "engine/widget/button.h"
#include "engine/widget/scroll_view.h"
#include "engine_test.h"

namespace engine {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Touches : public EngineTest {
 protected:
  // The handler keeps its own copy of the name, since it runs long after this call has returned.
  Widget& AddControl(Node& parent, const std::string& name, Rect rect = {0, 0, 100, 100}) {
    Widget& box = AddBox(parent, rect);
    box.OnTouch([this, name](const Touch& touch) {
      if (touch.phase == TouchPhase::kEnded) log.push_back(name);
      if (touch.phase == TouchPhase::kCancelled) log.push_back(name + " cancelled");
    });
    return box;
  }

  std::vector<std::string> Tap(Vec2 point = {50, 50}) {
    engine.input().Tap(point);
    // Hands over the whole log and empties it, so entries from before the tap come back too, ahead
    // of the tap's own.
    return std::exchange(log, {});
  }

  ScrollView& AddList() {
    auto& list = scene->Add<ScrollView>();
    list.SetPosition({0, 200});
    list.SetSize({400, 400});
    // The content is 2000 high in a view of 400, so the inner position runs from 400 - 2000 =
    // -1600 at the start of the list up to 0 at its end.
    list.SetInnerSize({400, 2000});
    list.OnScroll([this](ScrollEvent event) { scroll_events.push_back(event); });
    return list;
  }

  std::vector<ScrollEvent> scroll_events;
};

TEST_F(Touches, TheTopmostShownWidgetTakesTheTouch) {
  Widget& lower = AddControl(*scene, "lower");
  // The holder has no area of its own, yet its child must still take touches. Hiding or disabling
  // the holder takes the child out as well.
  Widget& holder = AddBox(*scene, {0, 0, 0, 0});
  Widget& upper = AddControl(holder, "upper");
  EXPECT_THAT(Tap(), ElementsAre("upper"));
  upper.SetSwallowsTouches(false);
  EXPECT_THAT(Tap(), ElementsAre("upper", "lower"));
  holder.SetVisible(false);
  EXPECT_THAT(Tap(), ElementsAre("lower"));
  holder.SetVisible(true);
  holder.SetEnabled(false);
  EXPECT_THAT(Tap(), ElementsAre("lower"));
  holder.SetEnabled(true);
  lower.SetZ(1);
  EXPECT_THAT(Tap(), ElementsAre("lower"));
  // The finger goes down on the control and leaves it before lifting, so the touch counts as
  // cancelled and not as ended.
  Drag({50, 50}, {300, 50}, 2);
  EXPECT_THAT(log, ElementsAre("lower cancelled"));
}

TEST_F(Touches, AFixedListenerCanHoldEveryTouchAndInjectItsOwn) {
  AddControl(*scene, "button");
  bool blocking = false;
  // Priority -1 puts this listener ahead of the widgets, so what it swallows does not reach them
  // as a tap.
  const Subscription overlay = engine.input().dispatcher()->AddTouchListener(
      Priority(-1), {[&](const Touch& touch) {
        if (!blocking) return Claim::kShare;
        if (touch.phase == TouchPhase::kEnded && touch.location.x > 200) {
          // Lowered for the injected tap, which passes through this same listener and would
          // otherwise be swallowed too.
          blocking = false;
          engine.input().Tap({50, 50});
          log.emplace_back("injected");
          blocking = true;
        }
        return Claim::kSwallow;
      }});

  engine.input().BeginTouch(0, {50, 50});
  // The button already holds the touch when blocking starts. The end is then swallowed, and the
  // button has to hear of a cancel instead of waiting for an end.
  blocking = true;
  engine.input().EndTouch(0, {50, 50});
  EXPECT_THAT(std::exchange(log, {}), ElementsAre("button cancelled"));
  EXPECT_THAT(Tap(), IsEmpty());
  // The injected tap runs to its end inside the handler, so "button" is logged before "injected".
  EXPECT_THAT(Tap({300, 300}), ElementsAre("button", "injected"));
}

TEST_F(Touches, WidgetsListenOnTheDispatcherThatTheyWereMadeUnder) {
  Input& input = engine.input();
  const auto first = input.dispatcher();
  const auto second = input.MakeDispatcher();
  const Subscription back = first->AddBackKeyListener([&] { log.emplace_back("back"); });
  AddControl(*scene, "first");
  input.BeginTouch(0, {50, 50});
  // The finger is still down on the first control. Its touch must finish as cancelled, and the
  // later end must not reach the second dispatcher's control as a click.
  input.SetDispatcher(second);
  AddControl(*scene, "second");
  input.EndTouch(0, {50, 50});
  // The back listener belongs to the first dispatcher, so this press logs nothing; the press after
  // the switch back does.
  input.PressBack();
  EXPECT_THAT(Tap(), ElementsAre("first cancelled", "second"));
  input.SetDispatcher(first);
  input.PressBack();
  EXPECT_THAT(Tap(), ElementsAre("back", "first"));
  first->SetEnabled(false);
  EXPECT_THAT(Tap(), IsEmpty());
}

TEST_F(Touches, AHandlerMayRemoveItsWidgetOrFail) {
  Widget& doomed = AddBox(*scene, {0, 0, 100, 100});
  doomed.OnRelease([&] {
    scene->RemoveAllChildren();
    // The handler uses the widget after taking it out of the scene, so the widget has to stay
    // alive until its handler returns.
    doomed.SetName("still alive");
    throw Error("broken handler");
  });
  Tap();
  engine.Step(0);
  // Nothing is left to tap, so the error appears once and not twice.
  Tap();
  EXPECT_THAT(TakeErrors(), ElementsAre("broken handler"));
}

TEST_F(Touches, MultiTouchListenersGetFingersTogetherAndTheWheelAsAPinch) {
  std::vector<float> gaps;
  const Subscription map =
      engine.input().dispatcher()->AddMultiTouchListener(*scene, [&](std::span<const Touch> touches) {
        if (touches.size() == 2 && touches[0].phase == TouchPhase::kMoved)
          gaps.push_back(touches[1].location.x - touches[0].location.x);
      });
  AddControl(*scene, "button");
  Input& input = engine.input();
  input.BeginTouch(1, {200, 800});
  input.BeginTouch(2, {300, 800});
  // The button takes this finger, so the map goes on seeing two. The gap is then 350 - 200 = 150.
  input.BeginTouch(3, {50, 50});
  input.MoveTouch(2, {350, 800});
  // Lifts the real fingers, so that the wheel's pinch is not mixed with them.
  input.CancelTouches();
  input.TurnWheel({300, 800}, 1);
  input.TurnWheel({300, 800}, -1);
  // Over the button the wheel gives the map no pinch, so no fourth gap follows.
  input.TurnWheel({50, 50}, 1);
  EXPECT_THAT(gaps, ElementsAre(150, 140, 100));
}

TEST_F(Touches, TheWindowsFingersMouseAndSensorReachTheInputOnceEach) {
  AddControl(*scene, "button");
  int began = 0;
  const Subscription counting =
      engine.input().dispatcher()->AddTouchListener(Priority(-1), {[&](const Touch& touch) {
                                                      began += touch.phase == TouchPhase::kBegan;
                                                      // Passing leaves the touch to the button, so the
                                                      // listener counts without changing the outcome.
                                                      return Claim::kPass;
                                                    }});
  engine.Draw();
  // ASSERT_EQ returns only from this lambda; after a failed push the test itself goes on.
  const auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
  const auto finger = [&](Uint32 type) {
    SDL_Event event{};
    // SDL gives finger positions as fractions of the window with y downwards, so 1 - 50/1136 is 50
    // above the bottom edge. Mouse events below use window units, hence 1136 - 50.
    event.tfinger = {.type = type, .fingerId = 3, .x = 50.F / 640, .y = 1 - 50.F / 1136};
    push(event);
  };
  const auto mouse = [&](Uint32 type, Uint32 which) {
    SDL_Event event{};
    event.button = {.type = type, .which = which, .button = SDL_BUTTON_LEFT, .x = 50, .y = 1136 - 50};
    push(event);
  };
  // A touch screen tells of each finger twice: as itself, and as a mouse made of it.
  finger(SDL_FINGERDOWN);
  // SDL marks a mouse event made from a touch with this id. Were it not ignored, `began` would be
  // 2.
  mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID);
  finger(SDL_FINGERUP);
  mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID);
  engine.RunFrame();
  EXPECT_THAT(std::exchange(log, {}), ElementsAre("button"));
  EXPECT_EQ(began, 1) << "one touch";
  mouse(SDL_MOUSEBUTTONDOWN, 0);
  mouse(SDL_MOUSEBUTTONUP, 0);
  engine.RunFrame();
  EXPECT_THAT(std::exchange(log, {}), ElementsAre("button")) << "a real mouse is a finger";

  std::vector<Acceleration> readings;
  const Subscription listening = engine.input().dispatcher()->AddAccelerationListener(
      *scene, [&](const Acceleration& reading) { readings.push_back(reading); });
  SDL_Event reading{};
  // SDL reports acceleration in metres per second squared; minus one standard gravity must arrive
  // as -1.
  reading.sensor = {.type = SDL_SENSORUPDATE, .data = {0, -SDL_STANDARD_GRAVITY, 0}};
  push(reading);
  engine.RunFrame();
  EXPECT_THAT(readings, IsEmpty()) << "not while nobody asked for the accelerometer";
  engine.input().SetAccelerometerOn(true);
  push(reading);
  engine.RunFrame();
  ASSERT_THAT(readings, testing::SizeIs(1));
  EXPECT_DOUBLE_EQ(readings[0].y, -1) << "in units of gravity";
  EXPECT_GT(readings[0].timestamp, 0) << "in seconds of the system's clock";
  engine.input().SetAccelerometerOn(false);
}

TEST_F(Touches, ARowIsClickedByATapAndCancelledByAScroll) {
  ScrollView& list = AddList();
  EXPECT_THAT(list.inner_position(), IsAt(0, -1600));
  // The row spans 1500 to 2000 of the content. At the start of the list that is 100 to 600 on the
  // screen, of which the view shows 200 and up. A tap at 150 therefore meets the row's area but
  // not its visible part.
  Widget& row = AddControl(list, "row", {0, 1500, 400, 500});
  EXPECT_THAT(Tap({50, 500}), ElementsAre("row"));
  EXPECT_THAT(Tap({50, 150}), IsEmpty()) << "below the view the row is clipped away";

  // The finger stays down after moving 100, which moves the content from -1600 to -1500 and takes
  // the press away from the row.
  Drag({50, 300}, {50, 400}, 2, false);
  EXPECT_FALSE(row.pressed());
  Run(0.5);
  engine.input().EndTouch(0, {50, 400});
  Run(1);
  EXPECT_THAT(log, ElementsAre("row cancelled"));
  EXPECT_THAT(list.inner_position(), IsAt(0, -1500)) << "a finger that rested flings nothing";

  // A fling, then a tap on the row while the list still runs fast: it stops the list, and clicks nothing.
  list.ScrollToStart();
  Drag({50, 250}, {50, 450}, 2);
  engine.Step(1.0 / 64);
  ASSERT_TRUE(list.moving());
  // Read before the tap, as the place where the list has to stay.
  const float coasting = list.inner_position().y;
  // The log still holds "row cancelled" from the drags, so it cannot be expected to be empty.
  EXPECT_THAT(Tap({50, 560}), Not(Contains("row"))) << "the finger only stopped the list";
  Run(0.5);
  EXPECT_FALSE(list.moving());
  EXPECT_THAT(list.inner_position(), IsAt(0, coasting)) << "where the finger stopped it";
  EXPECT_THAT(Tap({50, 560}), ElementsAre("row")) << "a list at rest takes taps again";
}

TEST_F(Touches, AListCoastsBouncesAndReportsEveryMove) {
  ScrollView& list = AddList();
  Drag({50, 300}, {50, 400}, 4);
  Run(3);
  // The drag alone ends at -1500; the rest of the way is coasting.
  EXPECT_GT(list.inner_position().y, -1200);
  EXPECT_FALSE(list.moving());

  scroll_events.clear();
  list.ScrollToStart();
  EXPECT_THAT(scroll_events, ElementsAre(ScrollEvent::kMoved));
  Drag({50, 500}, {50, 300}, 4, false);
  // Pulled down at its start, the list follows beyond its limit of -1600 while the finger holds
  // it, and springs back once released.
  EXPECT_LT(list.inner_position().y, -1650);
  engine.input().EndTouch(0, {50, 300});
  Run(1);
  EXPECT_THAT(scroll_events, Contains(ScrollEvent::kBounceTop).Times(1));
  EXPECT_THAT(list.inner_position(), IsAt(0, -1600));

  engine.input().TurnWheel({50, 300}, -2);
  Run(1);
  // Two notches move the list by 180, from -1600 to -1420.
  EXPECT_THAT(list.inner_position(), IsAt(0, -1420));
  // Content shorter than the view leaves nothing to scroll, and the position settles at 0, not at
  // 400 - 100 = 300.
  list.SetInnerSize({400, 100});
  EXPECT_THAT(list.inner_position(), IsAt(0, 0));
}

}  // namespace
}  // namespace engine
