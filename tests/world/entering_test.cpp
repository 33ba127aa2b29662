#include "engine/input/input.h"
#include "engine/widget/image.h"
#include "engine/widget/text.h"
#include "engine/widget/text_field.h"
#include "fixture/game_test.h"
#include "logic/login.h"
#include "logic/troop.h"
#include "logic/user.h"
#include "protocol/bag.pb.h"
#include "protocol/session.pb.h"
#include "rig/screens.h"
#include "scene/login_scene.h"

namespace game {
namespace {

using fixture::Message;
using testing::Contains;
using testing::HasSubstr;

class Entering : public fixture::GameTest {
 protected:
  rig::Player& Start(rig::PlayerOptions options = {}) {
    rig::Player& player = world.AddPlayer(std::move(options));
    player.AwaitScene("login");
    return player;
  }

  static void Fill(rig::Player& player, const char* field, const std::string& text) {
    player.Type(field, text);
    player.engine().input().PressKey(engine::EditKey::kReturn);
  }
  static void Register(rig::Player& player, const std::string& name) {
    player.Tap("login_btn");
    player.Tap("btn1");
    Fill(player, "username_bg/textfield", name);
    Fill(player, "password_bg/textfield", "a password");
    player.Tap("btn2");
    player.world().Settle();
  }
};

TEST_F(Entering, AStrayReplyDoesNotStallTheQueries) {
  rig::Player& player = world.AddPlayer();
  player.LogIn();
  User& user = *player.mirrors().user;
  user.Init();
  user.Query();
  user.PollQueryMsg();
  world.Settle();
  player.Send(pb::QueryBagInfo{});
  EXPECT_NO_THROW(world.RunUntil([&] {
    user.PollQueryMsg();
    return !user.IsQuerying();
  }));
}

TEST_F(Entering, ADevChannelGoesFromTheFormStraightToTheServer) {
  rig::Player& player = Start({.platform = device::TargetPlatform::kLinux, .channel = "TEST_INNER"});
  EXPECT_FALSE(player.FindShown("guest_btn"));
  Register(player, "ann");
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "create_leader");
}

TEST_F(Entering, ADefaultChannelOffersTheServersAndRemembersTheChoice) {
  rig::Player& player = Start();
  Register(player, "ann");
  EXPECT_EQ(player.Find<engine::Text>("current_server_bg/name").string(), "S1 Cragfoot");
  player.Tap("current_server_bg");
  EXPECT_TRUE(player.FindShown("server_node1/no_recent")) << "nothing played yet";
  player.Tap("tab2");
  player.Tap("server_sview1/server_row");
  player.Tap("enter_btn");
  EXPECT_EQ(player.wire().Seen<pb::Login>().back().server_id(), 2);

  player.mirrors().login->StartLogout();
  player.AwaitScene("login");
  player.Tap("login_btn");
  EXPECT_EQ(player.Find<engine::TextField>("password_bg/textfield").string(), "a password");
  player.Tap("btn2");
  world.Settle();
  EXPECT_EQ(player.Find<engine::Text>("current_server_bg/name").string(), "S2 Emberpass");
  player.Tap("current_server_bg");
  EXPECT_FALSE(player.FindShown("server_node1/no_recent")) << "the server played stands there";
  EXPECT_TRUE(player.FindShown("server_node1/server_row"));
  player.Tap("close_btn");

  player.wire().ForgeNext(Message<pb::LoginRet>("result: 'version_too_low'"));
  player.Tap("enter_btn");
  EXPECT_FALSE(player.FindShown("loading"));
  player.Tap("confirm_btn");
  EXPECT_TRUE(player.engine().quitting());
}

TEST_F(Entering, AUniformChannelUsesTheSdksOwnView) {
  rig::Player& player = Start({.channel = "GOOGLEPLAY_KR"});
  EXPECT_FALSE(player.FindShown("guest_btn"));
  player.Tap("tap_layer");
  player.Tap("close_btn");
  player.Tap("tap_layer");
  player.Tap("sdk_sign_in");
  EXPECT_THAT(player.TakePrompts(), Contains(HasSubstr("Wrong name")));
  player.Tap("sdk_google");
  world.Settle();
  player.Tap("enter_btn");
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "create_leader");
  EXPECT_TRUE(player.services().process.isGoogle);
}

TEST_F(Entering, ALeaderIsChosenNamedAndStillThereAfterARestart) {
  rig::EnterWorld(world.AddPlayer({.account = "taken"}));
  rig::Player& player = world.AddPlayer({.home = "home"});
  rig::CreateLeaderByTouch(player, "taken");
  EXPECT_THAT(player.TakePrompts(), Contains("account_repeat_leader_name"));
  player.Tap("right_btn");
  world.Run(0.5);
  EXPECT_EQ(player.Find("role").position().x, 320);
  player.Find<engine::TextField>("name_textfield").SetString("");
  player.Type("name_textfield", "山風น้ำ");
  player.wire().ForgetTraffic();
  // Where it stands while the keyboard is up.
  player.Tap("confirm_btn");
  player.AwaitScene("world");

  std::vector<std::string> queries;
  for (const pb::C2GS& request : player.wire().requests())
    queries.push_back(protocol::NameOf(*protocol::Content(request)));
  ASSERT_GE(queries.size(), 21);
  EXPECT_THAT(std::vector(queries.begin() + 1, queries.begin() + 21),
              testing::ElementsAre("query_user_base_info", "query_destiny_weapon", "query_resource_list",
                                   "query_troop_info", "query_adventure_maze_list", "query_achievement_list",
                                   "query_mining_info", "query_bag_info", "query_payment_info", "query_mail_info",
                                   "query_check_in_daily_list", "query_notice_info", "query_social_info",
                                   "query_vip", "query_quest_mail_list", "query_carnival_config",
                                   "query_carnival_info", "query_token", "query_store_info", "game_config"));

  world.RemovePlayer(player);
  rig::Player& again = Start({.home = "home"});
  again.Tap("guest_btn");
  world.Settle();
  again.Tap("enter_btn");
  again.AwaitScene("world");
  EXPECT_EQ(again.mirrors().troop->GetLeaderName(), "山風น้ำ");
  EXPECT_EQ(again.mirrors().troop->GetLeaderTempateId(), 99000002);
}

TEST_F(Entering, ALostQueryLeadsBackToLoginWithoutASession) {
  rig::Player& player = world.AddPlayer();
  rig::CreateLeaderByTouch(player, "Rowan");
  player.wire().Hold();
  const size_t sent = player.wire().requests().size();
  world.Run(9);
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "loading");
  EXPECT_LE(player.wire().requests().size(), sent + 1) << "one query at a time";
  player.AwaitScene("login");
  EXPECT_EQ(player.services().network->reconnect_token(), "");
}

TEST_F(Entering, TheSignInWaitsForTheUpdateCheckAndTheNewsComesFromTheShippedChannel) {
  // A later version is announced, but its manifest cannot be read: the check ends in its box.
  world.folder().Write("server/published/channel_tw/1.0.0/version.manifest", R"({"version": "1.0.1"})");
  world.folder().Write("server/published/channel_tw/1.0.0/project.manifest", "{");
  rig::Player& player = Start();
  world.Settle();
  EXPECT_FALSE(player.FindShown("guest_btn"));
  std::filesystem::remove_all(world.folder().path() / "server/published");
  player.Tap("confirm_btn");
  world.Settle();
  EXPECT_EQ(player.Find<engine::Text>("version").string(), "Version1.0.0");
  player.Tap("guest_btn");
  world.RunUntil([&] { return !player.Find<engine::Text>("news_bg/scrollview/desc").string().empty(); });
}

TEST_F(Entering, EightTapsInTheCornerSwitchTheUpdateChannel) {
  const auto toggle = [&](rig::Player& player) {
    for (int tap = 0; tap < 8; ++tap) player.Tap({50, 1100});
  };
  world.folder().Write("home/updates/project.manifest", R"({"packageUrl": "files/channel_tw/1/"})");
  rig::Player& player = Start({.home = "home"});
  toggle(player);
  EXPECT_THAT(world.folder().Read("home/updates/project.manifest"),
              HasSubstr("files/channel_test/1/version.manifest"));
  toggle(player);
  EXPECT_FALSE(std::filesystem::exists(world.folder().path() / "home/updates"));
  toggle(player);
  EXPECT_TRUE(player.services().configuration.IsCheatMode());
}

}  // namespace
}  // namespace game
