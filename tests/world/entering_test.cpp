/*
 * Follows players from the login scene through sign-in, server choice, leader creation and loading
 * into the world, and back out again. The tests act as a player does, by tapping named nodes and
 * typing into fields, and check the outcome in the scene, in the requests that went over the wire
 * and in the logic mirrors. Server replies can be forged or held, and files in the world's folder
 * set up an update or a restart. The fixture's helpers cover the common stretches of that way,
 * each leaving the player where the next step can begin.
 */
#include <fmt/format.h>

#include "engine/input/input.h"
#include "engine/widget/button.h"
#include "engine/widget/image.h"
#include "engine/widget/scroll_view.h"
#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "fixture/game_test.h"
#include "logic/login.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/resource.pb.h"
#include "protocol/session.pb.h"
#include "protocol/user.pb.h"
#include "rig/screens.h"
#include "scene/loading_scene.h"
#include "scene/login_scene.h"
#include "ui/login/server_list_panel.h"

namespace game {
namespace {

using fixture::Message;
using testing::Contains;
using testing::HasSubstr;

class Entering : public fixture::GameTest {
 protected:
  // Returns once the login scene is running; the world keeps the player, so the reference stays
  // good until that player is removed.
  rig::Player& Start(rig::PlayerOptions options = {}) {
    rig::Player& player = world.AddPlayer(std::move(options));
    player.AwaitScene("login");
    return player;
  }

  // A new guest, signed in and entered, at the leader's creation.
  void ReachLeaderCreation(rig::Player& player) {
    player.Tap("guest_btn");
    // The enter button appears after the sign-in has been answered, so the world runs until it can
    // be tapped.
    world.RunUntil([&] { return player.FindShown("enter_btn") != nullptr; });
    player.Tap("enter_btn");
    player.AwaitScene("create_leader");
  }

  static void Fill(rig::Player& player, const char* field, const std::string& text) {
    player.Type(field, text);
    // Return ends the editing, so the next tap is not met by an open keyboard.
    player.engine().input().PressKey(engine::EditKey::kReturn);
  }
  static void Register(rig::Player& player, const std::string& name) {
    player.Tap("login_btn");
    // The form opens first, btn1 comes before the two fields are filled, and btn2 sends them.
    player.Tap("btn1");
    Fill(player, "username_bg/textfield", name);
    Fill(player, "password_bg/textfield", "a password");
    player.Tap("btn2");
    player.world().Settle();
  }
};

// The next query waits for a batch that ends with the reply to the last one: a push after it holds the chain.
TEST_F(Entering, TheNextQueryWaitsForABatchThatEndsWithTheAwaitedReply) {
  rig::Player& player = world.AddPlayer();
  player.LogIn();
  User& user = *player.mirrors().user;
  // Starts the chain of queries afresh, answers the first with the given batch, and returns how
  // many requests went out. A result of 2 means that the next query followed, and 1 that the chain
  // was held.
  const auto queries_after = [&](const auto&... batch) {
    user.Init();
    user.Query();
    // Traffic is forgotten before the first poll, so that the count begins with the first query of
    // this run.
    player.wire().ForgetTraffic();
    player.wire().ForgeNext(batch...);
    user.PollQueryMsg();
    world.Settle();
    // Nothing is delivered between these polls, so at most one further query can go out however
    // often the user is polled.
    for (int frame = 0; frame < 3; ++frame) user.PollQueryMsg();
    world.Settle();
    return player.wire().requests().size();
  };
  const auto base = Message<pb::QueryUserBaseInfoRet>("leader_name: 'Ann'");
  const auto push = Message<pb::UpdateResourceList>("");
  EXPECT_EQ(queries_after(base), 2);
  // An unrelated push does no harm in front of the reply, since the batch still ends with what was
  // awaited.
  EXPECT_EQ(queries_after(push, base), 2);
  EXPECT_EQ(queries_after(base, push), 1) << "the awaited reply is not the last of its batch";
  EXPECT_EQ(queries_after(push), 1);
}

TEST_F(Entering, ADevChannelGoesFromTheFormStraightToTheServer) {
  rig::Player& player = Start({.platform = device::TargetPlatform::kLinux, .channel = "TEST_INNER"});
  player.services().graphic.DispatchEvent(event::ShowLoginResult{"cancel_login"});
  EXPECT_TRUE(player.FindShown("guest_btn")) << "the buttons come back, all three";
  // A desktop has no account SDK to take a Facebook sign-in: its button stays, but looks off. A guest signs in with
  // the build's own account, and needs none.
  EXPECT_TRUE(player.Find<engine::Button>("wechat_btn").LooksOff());
  EXPECT_FALSE(player.Find<engine::Button>("guest_btn").LooksOff());
  Register(player, "ann");
  // There is no server to pick on this channel: the form alone leads on to the next scene.
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "create_leader");
}

TEST_F(Entering, ADefaultChannelOffersTheServersAndRemembersTheChoice) {
  rig::Player& player = Start();
  EXPECT_FALSE(player.Find<engine::Button>("wechat_btn").LooksOff()) << "a phone's SDK takes a Facebook sign-in";
  Register(player, "ann");
  EXPECT_EQ(player.Find<engine::Text>("current_server_bg/name").string(), "S1 Cragfoot");
  player.Tap("current_server_bg");
  EXPECT_TRUE(player.FindShown("server_node1/no_recent")) << "nothing played yet";
  player.Tap("tab2");
  // Every server a row 88 below the one before, the first 60 below the top of a content as tall as the view.
  auto& all = player.Find<engine::ScrollView>("server_sview1");
  EXPECT_EQ(all.inner_size().height, all.size().height);
  const std::vector<ServerInfo>& servers = player.mirrors().login->GetServerList();
  ASSERT_EQ(servers.size(), 2);
  all.ForEachNode([&](engine::Node& row) {
    if (row.name() != "server_row") return;
    // The row's tag is the server's id, and its place in the list gives the expected height: 60
    // below the top for entry 0 and 148 for entry 1.
    const auto entry = std::ranges::find(servers, row.tag(), &ServerInfo::id) - servers.begin();
    EXPECT_EQ(row.position(), engine::Vec2(260, all.size().height - 60 - 88 * static_cast<float>(entry)));
  });
  player.Tap("server_sview1/server_row");
  player.Tap("enter_btn");
  // The choice is checked where it counts, in the login request that was sent.
  EXPECT_EQ(player.wire().Seen<pb::Login>().back().server_id(), 2);

  player.mirrors().login->StartLogout();
  player.AwaitScene("login");
  player.Tap("login_btn");
  // The form comes back filled in after the logout, so btn2 alone signs in again.
  EXPECT_EQ(player.Find<engine::TextField>("password_bg/textfield").string(), "a password");
  player.Tap("btn2");
  world.Settle();
  EXPECT_EQ(player.Find<engine::Text>("current_server_bg/name").string(), "S2 Emberpass");
  player.Tap("current_server_bg");
  EXPECT_FALSE(player.FindShown("server_node1/no_recent")) << "the server played stands there";
  EXPECT_TRUE(player.FindShown("server_node1/server_row"));
  player.Tap("close_btn");

  // Forged before the tap, so that this answer meets the login request that the tap sends.
  player.wire().ForgeNext(Message<pb::LoginRet>("result: 'version_too_low'"));
  player.Tap("enter_btn");
  // A refused version must not reach the loading scene; the box's single way on quits the game.
  EXPECT_FALSE(player.FindShown("loading"));
  player.Tap("confirm_btn");
  EXPECT_TRUE(player.engine().quitting());
}

// A row shows the word of the entry's status, or its host, and a red crystal for a server that is shut down; an
// entry that tells no status leaves the row's word and crystal as they were.
TEST_F(Entering, AServerRowShowsTheStatusThatItsEntryTells) {
  rig::Player& player = Start();
  player.Tap("guest_btn");
  world.Settle();
  // One row serves all the cases in turn, so their order matters. The fourth entry has no status
  // and must still show the shutdown word and red crystal left by the third.
  engine::Node& row = player.Find("current_server_bg");
  const I18n& i18n = player.services().i18n;
  const struct {
    const char* entry;
    std::string word;
    const char* crystal;
  } cases[] = {
      {R"("serverStatus": 1)", i18n.Get("server_status_new"), "green"},
      {R"("serverStatus": 3, "author": "Mira")", i18n.Format("server_author", {"Mira"}), "green"},
      {R"("serverStatus": 4)", i18n.Get("server_status_shutdown"), "red"},
      {R"("author": "Tobin")", i18n.Get("server_status_shutdown"), "red"},
      {R"("serverStatus": 9)", i18n.Get("server_status_new"), "green"},
      {R"("serverStatus": 2)", i18n.Get("server_status_normal"), "green"},
  };
  int id = 0;
  for (const auto& [entry, word, crystal] : cases) {
    SCOPED_TRACE(entry);
    ++id;
    const std::vector<ServerInfo> list = ServerInfo::ParseList(
        fmt::format(R"({{"servers": [{{"id": {}, "serverName": "S{}", {}}}]}})", id, id, entry));
    ASSERT_EQ(list.size(), 1U);
    LoadServerRow(row, list[0], i18n);
    EXPECT_EQ(row.tag(), id);
    EXPECT_EQ(row.Find<engine::Text>("name").string(), "S" + std::to_string(id));
    EXPECT_EQ(row.Find<engine::Text>("status").string(), word);
    EXPECT_EQ(row.Find<engine::Image>("icon").picture(), fmt::format("login/{}_soul_crystal.png", crystal));
  }
}

// The picker knows every server of this visit's lists, and a new-server row, once filled, stays; the chosen tab
// lies over the other; the news box is there before any news.
TEST_F(Entering, ThePickerRemembersTheServersOfTheWholeVisit) {
  rig::Player& player = Start();
  player.Tap("guest_btn");
  world.Settle();
  EXPECT_TRUE(player.FindShown("news_bg/title"));
  // Recorded before the picker opens, so that server 2 stands there as the one last played.
  player.services().configuration.SetLoginedServerID(2);
  // Collects the names of the visible rows in the order of the children; hidden rows are passed
  // over.
  const auto rows = [&] {
    std::vector<std::string> names;
    for (const auto& row : player.Find("server_node1").children()) {
      if (row->name() == "server_row" && row->visible()) names.push_back(row->Find<engine::Text>("name").string());
    }
    return names;
  };
  player.Tap("current_server_bg");
  // The same server appears twice, once as the recent one and once as the new one.
  EXPECT_THAT(rows(), testing::ElementsAre("S2 Emberpass", "S2 Emberpass"));
  EXPECT_GT(player.Find("tab1").z(), player.Find("tab2").z());
  player.Tap("tab2");
  EXPECT_GT(player.Find("tab2").z(), player.Find("tab1").z());
  player.Tap("close_btn");

  // This list replaces the first and does not contain server 2, so the names seen afterwards can
  // come only from what was remembered.
  player.phone().side().Answer("SERVERLIST_RET",
                               {R"({"servers": [{"id": 7, "serverName": "S7 Lowmarch", "serverStatus": 2}]})"});
  world.Settle();
  player.Tap("current_server_bg");
  EXPECT_THAT(rows(), testing::ElementsAre("S2 Emberpass", "S2 Emberpass")) << "from the first list of the visit";
  // A remembered server can also still be chosen, not merely shown.
  player.Tap("server_node1/server_row");
  EXPECT_EQ(player.Find<engine::Text>("current_server_bg/name").string(), "S2 Emberpass");
}

TEST_F(Entering, AUniformChannelUsesTheSdksOwnView) {
  rig::Player& player = Start({.channel = "GOOGLEPLAY_KR"});
  EXPECT_FALSE(player.FindShown("guest_btn"));
  // Out, hold, in, hold: half a second each.
  const engine::Node& hint = *player.Find("tap_layer").children().back();
  std::vector<int> breath;
  // One breath lasts 2 seconds and is dark from 0.5 to 1.0 and full from 1.5 to 2.0. Starting at
  // 0.75 and going on by 1 samples the middle of each hold: 0.75, 1.75, 2.75, 3.75.
  world.Run(0.75);
  for (int step = 0; step < 4; ++step) {
    breath.push_back(static_cast<int>(std::lround(hint.opacity())));
    world.Run(1);
  }
  EXPECT_THAT(breath, testing::ElementsAre(0, 255, 0, 255)) << "in the middle of each hold";
  player.Tap("tap_layer");
  // Closing the view and opening it again must leave it usable.
  player.Tap("close_btn");
  player.Tap("tap_layer");
  // Nothing was typed, so the sign-in is refused, and the view stays open for the next button.
  player.Tap("sdk_sign_in");
  EXPECT_THAT(player.TakePrompts(), Contains(HasSubstr("Wrong name")));
  player.Tap("sdk_google");
  world.Settle();
  player.Tap("enter_btn");
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "create_leader");
  EXPECT_TRUE(player.services().process.isGoogle);
}

TEST_F(Entering, ALeaderIsChosenNamedAndStillThereAfterARestart) {
  // Another player enters first, so that the name is already in use when the second one asks for
  // it.
  rig::EnterWorld(world.AddPlayer({.account = "taken"}));
  // A named home folder outlives the player, which is what lets the restart below find the same
  // guest.
  rig::Player& player = world.AddPlayer({.home = "home"});
  rig::CreateLeaderByTouch(player, "taken");
  EXPECT_THAT(player.TakePrompts(), Contains("account_repeat_leader_name"));
  player.Tap("right_btn");
  // The pictures slide for a while after the tap; half a second lets the new one come to rest at
  // the middle, 320.
  world.Run(0.5);
  EXPECT_EQ(player.Find("role").position().x, 320);
  int roles = 0;
  for (const auto& child : player.Find("role").parent()->children()) {
    if (child->name() != "role") continue;
    ++roles;
    EXPECT_EQ(child->scale(), engine::Vec2(3)) << "the picture at three times its own size, both images alike";
  }
  EXPECT_EQ(roles, 2);
  // The refused name is still in the field and would otherwise stand in front of the new one.
  player.Find<engine::TextField>("name_textfield").SetString("");
  player.Type("name_textfield", "山風");
  // The end of the name is still with the input method: one tap on the button where it stands while the keyboard
  // is up takes it, closes the field and creates the leader.
  player.engine().input().Compose("น้ำ");
  // From here the first request recorded is the creation itself, and the queries follow it.
  player.wire().ForgetTraffic();
  player.Tap("confirm_btn");
  player.AwaitScene("world");

  std::vector<std::string> queries;
  for (const pb::C2GS& request : player.wire().requests())
    queries.push_back(protocol::NameOf(*protocol::Content(request)));
  // Guards the range taken next, which needs the creation and twenty queries after it.
  ASSERT_GE(queries.size(), 21);
  // Skips the creation and holds the twenty queries to their exact order; whatever is sent later
  // is not looked at.
  EXPECT_THAT(std::vector(queries.begin() + 1, queries.begin() + 21),
              testing::ElementsAre("query_user_base_info", "query_destiny_weapon", "query_resource_list",
                                   "query_troop_info", "query_adventure_maze_list", "query_achievement_list",
                                   "query_mining_info", "query_bag_info", "query_payment_info", "query_mail_info",
                                   "query_check_in_daily_list", "query_notice_info", "query_social_info",
                                   "query_vip", "query_quest_mail_list", "query_carnival_config",
                                   "query_carnival_info", "query_token", "query_store_info", "game_config"));

  // Ends the first run of the game; the old reference must not be used after this.
  world.RemovePlayer(player);
  rig::Player& again = Start({.home = "home"});
  again.Tap("guest_btn");
  world.Settle();
  again.Tap("enter_btn");
  again.AwaitScene("world");
  // The name has come back from the server with the part that was still being composed when the
  // button was tapped.
  EXPECT_EQ(again.mirrors().troop->GetLeaderName(), "山風น้ำ");
  EXPECT_EQ(again.mirrors().troop->GetLeaderTempateId(), 99000002);
}

// The whole screen rises with the keyboard, backdrop too; the hint, once gone, stays gone until the screen is
// shown again; an empty name is refused.
TEST_F(Entering, TheNameFieldRaisesTheWholeScreenAndItsHintGoesForGood) {
  rig::Player& player = Start();
  ReachLeaderCreation(player);
  const engine::Node* backdrop = nullptr;
  // A std::function, because a lambda held by auto could not call itself. It walks the scene from
  // the root and remembers the node that shows the backdrop.
  std::function<void(const engine::Node&)> find = [&](const engine::Node& node) {
    const auto* image = dynamic_cast<const engine::Image*>(&node);
    if (image != nullptr && image->picture() == "ui/login_bg.png") backdrop = &node;
    for (const auto& child : node.children()) find(*child);
  };
  find(*player.scene_manager().RunningScene());
  ASSERT_NE(backdrop, nullptr);
  // Taken before the keyboard opens, as the height to which the screen must return.
  const float rest = backdrop->WorldBounds().center().y;
  EXPECT_TRUE(player.FindShown("name_desc"));

  player.Tap("name_textfield");
  EXPECT_FALSE(player.FindShown("name_desc"));
  // The backdrop is measured, and not the field, to show that the screen moves as a whole: 220 up
  // with the keyboard and back when it closes.
  EXPECT_EQ(backdrop->WorldBounds().center().y - rest, 220);
  player.engine().input().PressKey(engine::EditKey::kReturn);
  world.Settle();
  EXPECT_EQ(backdrop->WorldBounds().center().y, rest);
  EXPECT_FALSE(player.FindShown("name_desc")) << "the field is empty, but the hint does not come back";
  player.wire().ForgetTraffic();
  player.Tap("confirm_btn");
  EXPECT_THAT(player.TakePrompts(), Contains("account_inputtip"));
  // The empty name is stopped on the player's side, with a prompt and without a request.
  EXPECT_TRUE(player.wire().requests().empty());
}

// The name field stops taking letters where a name may hold no more, counting a letter past the first 256 code
// points twice as the create button does, so that what the player sees typed is what the button takes.
TEST_F(Entering, TheNameFieldTakesNoMoreThanANameMayHold) {
  rig::Player& player = Start();
  ReachLeaderCreation(player);
  // Drops earlier prompts, so that the check for none at the end speaks of this name alone.
  player.TakePrompts();
  // The limit is 16 units: 16 Latin letters, or 8 that count twice. In the third case 3 + 6 * 2
  // makes 15 and the next character would make 17. Taking ends there, so even the "d", which would
  // fit, is left out.
  const std::pair<std::string, std::string> kCases[] = {
      {std::string(20, 'a'), std::string(16, 'a')},
      {"山風山風山風山風山風", "山風山風山風山風"},
      {"abc山風山風山風山風de", "abc山風山風山風"},
      {"ทะเลสาบน้ำใสมากมาย", "ทะเลสาบน"},
  };
  for (const auto& [typed, kept] : kCases) {
    // Typing adds to what the field holds, so each case begins by emptying it.
    player.Find<engine::TextField>("name_textfield").SetString("");
    player.Type("name_textfield", typed);
    EXPECT_EQ(player.Find<engine::TextField>("name_textfield").string(), kept) << typed;
    player.engine().input().PressKey(engine::EditKey::kReturn);
    world.Settle();
  }
  player.wire().ForgetTraffic();
  // The field still holds the last case's eight Thai characters, which fill the limit exactly.
  player.Tap("confirm_btn");
  EXPECT_THAT(player.TakePrompts(), testing::IsEmpty()) << "a full field is a name that the button takes";
  player.AwaitScene("world");
}

TEST_F(Entering, ALostQueryLeadsBackToLoginWithoutASession) {
  rig::Player& player = world.AddPlayer();
  rig::CreateLeaderByTouch(player, "Rowan");
  // From here the replies stay away, so the query under way is never answered.
  player.wire().Hold();
  const size_t sent = player.wire().requests().size();
  world.Run(9);
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "loading");
  // The unanswered query may be followed by one request at most; the rest of the chain waits for
  // its reply.
  EXPECT_LE(player.wire().requests().size(), sent + 1) << "one query at a time";
  // The wait for that answer ends by itself, with no touch from the player.
  player.AwaitScene("login");
  EXPECT_EQ(player.services().network->reconnect_token(), "");
}

TEST_F(Entering, TheLoadingSceneShowsItsFigureAloneAndLoadsTheAtlasesOnlyOnItsWayToTheWorld) {
  rig::Player& player = world.AddPlayer();
  rig::CreateLeaderByTouch(player, "Rowan");
  player.AwaitScene("loading");
  int pictures = 0;
  std::function<void(const engine::Node&)> count = [&](const engine::Node& node) {
    // Adds 1 for each node that is an image, so the 0 expected below covers the whole tree of the
    // scene.
    pictures += dynamic_cast<const engine::Image*>(&node) != nullptr;
    for (const auto& child : node.children()) count(*child);
  };
  count(*player.scene_manager().RunningScene());
  EXPECT_EQ(pictures, 0);
  player.AwaitScene("world");

  rig::Player& other = world.AddPlayer();
  // This player signs in directly and is put into the loading scene by hand, which allows a next
  // scene other than the world.
  other.LogIn();
  auto& loading = dynamic_cast<LoadingScene&>(other.scene_manager().EnterScene(screen::LoadingScene{}));
  other.mirrors().user->Query();
  // With the login as the next scene the atlases are not loaded, so loading has only its queries
  // to get through.
  loading.SetNextSceneName(screen::LoginScene{});
  world.Run(4);
  EXPECT_EQ(other.scene_manager().RunningSceneName(), "loading") << "the queries alone are a fifth of the way";
  // The queries are finished, so it is not an open query that keeps the scene where it is.
  EXPECT_FALSE(other.mirrors().user->IsQuerying());
}

TEST_F(Entering, TheSignInWaitsForTheUpdateCheckAndTheNewsComesFromTheShippedChannel) {
  // A later version is announced, but its manifest cannot be read: the check ends in its box.
  world.folder().Write("server/published/channel_tw/1.0.0/version.manifest", R"({"version": "1.0.1"})");
  world.folder().Write("server/published/channel_tw/1.0.0/project.manifest", "{");
  rig::Player& player = Start();
  world.Settle();
  // While the check has not passed there is nothing to sign in with.
  EXPECT_FALSE(player.FindShown("guest_btn"));
  // With the published files gone, trying again from the box finds no later version, and the
  // sign-in is let through.
  std::filesystem::remove_all(world.folder().path() / "server/published");
  player.Tap("confirm_btn");
  world.Settle();
  EXPECT_EQ(player.Find<engine::Text>("version").string(), "Version1.0.0");
  player.Tap("guest_btn");
  // The news arrives separately from the sign-in, so the world runs until its text is there.
  world.RunUntil([&] { return !player.Find<engine::Text>("news_bg/scrollview/desc").string().empty(); });
}

TEST_F(Entering, EightTapsInTheCornerSwitchTheUpdateChannel) {
  const auto toggle = [&](rig::Player& player) {
    // Eight taps on one spot make a single switch, and the test performs three of them.
    for (int tap = 0; tap < 8; ++tap) player.Tap({50, 1100});
  };
  // Written before the player starts, as though an earlier update had been stored in this home.
  world.folder().Write("home/updates/project.manifest", R"({"packageUrl": "files/channel_tw/1/"})");
  rig::Player& player = Start({.home = "home"});
  // The first switch rewrites the stored manifest, turning channel_tw into channel_test in its
  // address.
  toggle(player);
  EXPECT_THAT(world.folder().Read("home/updates/project.manifest"),
              HasSubstr("files/channel_test/1/version.manifest"));
  // The second switch discards the stored updates, folder and all.
  toggle(player);
  EXPECT_FALSE(std::filesystem::exists(world.folder().path() / "home/updates"));
  // With no stored manifest left to rewrite, the third switch turns on the cheat mode.
  toggle(player);
  EXPECT_TRUE(player.services().configuration.IsCheatMode());
}

}  // namespace
}  // namespace game
