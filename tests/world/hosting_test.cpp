#include "engine/input/input.h"
#include "engine/skeleton/skeleton.h"
#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "fixture/game_test.h"
#include "lib/row_ring.h"
#include "logic/check_in.h"
#include "logic/login.h"
#include "logic/mail.h"
#include "logic/social_events.h"
#include "logic/troop.h"
#include "protocol/game_config.pb.h"
#include "protocol/notice.pb.h"
#include "protocol/resource.pb.h"
#include "protocol/user.pb.h"
#include "rig/screens.h"
#include "scene/main_sub_scene.h"
#include "scene/world/world_scene.h"
#include "server/rewards.h"
#include "ui/common/panel_util.h"
#include "ui/home/language_select.h"
#include "ui/home/notice_panel.h"
#include "ui/home/setting_panel.h"

namespace game {
namespace {

using testing::Contains;
using testing::ElementsAre;

// A sub-scene with nothing in it, that leads back to where it was opened from.
class Room : public SubScene {
 public:
  using SubScene::SubScene;

  void Init() override {
    SetRootNode(engine::Make<engine::Node>(engine()));
    // Lets the back key return from here to the sub-scene this one was opened from. The back key
    // test depends on it: cellar leads to hall, and hall to home.
    SetRememberFromScene(true);
  }
  void Show() { root().SetVisible(true); }
  void Hide(const std::string& /*unused*/) override { root().SetVisible(false); }
};

// A screen is named by the kName of its argument type, so the single class Room can be registered
// twice, under Hall and under Cellar, and GetName() still tells the two apart.
struct Hall {
  static constexpr std::string_view kName = "hall";
};
struct Cellar {
  static constexpr std::string_view kName = "cellar";
};

// A panel that counts what the host asks of it.
class Ledger : public Panel {
 public:
  using Panel::Panel;

  // The registry makes the panel itself, so it counts for the test in counters of its kind.
  static int& inits() {
    // Being static, the count outlives a test, so whoever reads it has to set it to 0 first.
    static int count = 0;
    return count;
  }
  static int& hides() {
    static int count = 0;
    return count;
  }

  void Init() override {
    ++inits();
    SetRootNode(engine::Make<engine::Node>(engine()));
  }
  void Hide() override {
    // Counted before the call is passed on; Panel::Hide still runs, so the panel really goes away.
    ++hides();
    Panel::Hide();
  }
};

// A home that notes each time it is shown or hidden.
class Hearth : public Room {
 public:
  using Room::Room;

  static std::vector<std::string>& calls() {
    static std::vector<std::string> noted;
    return noted;
  }

  void Show() {
    calls().emplace_back("show");
    Room::Show();
  }
  void Hide(const std::string& next) override {
    // The argument names the sub-scene that comes next, so a note reads "hide main_sub_scene" when
    // the way leads home.
    calls().push_back("hide " + next);
    Room::Hide(next);
  }
};

struct LedgerPanel {
  static constexpr std::string_view kName = "ledger_panel";
};

// Arguments of a screen that nobody registered.
struct NoSuchPanel {
  static constexpr std::string_view kName = "no_such_panel";
};

class Hosting : public fixture::GameTest {
 protected:
  // The member player is initialised before this body runs, although it is declared further down,
  // so it can enter the world here.
  Hosting() { rig::EnterWorld(player); }

  void Raise(const auto& event) { player.services().graphic.DispatchEvent(event); }
  SubScene& Current() {
    // Works only while a world scene is running: the cast to a reference throws std::bad_cast for
    // any other kind of scene.
    return *dynamic_cast<WorldScene&>(*player.scene_manager().RunningScene()).sub_scenes().GetCurSubScene();
  }

  // The home given here is the folder that a test later reads as "home/info".
  rig::Player& player = world.AddPlayer({.home = "home"});
};

TEST_F(Hosting, OnlyTheTopModalPanelTakesTouchesOrCanBeClosed) {
  player.Tap("menu_btn");
  player.Tap("developer_btn");
  // The language list lies on top of the settings, so this request to hide the settings is
  // ignored, and so is the tap on the logout button beneath: the player stays in the world and the
  // button stays in view.
  Raise(event::HideWorldSubPanel{screen::SettingPanel{}});
  player.Tap("logout_btn");
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "world");
  EXPECT_TRUE(player.FindShown("logout_btn"));

  // The waiting sign uses the mask as well. Ending the wait must not take away the mask that the
  // open panels still need.
  Raise(event::StartWaiting{});
  Raise(event::FinishWaiting{});
  EXPECT_TRUE(player.FindShown("mask")) << "a modal panel is still open";
  // Once the top panel is hidden, the settings are on top again and take touches: the tap on the
  // music button reaches them, which the mute flag in the saved file proves.
  Raise(event::HideWorldSubPanel{screen::LanguageSelect{}});
  player.Tap("music_btn");
  player.Tap("close_btn");
  EXPECT_FALSE(player.FindShown("mask"));
  EXPECT_THAT(world.folder().Read("home/info"), testing::HasSubstr(R"("music_mute":true)"));

  // A name without a registered panel must not leave the mask up, which would block the screen
  // with nothing on it to close.
  Raise(event::ShowWorldSubPanel{NoSuchPanel{}});
  EXPECT_FALSE(player.FindShown("mask"));
}

TEST_F(Hosting, HidingAPanelNeverOpenedMakesItHiddenAndNoMore) {
  player.scene_manager().screens().AddPanel<Ledger, LedgerPanel>();
  // Both counters are static and may hold counts from an earlier run, so they start from 0 here.
  Ledger::inits() = Ledger::hides() = 0;
  // Hiding makes the panel, hence one Init, but as it was not showing its Hide is not called. The
  // show and hide that follow use the same instance: inits stays at 1 and hides becomes 1.
  Raise(event::HideWorldSubPanel{LedgerPanel{}});
  EXPECT_EQ(Ledger::inits(), 1);
  EXPECT_EQ(Ledger::hides(), 0);
  Raise(event::ShowWorldSubPanel{LedgerPanel{}});
  Raise(event::HideWorldSubPanel{LedgerPanel{}});
  EXPECT_EQ(Ledger::inits(), 1) << "made once";
  EXPECT_EQ(Ledger::hides(), 1);
}

TEST_F(Hosting, TheBackKeyClosesPanelsThenRetracesSubScenesThenAsksToLeave) {
  player.scene_manager().screens().AddSubScene<Room, Hall>();
  player.scene_manager().screens().AddSubScene<Room, Cellar>();
  Raise(event::ShowWorldSubScene{Hall{}});
  Raise(event::ShowWorldSubScene{Cellar{}, event::ShowWorldSubScene::Transition::right_to_left});
  // Looks in the middle of the slide: the current root stands 320 points to the left, half of the
  // 640 point width, and the dispatcher is off, so touches are not handed out while the screens
  // move.
  world.Run(0.15);
  EXPECT_NEAR(Current().GetRootNode()->position().x, -320, 1);
  EXPECT_FALSE(player.engine().input().dispatcher()->enabled());
  // Gives the slide time to end before a panel is opened and the back key is pressed.
  world.Run(0.2);
  Raise(event::ShowWorldSubPanel{screen::NoticePanel{}});

  std::vector<std::string> way;
  // The first press closes the notice, so the cellar stays. The second goes back to the hall, the
  // third goes home, and the fourth leaves home where it is and opens the box whose confirm button
  // quits.
  for (int press = 0; press < 4; ++press) {
    player.engine().input().PressBack();
    way.push_back(Current().GetName());
  }
  EXPECT_THAT(way, ElementsAre("cellar", "hall", "main_sub_scene", "main_sub_scene"));
  player.Tap("msgbox/confirm_btn");
  EXPECT_TRUE(player.engine().quitting());
}

TEST_F(Hosting, ASilentServerMasksTheScreenAndThenOffersTheWayBackToAnotherPlayer) {
  // Taken as a copy, because the mirror holds another name by the time the two are compared.
  const std::string first_leader = player.mirrors().troop->GetLeaderName();
  // From here on no reply reaches the player. After 4 seconds of waiting the mask is up and
  // swallows the tap on the menu; after 11 the box is there whose confirm button leads back to the
  // login.
  player.wire().Hold();
  player.Send(pb::GameConfig{});
  world.Run(4);
  player.Tap("menu_btn");
  EXPECT_TRUE(player.FindShown("mask"));
  EXPECT_FALSE(player.FindShown("logout_btn"));
  world.Run(7);
  player.wire().Drop();
  player.Tap("confirm_btn");
  player.AwaitScene("login");
  EXPECT_NE(player.mirrors().troop->GetLeaderName(), first_leader);

  const std::string first_user = player.user_id();
  player.Tap("wechat_btn");
  world.Settle();
  // Empties the record, so that the front request checked below is the first one that entering the
  // game sends.
  player.wire().ForgetTraffic();
  player.Tap("enter_btn");
  // Asserted rather than expected, since the name typed below needs this scene's text field.
  ASSERT_EQ(player.scene_manager().RunningSceneName(), "create_leader");
  EXPECT_FALSE(player.wire().requests().front().has_sid()) << "the next login carries no old session";
  player.Type("name_textfield", "Brannoc");
  player.Tap("confirm_btn");
  player.AwaitScene("world");
  world.Settle();
  EXPECT_NE(player.user_id(), first_user);
  EXPECT_EQ(player.mirrors().troop->GetLeaderName(), "Brannoc");
  EXPECT_FALSE(player.FindShown("mask"));
  EXPECT_FALSE(player.FindShown("logout_btn")) << "no panel of the first visit is open";
}

TEST_F(Hosting, LockedFeaturesPromptAndTimeAwayCountsOnce) {
  // By the tab bar's rule, 265 / 107 is about 2.48, which rounds up to the third tab. It and the
  // feature at the second point are both locked, so the same prompt is due twice.
  player.Tap({265, 53});
  player.Tap({368, 886});
  EXPECT_THAT(player.TakePrompts(), Contains("feature_unlock").Times(2));

  const double before = player.services().time.Now();
  player.engine().SetInBackground(true);
  player.scene_manager().Clear();
  world.Skip(40);
  player.engine().SetInBackground(false);
  // Compared exactly: no frame runs between the two readings, so the clock gains the 40 seconds
  // away and nothing else. Counting them twice would give 80.
  EXPECT_EQ(player.services().time.Now(), before + 40);
}

// A tab that opens later keeps its lock's look until it is first selected.
TEST_F(Hosting, ATabKeepsTheLookOfItsLockUntilItIsFirstSelected) {
  const auto look = [&](int tab) {
    return std::string(player.Find<engine::Skeleton>("tab_look" + std::to_string(tab)).CurrentAnimation());
  };
  // Asserted first, since a tab that began unlocked would make the rest of the test prove nothing.
  ASSERT_EQ(look(6), "lock");
  player.SetUp([](server::Context& context) {
    server::Grant(
        context, rules::REWARD_SOURCE::game_master,
        {server::MakeReward(rules::REWARD_TYPE::feature, rules::NumberOf(rules::PERMANENT_MARK::mercenary))});
  });
  // The grant changes the server alone; the reply to this query brings the unlocked feature to the
  // player.
  player.Send(pb::QueryUserBaseInfo{});
  bool unlocked_look = false;
  // Looks after each of 150 frames, 2.5 seconds in all, and keeps any hit, because one look at the
  // end would miss a short flash of the "normal" animation.
  for (int frame = 0; frame < 150; ++frame) {
    world.Run(1.0 / 60);
    unlocked_look |= look(6) == "normal";
  }
  EXPECT_FALSE(unlocked_look) << "its lock, played once, still shows";
  // 586 / 107 is about 5.48, which rounds up to the sixth tab, the one just unlocked.
  player.Tap({586, 53});
  EXPECT_EQ(Current().GetName(), "mercenary_sub_scene");
  EXPECT_EQ(look(6), "enter");
}

// One listener reads the tab from where the finger is lifted: the ceiling of x / 107, within the bar.
TEST_F(Hosting, TheTabBarReadsTheTabFromWhereTheFingerIsLifted) {
  struct Case {
    engine::Vec2 from;
    engine::Vec2 to;
    const char* lands_on;
  };
  // The rows run in order on one player, and some expect what the row before left. 107.5 / 107
  // rounds up to 2, while 107 / 107 is exactly 1. A lift at x 0 gives tab 0, which does not exist,
  // so the exploring screen stays; a lift at y 100.5 is above the bar, so home stays.
  const Case kCases[] = {
      {{107.5F, 50}, {107.5F, 50}, "exploring_sub_scene"},
      {{107, 50}, {107, 50}, "main_sub_scene"},
      {{150, 50}, {150, 50}, "exploring_sub_scene"},
      {{0, 50}, {0, 50}, "exploring_sub_scene"},
      {{150, 50}, {50, 50}, "main_sub_scene"},
      {{150, 50}, {150, 100.5F}, "main_sub_scene"},
  };
  for (const auto& [from, to, lands_on] : kCases) {
    player.engine().input().BeginTouch(1, from);
    player.engine().input().EndTouch(1, to);
    world.Settle();
    EXPECT_EQ(Current().GetName(), lands_on) << from.x << " to " << to.x << ", " << to.y;
  }
  // 640 / 107 is about 5.98, so the right edge of the screen still belongs to tab 6.
  player.Tap({640, 50});
  EXPECT_THAT(player.TakePrompts(), Contains("feature_unlock")) << "the sixth tab, still locked";
}

// The purse rewrites what its news names, and only while it shows; experience is written by that news alone.
TEST_F(Hosting, ThePurseWritesWhatItsNewsNames) {
  auto& exp = player.Find<engine::Text>("exp_value");
  auto& coins = player.Find<engine::Text>("coin_value");
  // A marker that no real value would produce: while it stands, nothing has written the
  // experience.
  exp.SetString("x");
  player.wire().Forge(fixture::Message<pb::UpdateResourceList>(
      "update_resource_list { resource_type: 'gold_coin' resource_value: 1234567 }"));
  EXPECT_EQ(coins.string(), "1.23M");
  EXPECT_EQ(exp.string(), "x");
  player.scene_manager().screens().AddSubScene<Room, Hall>();
  Raise(event::ShowWorldSubScene{Hall{}});
  EXPECT_EQ(exp.string(), "x") << "showing the bar leaves the experience alone";

  // The battle room hides the bar. The news of 999 coins that follows must leave the old text in
  // place.
  player.services().graphic.DispatchEvent(event::ShowBattleRoom{});
  player.wire().Forge(fixture::Message<pb::UpdateResourceList>(
      "update_resource_list { resource_type: 'gold_coin' resource_value: 999 }"));
  EXPECT_EQ(coins.string(), "1.23M") << "a hidden bar writes nothing";
}

TEST_F(Hosting, AGuestBindsAnAddressAndAnyoneCanChangeTheLanguage) {
  player.Tap("menu_btn");
  player.Tap("bind_btn");
  player.Tap("confirm");
  EXPECT_THAT(player.TakePrompts(), Contains("account_leader_name_space_char"))
      << "the key that an empty address asks";
  player.Type("username_bg/textfield", "ann");
  player.Tap("confirm");
  EXPECT_THAT(player.TakePrompts(), Contains("email_not_null"));
  player.Find<engine::TextField>("username_bg/textfield").SetString("");
  // The password goes in before the address, so that the address field is the one still being
  // composed in when confirm is tapped.
  player.Type("password_bg/textfield", "a password");
  // The address's end still with the input method: one tap on confirm binds with all of it.
  player.Type("username_bg/textfield", "ann");
  player.engine().input().Compose("@example.org");
  player.Tap("confirm");
  // The whole list is compared, so a prompt left over from the earlier refusals would fail here.
  EXPECT_THAT(player.TakePrompts(), ElementsAre("account_bind_desc1"));

  player.Tap("menu_btn");
  player.Tap("developer_btn");
  const engine::Vec2 thai = player.Find("th").WorldBounds().center();
  // A finger that moves 40 points or more either way picks nothing; 39 still counts as a tap. The
  // accepted case comes last because it opens the box that is confirmed below.
  for (const float sideways : {40.0F, -40.0F, 39.0F}) {
    player.engine().input().BeginTouch(1, thai);
    player.engine().input().MoveTouch(1, thai + engine::Vec2(sideways, 0));
    player.engine().input().EndTouch(1, thai + engine::Vec2(sideways, 0));
    world.Settle();
    EXPECT_EQ(player.FindShown("confirm_btn") != nullptr, std::abs(sideways) < 40)
        << sideways << " points sideways";
  }
  player.Tap("confirm_btn");
  EXPECT_TRUE(player.engine().quitting());
  EXPECT_EQ(player.services().system.LANG(), "th");
}

TEST(Home, GoingHomeFromHomeHidesItBeforeShowingItAgain) {
  rig::World world;
  rig::Player& player = world.AddPlayer();
  // The fixture is not used, since it enters the world in its constructor and Hearth has to take
  // the place of home before that.
  player.scene_manager().screens().AddSubScene<Hearth, screen::MainSubScene>();
  rig::EnterWorld(player);
  // Entering the world has already shown home once, so that note is dropped.
  Hearth::calls().clear();
  player.services().graphic.DispatchEvent(event::HideWorldSubScene{});
  EXPECT_THAT(Hearth::calls(), ElementsAre("hide main_sub_scene", "show"));
}

// The home tab's dot is the union of five reminders; a hidden home keeps its own dots for the next showing.
TEST_F(Hosting, TheHomeTabsDotIsTheUnionOfItsReminders) {
  const auto& tab_dots = player.Watch<event::RemindWorldSubScene>();
  Raise(event::NewInvite{});
  EXPECT_EQ(tab_dots.back().tab, 1);
  EXPECT_TRUE(tab_dots.back().flag);
  EXPECT_TRUE(player.FindShown("friend_btn/remind_icon"));
  // The invitation alone keeps the dot on. Clearing the check-in reminder leaves the union as it
  // was, so no further event is sent.
  const size_t told = tab_dots.size();
  Raise(event::RemindCheckIn{false});
  EXPECT_EQ(tab_dots.size(), told) << "the invitation still waits";

  player.scene_manager().screens().AddSubScene<Room, Hall>();
  // Looked up while home still shows, then read after the hall has covered it.
  const engine::Node& mail_dot = player.scene_manager().RunningScene()->Find("gift_btn/remind_icon");
  const bool had_mail = mail_dot.visible();
  Raise(event::ShowWorldSubScene{Hall{}});
  Raise(event::NewMail{});
  EXPECT_EQ(mail_dot.visible(), had_mail) << "a hidden home draws no dot";
}

// The notice's content is measured by its lines, 27 points each, and 155 more for the title and margins.
TEST_F(Hosting, ANoticeIsAsTallAsItsLines) {
  std::string lines = "a";
  // Adds 19 lines to the first, which makes 20. The text gets a backslash and an n, which the
  // message parser turns into a line break.
  for (int line = 1; line < 20; ++line) lines += "\\na";
  player.wire().Forge(
      fixture::Message<pb::QueryNoticeInfoRet>("notice_info { time: 99 title: 'News' desc: '" + lines + "' }"));
  Raise(event::ShowWorldSubPanel{screen::NoticePanel{}});
  const auto& view = player.Find<engine::ScrollView>("scrollview");
  // 20 * 27 + 155 is 695. Were the view as tall as that, the content's height could come from the
  // view and not from its lines.
  ASSERT_LT(view.size().height, 695);
  EXPECT_EQ(view.inner_size().height, 20 * 27 + 155);
}

TEST_F(Hosting, TimeAwayCountsInWhicheverWorldSceneComesBack) {
  const double before = player.services().time.Now();
  player.engine().SetInBackground(true);
  // The scene that went into the background is not the one that comes back. The wait is still
  // counted once, and the tolerance of 1 second covers the frames run while the scenes change.
  player.scene_manager().ChangeScene(screen::WorldScene{});
  world.Settle();
  player.scene_manager().Clear();
  world.Skip(40);
  player.engine().SetInBackground(false);
  EXPECT_NEAR(player.services().time.Now(), before + 40, 1);
}

TEST(Settings, WithoutTheLanguagesTheBindButtonMovesIntoTheirPlace) {
  rig::World world;
  rig::Player& player = world.AddPlayer({.channel = "GOOGLEPLAY"});
  rig::EnterWorld(player);
  player.Tap("menu_btn");
  EXPECT_FALSE(player.FindShown("developer_btn"));
  EXPECT_EQ(player.Find("bind_btn").position().x, 404 - 170);
}

TEST(PanelTexts, AreWrittenShort) {
  using namespace panel_util;
  // Amounts are cut, not rounded, so 1999999 gives 1.99M. B is the largest unit, so 1e12 stays
  // 1000B, and negative amounts get no unit.
  const std::pair<double, const char*> kAmounts[] = {{999, "999"},    {12.6, "12.6"},     {1000, "1K"},
                                                     {1150, "1.15K"}, {1999999, "1.99M"}, {1e12, "1000B"},
                                                     {-5000, "-5000"}};
  for (const auto& [amount, text] : kAmounts) EXPECT_EQ(ConvertUnit(amount), text);
  EXPECT_EQ(ConvertUnit(1500, true), "-1.5K");
  // Seconds round up, so 59.2 becomes a full minute. Hours run past 24, and the short form leaves
  // them out: 3725 seconds are 1:02:05 and show as 02:05.
  EXPECT_EQ(GetTimeStr(59.2) + " " + GetTimeStr(90000) + " " + GetTimeStr(3725, true), "0:01:00 25:00:00 02:05");
  // Values are put in once and not searched again, so the "{N}" that NAME brings stays as text. An
  // unknown name and a brace without its partner stay as they are.
  EXPECT_EQ(FormatParameters("{NAME}{X} {N}{NAME", {{"NAME", "{N}"}, {"N", 3}}), "{N}{X} 3{NAME");
  EXPECT_EQ(autoNewLine("一二三四", 2, "|"), "一二|三四|");
  EXPECT_EQ(autoNewLine("กสุข", 2, "|"), "กสุ|ข|") << "a vowel below stays on its letter's line";
}

}  // namespace
}  // namespace game
