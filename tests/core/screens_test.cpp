/*
 * Drives the scene manager, prompts, message boxes, floating tip, edit box, skeleton tracker and
 * shaders through a test player and checks what they show. The fixture waits for the login scene
 * and keeps a log that scenes and callbacks write to, so the order of events can be compared as
 * one list. Boxes are attached above the running scene and worked by taps. A scene change takes
 * hold only when the world steps, which the first test turns on.
 */
#include "rig/screens.h"

#include "engine/render/bitmap.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/text_field.h"
#include "fixture/game_test.h"
#include "scene/login_scene.h"
#include "ui/common/alert_msgbox_panel.h"
#include "ui/common/global_floating_panel.h"
#include "ui/common/simple_msgbox.h"

namespace game {
namespace {

using testing::ElementsAre;

struct WorldArguments {
  static constexpr std::string_view kName = "world";

  // Must be set before the scene is built, since Witness dereferences it at once, and the log must
  // outlive the scene, whose destructor still writes to it.
  std::vector<std::string>* log = nullptr;
};

// Stands in for the world scene, and writes down what happens to it.
class Witness : public Scene {
 public:
  Witness(engine::Engine& engine, const ScreenContext& context, WorldArguments arguments)
      : Scene(engine, context), log_(*arguments.log) {}
  ~Witness() override { log_.emplace_back("destroyed"); }

  void DidEnterBackground() override { log_.emplace_back("background"); }
  void DidEnterForeground() override { log_.emplace_back("foreground"); }
  void MessageReceive() override { log_.emplace_back("message"); }

 protected:
  void Entered() override {
    graphic().RegisterEvent([this](const event::LostConnection&) {
      // Changing the scene from its own listener must not destroy it on the spot: this lambda goes
      // on to use log_, and the second listener has yet to run.
      scene_manager().ChangeScene(screen::LoginScene{"goodbye"});
      log_.emplace_back("first");
    });
    graphic().RegisterEvent([this](const event::LostConnection&) { log_.emplace_back("second"); });
  }

 private:
  std::vector<std::string>& log_;
};

// Arguments of a scene that nobody registered.
struct Nowhere {
  static constexpr std::string_view kName = "nowhere";
};

struct Diary {
  std::vector<std::string> log;
};

// Diary comes first among the bases so that log is built before the world in GameTest and
// destroyed after it. A Witness torn down with the world can then still write its last line.
class Screens : protected Diary, public fixture::GameTest {
 protected:
  Screens() { player.AwaitScene("login"); }

  template <class Box>
  void Attach(Box& box) {
    box.Init();
    player.scene_manager().RunningScene()->AddChild(box.GetRootNode(), 10'000);
  }
  std::function<void()> Note(const char* line) {
    return [this, line] { log.emplace_back(line); };
  }

  rig::Player& player = world.AddPlayer({.home = "home"});
  const ScreenContext& context = player.scene_manager().context();
};

TEST_F(Screens, ASceneMayBeChangedFromInsideADispatch) {
  player.scene_manager().screens().AddScene<Witness, WorldArguments>();
  player.scene_manager().ChangeScene(WorldArguments{&log});
  // Pushed before the change has taken hold, this message never reaches Witness; the single
  // message in the log is the one sent after the return to the foreground.
  player.phone().ReceivePushedMessage();
  world.Step();
  player.engine().SetInBackground(true);
  player.engine().SetInBackground(false);
  player.phone().ReceivePushedMessage();

  player.services().graphic.DispatchEvent(event::LostConnection{});
  // The log holds first and second only once, so this repeat must reach neither listener, although
  // their scene is still the running one until the step.
  player.services().graphic.DispatchEvent(event::LostConnection{});
  EXPECT_EQ(player.scene_manager().GetCurrentSceneName(), "login");
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "world");
  world.Step();
  EXPECT_THAT(log, ElementsAre("background", "foreground", "message", "first", "second", "destroyed"));
  EXPECT_EQ(player.Find<engine::Text>("prompt").string(), "goodbye");
  EXPECT_ANY_THROW(player.scene_manager().ChangeScene(Nowhere{}));
}

TEST_F(Screens, APushedMessageReachesTheScreensOnlyInTheWorld) {
  const auto& heard = player.Watch<event::NewFeedbackMessage>();
  player.AwaitScene("login");
  player.phone().ReceivePushedMessage();
  world.Step();
  EXPECT_THAT(heard, testing::IsEmpty());
  rig::EnterWorld(player);
  player.phone().ReceivePushedMessage();
  world.Step();
  // Two were pushed and one is heard: the message that came on the login screen is not kept for
  // the world.
  EXPECT_EQ(heard.size(), 1U);
}

TEST_F(Screens, TheSideBorderFollowsTheWindow) {
  EXPECT_FALSE(player.scene_manager().createBorder());
  // A screen of 640 by 1136 fitted into 800 by 1000 is about 563 wide. That leaves about 118 at
  // each side, so x 100 and x 700 both lie in the border.
  player.engine().SetFrameSize({800, 1000});
  const engine::Bitmap frame = player.engine().Capture();
  EXPECT_NE(frame.At(100, 500), engine::kBlack);
  EXPECT_NE(frame.At(700, 500), engine::kBlack);
  player.scene_manager().setBorderShow(false);
  EXPECT_EQ(player.engine().Capture().At(100, 500), engine::kBlack);
}

TEST_F(Screens, APromptRisesAndFadesAndNeverTakesAReadyTextForAFormat) {
  player.services().graphic.DispatchEvent(event::ShowPromptPanel{"account_password_not_enough", {6}});
  EXPECT_THAT(player.Find<engine::Text>("prompt").string(), testing::HasSubstr("6"));
  player.services().graphic.DispatchEvent(event::ShowPromptPanel::Ready("100%% %s"));
  world.Run(1);
  const auto& prompt = player.Find<engine::Text>("prompt");
  EXPECT_EQ(prompt.string(), "100%% %s");
  EXPECT_NEAR(prompt.position().y, 1136 * 0.775, 0.1);
  EXPECT_NEAR(prompt.opacity(), 127.5, 0.1);
  // It stands on a plate of its own, beneath its letters, whatever screen lies behind.
  const auto& ground = player.Find<engine::Image>("prompt_ground");
  const engine::Rect ink = prompt.ToWorld().Apply(prompt.TextRect());
  EXPECT_LT(ground.z(), 0);
  EXPECT_TRUE(ground.WorldBounds().Contains({ink.x, ink.y}));
  EXPECT_TRUE(ground.WorldBounds().Contains({ink.right(), ink.top()}));
  // Halfway the letters are half gone, but dim on a whole plate: they never mix with the screen beneath.
  EXPECT_EQ(ground.opacity(), 255);
  world.Run(0.6);
  // In all 1.6 seconds have run. The plate starts to go at 1.5, so 0.1 of its 0.5 seconds has
  // taken a fifth of 255 and left 204. At 2.1 seconds the prompt is hidden.
  EXPECT_NEAR(ground.opacity(), 204, 1) << "the plate goes in the prompt's last half second";
  world.Run(0.5);
  EXPECT_FALSE(prompt.visible());
}

TEST_F(Screens, APromptIsOneLineAtFullSizeUnlessItWouldRunOffTheScreen) {
  const auto shown = [&](const event::ShowPromptPanel& request) {
    player.services().graphic.DispatchEvent(request);
    const auto& prompt = player.Find<engine::Text>("prompt");
    return prompt.ToWorld().Apply(prompt.TextRect());
  };
  // Close to the edges, yet within them: as it stands.
  const engine::Rect near = shown({"comment_success_2"});
  const auto& prompt = player.Find<engine::Text>("prompt");
  // A text wider than 608 leaves less than 32 of the 640 units free, so this one nearly fills the
  // line and must still not be broken or shrunk.
  EXPECT_GT(near.width, 608);
  EXPECT_EQ(prompt.line_count(), 1);
  EXPECT_EQ(prompt.scale().x, 1);
  // One that would lose its ends past the edges is broken into lines between them.
  const engine::Rect wide = shown({"troop_not_enough_mercenary_space", {30}});
  EXPECT_GT(prompt.line_count(), 1);
  EXPECT_GE(wide.x, 0);
  EXPECT_LE(wide.right(), 640);
  // So is a word wider than the screen; the next prompt is one line again.
  const engine::Rect word = shown(event::ShowPromptPanel::Ready(std::string(40, 'W')));
  EXPECT_GE(word.x, 0);
  EXPECT_LE(word.right(), 640);
  shown({"comment_success_2"});
  EXPECT_EQ(prompt.line_count(), 1);
}

TEST_F(Screens, AnAlertForgetsItsCallbackAndLeavesTheAppWithoutOne) {
  AlertMsgboxPanel alert(context);
  Attach(alert);
  const auto& closed = player.Watch<event::HideWorldSubPanel>();
  alert.Show({"Title", "Question", Note("confirmed")});
  player.Tap("confirm_btn");
  EXPECT_EQ(closed.at(0).name.str(), "alert_msgbox_panel");
  alert.Show({"Title", "Question", Note("dismissed")});
  player.Tap("close1_btn");
  EXPECT_FALSE(alert.IsVisible() || player.engine().quitting());
  // With no callback given, confirming quits the app. Had the dismissed callback been kept, it
  // would run here and appear in the log. The empty description leaves the old text, Question,
  // standing.
  alert.Show({"Leave?", ""});
  EXPECT_EQ(player.Find<engine::Text>("msgbox/desc").string(), "Question");
  player.Tap("confirm_btn");
  EXPECT_TRUE(player.engine().quitting());
  EXPECT_THAT(log, ElementsAre("confirmed"));
}

TEST_F(Screens, ASimpleBoxRunsOneCallbackAndLeavesTheAppWithoutACloseCallback) {
  SimpleMsgbox box(context);
  Attach(box);
  for (const char* button : {"confirm_btn", "close1_btn"}) {
    box.Show({"Title", "Question", "Yes", "No", Note("yes"), Note("no")});
    player.Tap(button);
    EXPECT_FALSE(box.IsVisible() || player.engine().quitting());
  }
  // An empty label keeps the No of the round before, and closing without a close callback quits
  // the app instead of running the confirm callback.
  box.Show({"Title", "Question", "Yes", "", Note("yes")});
  EXPECT_EQ(player.Find<engine::Button>("close2_btn").title().string(), "No");
  player.Tap("close2_btn");
  EXPECT_TRUE(player.engine().quitting());
  EXPECT_THAT(log, ElementsAre("yes", "no"));
}

TEST_F(Screens, TheFloatingTipGrowsWithItsLinesAndStaysOnTheScreen) {
  const auto& entry = player.scene_manager().screens().panels().at("global_floating_panel");
  const std::unique_ptr<Panel> tip = entry.make(context);
  Attach(*tip);
  entry.show(*tip, screen::GlobalFloatingPanel{"Name", "1\n2", 10, 100});
  EXPECT_EQ(tip->GetRootNode()->Bounds(), (engine::Rect{0, 140, 420, 134}));
  entry.show(*tip, screen::GlobalFloatingPanel{"Name", "1\n2\n3\n4\n5", 630, 100});
  // Three more lines raise the height from 134 to 224, so 30 a line. Asked for at 630, the tip is
  // moved to 220, where its 420 units end at the screen's edge, 640.
  EXPECT_EQ(tip->GetRootNode()->Bounds(), (engine::Rect{220, 140, 420, 224}));
  // The entry takes the arguments of any panel, so a wrong struct shows up only when it runs, and
  // must throw.
  EXPECT_ANY_THROW(entry.show(*tip, screen::AlertMsgboxPanel{}));
}

TEST_F(Screens, AnEditBoxTakesItsFieldsPlace) {
  auto& field = player.scene_manager().RunningScene()->Add<engine::TextField>();
  field.SetName("leader_name");
  field.SetSize({300, 50});
  field.SetPosition({320, 1000});
  const engine::EditBox& box = SceneManager::createEditBox(field, 30);
  player.Type("leader_name", "山");
  EXPECT_EQ(box.string(), "山");
  EXPECT_EQ(box.look().style.font, "fonts/chinese.ttf");
}

TEST_F(Screens, AFocusTrackerMovesItsWidgetUntilTheAnimationEnds) {
  world.folder().Write(
      "home/updates/res/skeleton/pulse.json",
      R"({"slots": [{"name": "box"}], "animations": {"go": {"box.x": [[0, 0], [1, 60]], "box.scale": [[0, 2]]}}})");
  Scene& scene = *player.scene_manager().RunningScene();
  const auto skeleton = player.services().skeleton_manager.GetNode("pulse");
  const auto widget = engine::Make<engine::Node>(player.engine());
  scene.AddChild(skeleton);
  const auto tracker = SkeletonManager::CreateFocusTracker(skeleton, "box");
  tracker->Bind("go", {0, 0}, widget);
  tracker->Bind("go", {100, 200}, widget);
  for (const double seconds : {0.5, 1.0}) {
    world.Run(seconds);
    tracker->Update();
    // Halfway through its first second box.x is 30, and the offset of the second Bind adds 100.
    // After one more second the widget must still be at 130.
    EXPECT_NEAR(widget->position().x, 130, 0.1);
    EXPECT_EQ(widget->scale().x, 2);
  }
  tracker->Hide();
  EXPECT_EQ(widget->scale().x, 1);
}

TEST_F(Screens, TheGamesShadersFlashAndTile) {
  engine::Bitmap stripes(2, 1);
  stripes.pixels = {{200, 0, 0}, {0, 0, 200}};
  auto& image = player.scene_manager().RunningScene()->Add<engine::Image>();
  image.SetFrame(engine::Frame::Whole(std::make_shared<engine::Texture>(stripes)));
  image.SetAnchor({0, 0});
  image.SetZ(10'000);
  image.SetSize({400, 100});
  const auto pixel = [&](int x) { return player.engine().Capture().At(x, 1100); };

  image.SetProgram(player.services().shader_manager.GetProgram("battle_role"));
  // This program adds the image's colour to the texture's: black leaves (200, 0, 0) as it is, and
  // (0, 255, 0) makes it (200, 255, 0). Multiplying them would give black both times.
  image.SetColor(engine::kBlack);
  EXPECT_EQ(pixel(50), stripes.pixels[0]);
  player.engine().RecreateRenderer();
  image.SetColor({0, 255, 0});
  EXPECT_EQ(pixel(50), (engine::Color{200, 255, 0}));

  image.SetProgram(player.services().shader_manager.GetProgram("tile"));
  image.SetColor(engine::kWhite);
  // The rectangle is 4 texels wide over a texture of 2, so the stripes repeat twice across 400
  // units, 100 to a texel. At x 250 lies the third texel, which wraps round to the first, the red
  // one.
  image.SetTextureRect({0, 0, 4, 1});
  EXPECT_EQ(pixel(250), stripes.pixels[0]);
}

}  // namespace
}  // namespace game
