/*
 * Checks what lives in a scene: scene changes, timers, actions, XML layouts and JSON skeletons.
 * Tests write the small files they need into the scratch resource root, step the engine by chosen
 * times, and compare positions, pixels or the order of log entries with values worked out by hand.
 * Faulty files are loaded under the engine's error guard, so that their messages land in the
 * fixture's error list.
 */
#include "engine/scene/action.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/layouts.h"
#include "engine/widget/scroll_view.h"
#include "engine_test.h"

namespace engine {
namespace {

using Scenes = EngineTest;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(Scenes, ChangeOnTheNextFrameWithExitBeforeEnter) {
  const auto next = Make<Node>(engine);
  scene->OnExit([&] { log.emplace_back("exit"); });
  next->OnEnter([&] {
    // Added while its parent is entering, the child enters at once, so "child" is logged before
    // "enter".
    const auto child = Make<Node>(engine);
    child->OnEnter([&] { log.emplace_back("child"); });
    next->AddChild(child);
    log.emplace_back("enter");
  });
  engine.stage().ReplaceScene(next);
  EXPECT_THAT(log, IsEmpty());
  engine.Step(0);
  EXPECT_THAT(log, ElementsAre("exit", "child", "enter"));
}

TEST_F(Scenes, TimersRunWhileTheirSubscriptionIsKept) {
  // Declared before it is assigned, because the callback cancels the timer through this very
  // variable.
  Subscription repeating;
  repeating = engine.scheduler().Every(0.25, [&](double) {
    log.emplace_back("tick");
    // The size counts "once" too: ticks at 0.25 and 0.5 with "once" at 0.3 between them make three
    // entries. Without the cancel, Run(2) would log more ticks.
    if (log.size() == 3) repeating.Cancel();
  });
  const Subscription once = engine.scheduler().After(0.3, [&] { log.emplace_back("once"); });
  Run(2);
  EXPECT_THAT(log, ElementsAre("tick", "once", "tick"));
}

TEST_F(Scenes, ActionsComposeAndALongFrameSkipsNothing) {
  using namespace action;
  Node& node = scene->Add<Node>();
  node.RunAction(Sequence(
      {Place({10, 0}), Parallel({MoveBy(1, {100, 0}), JumpBy(1, {0, 0}, 40, 1), FadeTo(0.5, 0)}),
       Repeat(Sequence({Eased(Easing::kBackOut, MoveBy(0.1, {0, 5})), Call([&] { log.emplace_back("lap"); })}), 3),
       Parallel({ScaleTo(1, {2, 2}), RotateBy(1, 90), TintTo(1, kRed), Blink(1, 3)})}));
  // Placing takes no time. Half of the move adds 50 to x = 10, and the jump stands at its peak of
  // 40; both act on the position together. The fade has just ended.
  engine.Step(0.5);
  EXPECT_THAT(node.position(), IsAt(60, 40));
  EXPECT_EQ(node.opacity(), 0);
  // One long frame runs through all the remaining steps. Three laps of 5 give y = 15, the
  // overshooting easing included, since it still ends on its target.
  engine.Step(10);
  EXPECT_THAT(node.position(), IsAt(110, 15));
  // Scaled by 2 and turned by 90 degrees, the point (1, 0) lies 2 below the node: positive angles
  // turn clockwise.
  EXPECT_THAT(node.ToWorld({1, 0}), IsAt(110, 13));
  EXPECT_EQ(node.color(), kRed);
  EXPECT_TRUE(node.visible());
  EXPECT_EQ(log.size(), 3);

  // The 7 is the handle by which StopAction finds this action. After 2.5 rounds of 8 the node is
  // 20 further on, at 130, and stays there once stopped.
  node.RunAction(Forever(MoveBy(1, {8, 0})), 7);
  engine.Step(2.5);
  node.StopAction(7);
  engine.Step(1);
  EXPECT_THAT(node.position(), IsAt(130, 15));
}

TEST_F(Scenes, LayoutsTakeStylesIncludesAndTranslations) {
  // "green" takes its size from "small" and replaces only the background, naming a colour of the
  // sheet.
  root.Write("styles.xml", R"(<styles><color name="go" value="#00ff00"/>
    <style name="small" size="50 20" background="#ff0000"/><style name="green" style="small" background="go"/></styles>)");
  root.Write("card.xml", R"(<node size="10"><button name="ok" at="100%-30 50%" size="60 40" key="$key"/></node>)");
  // The include's own place and size win over those in card.xml: in a card 200 wide, "100%-30" is
  // 170. The argument fills `$key`, and the nested node is placed by the screen, not by the card.
  root.Write("page.xml", R"(<node size="640 1136">
    <include file="card.xml" name="card" at="100 100" size="200 100" arg_key="yes"><node style="green" screen="0 0"/></include>
    <list name="list" at="400 0" size="100 50" spacing="10"><node name="a" size="100 40"/><node name="b" size="100 40"/></list>
  </node>)");
  engine.layouts().SetStyleSheet("styles.xml");
  engine.layouts().SetTranslator([](const std::string& key) { return key + "!"; });
  scene->AddChild(engine.layouts().Load("page.xml"));

  // This point lies inside 50 by 20 at the screen's corner, so it is green only if the size was
  // inherited and the place taken from the screen.
  EXPECT_THAT(PixelAt({45, 15}), LooksLike(kGreen));
  // The card's corner at (100, 100) plus (170, 50) inside it.
  EXPECT_THAT(scene->Find("card/ok").WorldBounds().center(), IsAt(270, 150));
  // Rows stack from the top: the first takes 50 down to 10, and after a gap of 10 the second
  // reaches from 0 down to -40.
  EXPECT_THAT(scene->Find("b").ToWorld({0, 0}), IsAt(400, -40));

  const auto copy = Clone(scene->Find("card"));
  copy->SetY(500);
  scene->AddChild(copy);
  EXPECT_EQ(copy->Find<Button>("ok").title().string(), "yes!");
  // The handler is set on the copy alone, so the tap on the original logs nothing.
  copy->Find<Button>("ok").OnRelease([&] { log.emplace_back("copy"); });
  engine.input().Tap({270, 150});
  engine.input().Tap({270, 550});
  EXPECT_THAT(log, ElementsAre("copy"));

  // Guard turns the thrown error into a reported one. The message names the layout that was
  // loaded, not only the missing node.
  engine.errors().Guard([&] { scene->Find("card").Find("absent"); });
  EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("page.xml"), HasSubstr("absent"))));
}

TEST_F(Scenes, ABadLayoutOrSkeletonNamesItsFileAndItsFault) {
  const struct {
    std::string file;
    const char* content;
    const char* fault;
  } kCases[] = {
      {"1.xml", "<node>\n<text></node>", "line 2"},
      {"2.xml", "<node><slider/></node>", "unknown widget"},
      {"3.xml", R"(<node><text name="t" font_sise="3"/></node>)", "font_sise"},
      {"4.xml", R"(<image picture="gone.png"/>)", "gone.png"},
      {"5.xml", R"(<node at="1 two"/>)", "two"},
      {"6.xml", R"(<node><include file="6.xml"/></node>)", "circle"},
      {"7.xml", R"(<node style="plaid"/>)", "plaid"},
      {"1.json", "{", "parse"},
      {"2.json", R"({"animations": {"go": {"arm.x": [[0, 1]]}}})", "arm"},
      {"3.json", R"({"slots": [{"name": "a", "picture": "gone.png"}], "animations": {}})", "gone.png"},
      {"4.json", R"({"slots": [{"name": "a"}], "animations": {"go": {"a.x": [[1, 0], [0, 1]]}}})", "out of order"},
  };
  for (const auto& bad : kCases) {
    root.Write(bad.file, bad.content);
    // The extension picks the loader. Both branches are cast to void because their results have
    // different types. Each file must give exactly one error, which names both the file and the
    // fault.
    engine.errors().Guard([&] {
      bad.file.ends_with(".xml") ? void(engine.layouts().Load(bad.file))
                                 : void(Make<Skeleton>(engine, bad.file, ""));
    });
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr(bad.file), HasSubstr(bad.fault))));
  }
}

class Rigs : public EngineTest {
 protected:
  // The rig is loaded at twice its size, so the arm's x of 50 becomes 100, and the hand, 10
  // further on, rests at 120. A one-pixel frame at atlas scale 20 is drawn 40 wide. The callbacks
  // log the loop count of each completion and whether an ending was an interruption.
  Skeleton& AddRig() {
    root.Write("rig.atlas", R"(<atlas texture="corners.png" scale="20">
                               <frame name="red.png" rect="0 0 1 1"/><frame name="green.png" rect="1 0 1 1"/></atlas>)");
    root.Write("rig.json", R"({
      "bones": [{"name": "arm", "x": 50}],  // The hand hangs on the arm.
      "slots": [{"name": "hand", "bone": "arm", "x": 10, "picture": "glove"}],
      "skins": {"red": {"glove": "red.png"}, "green": {"glove": "green.png"}},
      "animations": {
        "raise": {"arm.rotation": [[0, 0], [1, -90]], "arm.y": [[0, 0], [1, 100, "in"]], "hand.scale": [[0, 1], [1, 3]]},
        "fade": {"hand.alpha": [[0, 1], [0.5, 0]], "hand.color": [[0, "#ff0000"]]}}})");
    auto& rig = scene->Add<Skeleton>("rig.json", "rig.atlas", 2);
    rig.OnComplete(
        [this](const AnimationEvent& event) { log.push_back(event.animation + std::to_string(event.loops)); });
    rig.OnEnd([this](const AnimationEvent& event) {
      log.push_back(event.animation + (event.interrupted ? " cut" : " end"));
    });
    return rig;
  }
};

TEST_F(Rigs, PoseTheirSlotsAndDrawTheSkin) {
  Skeleton& rig = AddRig();
  rig.SetSkin("green");
  rig.SetAnimation(0, "raise", false);
  rig.SetTimeScale(0.5F);
  // At half speed this is 0.5 s of the animation. The "in" easing has covered a quarter of the
  // arm's rise by then: 25, doubled to 50.
  engine.Step(1);
  EXPECT_THAT(rig.GetSlotTransform("arm").position, IsAt(100, 50));
  // Runs past the end of an animation that does not loop, which then holds its last pose. The arm
  // stands at (100, 200), and its turn of -90 points the hand's offset of 20 upwards, to 220.
  engine.Step(5);
  const SlotTransform hand = rig.GetSlotTransform("hand");
  EXPECT_THAT(hand.position, IsAt(100, 220));
  EXPECT_THAT(hand.scale, IsAt(3, 3));
  EXPECT_EQ(hand.rotation, -90);
  // The hand is 40 wide and scaled by 3, so it reaches 60 from its middle at (100, 220). Unscaled,
  // it would not cover this point.
  EXPECT_THAT(PixelAt({150, 270}), LooksLike(kGreen));

  rig.SetAnimation(1, "fade", false);
  // 0.25 s of a fade that takes 0.5 s: half of 255 is left. The second track changes opacity and
  // colour over the pose of the first.
  engine.Step(0.5);
  EXPECT_EQ(rig.GetSlotTransform("hand").opacity, 127.5F);
  EXPECT_EQ(rig.GetSlotTransform("hand").color, kRed);
  rig.SetToSetupPose();
  EXPECT_THAT(rig.GetSlotTransform("hand").position, IsAt(120, 0));
}

TEST_F(Rigs, RaiseCompletionsAndEndsEvenWhileHidden) {
  Skeleton& rig = AddRig();
  rig.SetVisible(false);
  rig.SetAnimation(0, "raise", false);
  rig.AddAnimation(0, "fade", true);
  // "raise" fills the first second; the queued "fade" loops every half second after it and
  // completes at 1.5 and 2.0.
  Run(2.1);
  rig.SetAnimation(0, "raise", false);
  // Cleared before a frame has run, the new "raise" leaves no entry; only the "fade" it displaced
  // is logged as cut.
  rig.ClearTrack(0);
  Run(2);
  EXPECT_THAT(log, ElementsAre("raise1", "raise end", "fade1", "fade2", "fade cut"));
}

// A pointer whose picture is clear on its right half, with a faint copy above it, sliding left by 30 and back.
TEST_F(Rigs, TellWhereTheirOpaquePixelsReachOverTheWholeLoop) {
  Bitmap half(4, 2);
  // Only the two left columns are painted. At atlas scale 10 the picture is 40 by 20, with ink in
  // its left 20.
  for (const int x : {0, 1}) half.At(x, 0) = half.At(x, 1) = kRed;
  half.SavePng(root.path() / "half.png");
  root.Write("pointer.atlas",
             R"(<atlas texture="half.png" scale="10"><frame name="half" rect="0 0 4 2"/></atlas>)");
  root.Write("pointer.json", R"({
      "bones": [{"name": "aim"}],
      "slots": [{"name": "hand", "bone": "aim", "picture": "half"},
                {"name": "glow", "bone": "aim", "picture": "half", "y": 100, "alpha": 0.5}],
      "animations": {"slide": {"aim.x": [[0, 0], [0.5, -30], [1, 0]]}}})");
  auto& pointer = scene->Add<Skeleton>("pointer.json", "pointer.atlas");
  pointer.SetPosition({200, 300});
  // Drawn once, so that its pixels have been seen.
  EXPECT_THAT(PixelAt({190, 300}), LooksLike(kRed));
  // The picture is centred on (200, 300), so its ink starts at 180. The threshold of 0.75 leaves
  // out the glow, whose alpha is 0.5; without it the bounds reach up to 410.
  EXPECT_EQ(pointer.InkBounds(0.75F), (Rect{180, 290, 20, 20}));
  EXPECT_EQ(pointer.InkBounds(), (Rect{180, 290, 20, 120}));

  pointer.SetAnimation(0, "slide", true);
  // No frame is stepped in between: the bounds already cover the slide to the left by 30, from 150
  // to 200.
  EXPECT_EQ(pointer.InkBounds(0.75F), (Rect{150, 290, 50, 20}));
  EXPECT_EQ(pointer.InkWithin({140, 280, 80, 40}, 1, 0.75F), (Rect{150, 290, 50, 20}));
  // The clear half covers nothing wherever it goes.
  EXPECT_TRUE(pointer.InkWithin({200, 280, 30, 40}, 1, 0.75F).empty());
  // Only the glow lies here, so the result depends on the threshold alone.
  EXPECT_TRUE(pointer.InkWithin({150, 380, 50, 40}, 1, 0.75F).empty());
  EXPECT_EQ(pointer.InkWithin({150, 380, 50, 40}, 1), (Rect{150, 390, 50, 20}));
}

}  // namespace
}  // namespace engine
