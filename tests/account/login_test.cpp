/*
 * Plays sign-in from the client's side against a running world: through the account SDK, on the
 * inner net, and at an account server. The tests call the login mirror's steps, let the world
 * settle, and then read the prompts, the watched events, the requests on the wire and the server's
 * state. Some tests forge replies or post straight to the server, to show that it repeats the
 * checks the client makes. Watches are set before the step they observe, and prompts are taken off
 * the player as they are read, so the order of lines matters within a test.
 */
#include "logic/login.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/files/key_value_store.h"
#include "fixture/game_test.h"
#include "logic/notice.h"
#include "logic/user.h"
#include "protocol/notice.pb.h"
#include "protocol/session.pb.h"
#include "protocol/user.pb.h"

namespace game {
namespace {

using enum device::TargetPlatform;
using fixture::Message;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Each call of Start adds another player to the same world and waits for the login scene, so one
// test can set two clients against the same server.
class SigningIn : public fixture::GameTest {
 protected:
  rig::Player& Start(rig::PlayerOptions options = {}) {
    rig::Player& player = world.AddPlayer(std::move(options));
    player.AwaitScene("login");
    return player;
  }

  // Runs one step of the mirror to its end.
  template <class... Parameters, class... Arguments>
  void Do(rig::Player& player, auto(Login::*step)(Parameters...), Arguments... arguments) {
    (player.mirrors().login.get()->*step)(arguments...);
    // Settles twice, so that work set off while the first round was being handled is finished
    // before a test looks. The step's own return value is dropped; a test that needs it calls the
    // mirror directly.
    world.Settle();
    world.Settle();
  }
};

TEST_F(SigningIn, TheOuterNetGoesThroughTheSdkAndTheServerList) {
  rig::Player& player = Start({.channel = "GOOGLEPLAY", .home = "home"});
  Login& login = *player.mirrors().login;
  const auto& authenticated = player.Watch<event::ShowAuthResult>();
  Do(player, &Login::SignInAsGuest);
  EXPECT_TRUE(login.IsGuestMode());
  // The name has not been registered yet, so this is refused and the guest's sign-in stands until
  // the registration below.
  Do(player, &Login::SignIn, "ann@example.org", "not yet");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("platform_auth_success", HasSubstr("Wrong name")));
  Do(player, &Login::SignUp, "ann@example.org", "open sesame");
  EXPECT_FALSE(login.IsGuestMode());
  // Counts the guest's sign-in and the registration; the refused attempt between them raises no
  // such event.
  EXPECT_EQ(authenticated.size(), 2);
  EXPECT_THAT(player.phone().side().reports(), Contains("reportAppFlyer registration "));
  EXPECT_EQ(player.services().configuration.GetAccoutAndPwd().password, "open sesame");

  // Without an earlier login the first server is the one chosen.
  EXPECT_EQ(login.GetServerId(), 1);
  // No server has the number 9, and the mirror turns it down with false.
  EXPECT_FALSE(login.UserLogin(9));
  Do(player, &Login::UserLogin, 2);
  EXPECT_THAT(player.user_id(), Not(IsEmpty()));
  EXPECT_EQ(player.phone().accounts().region_id(), "2");
  EXPECT_EQ(player.services().configuration.GetServerName(), "S2 Emberpass");
  // The password can be read back through the configuration, yet its text must not appear in the
  // saved file.
  EXPECT_THAT(world.folder().Read("home/info"),
              AllOf(HasSubstr(R"("logined_server_list":[2])"), Not(HasSubstr("sesame"))));

  // A copy is kept, because the login to the other server replaces the player's user id.
  const std::string on_second_server = player.user_id();
  login.StartLogout();
  Do(player, &Login::ParseServerList);
  // After a logout the list settles on the server used last, 2, and not on the default of 1 seen
  // earlier.
  EXPECT_EQ(login.GetServerId(), 2);
  Do(player, &Login::UserLogin, 1);
  // The login to server 1 must not carry the session from server 2. The same account then gets a
  // different user on each server.
  EXPECT_FALSE(player.wire().requests().back().has_sid());
  EXPECT_NE(player.user_id(), on_second_server);
}

TEST_F(SigningIn, TheInnerNetSendsWhatWasTyped) {
  rig::Player& player = Start({.channel = "TEST_INNER"});
  const auto& refused = player.Watch<event::ShowLoginResult>();
  Do(player, &Login::SignInAsGuest);
  EXPECT_TRUE(player.mirrors().login->IsGuestMode());
  // On this channel the registration itself sends the login request, without a separate choice of
  // server.
  Do(player, &Login::SignUp, "bob", "first password");
  EXPECT_FALSE(player.mirrors().login->IsGuestMode());
  EXPECT_EQ(player.wire().Seen<pb::Login>().back().platform(), "yem");
  // The capitals still find "bob", so it is the password that is refused. The spaces in the next
  // name are refused as characters, before any question of a password.
  Do(player, &Login::SignIn, "BOB", "second password");
  Do(player, &Login::SignIn, "b o b", "first password");
  // Only the two refusals count: the guest's sign-in and the registration raise no such event.
  ASSERT_EQ(refused.size(), 2);
  EXPECT_EQ(refused[0].result + " " + refused[1].result, "invalid_pwd invalid_char");
  // The account SDK took no part, so it holds no account.
  EXPECT_THAT(player.phone().accounts().uid(), IsEmpty());
}

TEST_F(SigningIn, TheSignInScreenSaysWhyItWasRefused) {
  // The first player registers "bob" and is then left alone; the refusals below are met by a
  // second client that has never signed in.
  Do(Start({.channel = "TEST_INNER"}), &Login::SignUp, "bob", "first password");
  rig::Player& player = Start({.channel = "TEST_INNER"});
  // Clears whatever was shown on the way to the login scene, so the list below holds the two
  // refusals alone.
  player.TakePrompts();
  Do(player, &Login::SignIn, "b o b", "first password");
  Do(player, &Login::SignIn, "bob", "second password");
  EXPECT_THAT(player.TakePrompts(), ElementsAre("account_register_invalid_char", "account_not_exist"));
  // A refusal leaves the player on the login scene.
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "login");
}

TEST_F(SigningIn, TheSdksAnswersAreTakenWithCare) {
  rig::Player& player = Start({.channel = "GOOGLEPLAY_KR"});
  const auto& results = player.Watch<event::ShowLoginResult>();
  const auto& lists = player.Watch<event::FetchServerList>();
  // Feeds a raw answer to the named callback, as the SDK would, and returns the prompts it led to.
  // Prompts from one answer therefore never count for the next.
  const auto answer = [&](const char* callback, const char* json) {
    player.phone().side().Answer(callback, {json});
    world.Settle();
    world.Settle();
    return player.TakePrompts();
  };
  Do(player, &Login::showLoginView);
  // For a sign-in the code -101 means that the player cancelled: nothing is shown, but the event
  // still tells the screen.
  EXPECT_THAT(answer("LOGIN_RETURN", R"({"code": -101, "msg": "x"})"), IsEmpty());
  EXPECT_EQ(results.back().result, "cancel_login");
  EXPECT_THAT(answer("LOGIN_RETURN", R"({"code": 3, "msg": "com.facebook.sdk:UserLoginCancelled"})"),
              ElementsAre(""));
  // The same code on the guest's callback is no cancellation, and its message is shown.
  EXPECT_THAT(answer("GUEST_LOGIN_RET", R"({"code": -101, "msg": "no"})"), ElementsAre("no"));
  // Text that cannot be parsed ends as a failure with an empty message.
  EXPECT_THAT(answer("REGISTER_RETURN", "not json"), ElementsAre(""));
  // None of the failed answers may go on to the server list.
  EXPECT_THAT(lists, IsEmpty());

  answer("LOGIN_RETURN", R"({"code": 0, "uid": "7", "ssoToken": "t", "uname": "a@google"})");
  // The uid in the SDK's answer is made up, so the server's reply to the next request is forged as
  // well.
  player.wire().ForgeNext(Message<pb::LoginRet>("result: 'success' user_id: '5' reconnect_token: 's'"));
  Do(player, &Login::UserLogin, 1);
  EXPECT_TRUE(player.services().process.isGoogle);
  // One entry has no id and the other is not even an object. With no usable server left, the fetch
  // is reported as failed.
  answer("SERVERLIST_RET", R"({"servers": [{"serverName": "no id"}, 4]})");
  EXPECT_FALSE(lists.back().success);

  // On this channel the list comes down to a single entry, whose address is the world's own.
  rig::Player& thai_iphone = Start({kIphone, "APP_STORE_TH"});
  Do(thai_iphone, &Login::SignInAsGuest);
  EXPECT_THAT(thai_iphone.mirrors().login->GetServerList(),
              ElementsAre(testing::Field(&ServerInfo::ip, world.url())));
}

TEST_F(SigningIn, APushOrTheSdkLogsThePlayerOut) {
  rig::Player& player = world.AddPlayer();
  player.LogIn();
  const auto& logouts = player.Watch<event::UserLogout>();
  // A successful reconnect is no logout, which is checked before the logouts are counted by
  // position.
  player.wire().Forge(Message<pb::ReconnectRet>("result: 'success'"));
  EXPECT_THAT(logouts, IsEmpty());
  // Two of the reasons have a text of their own; an unknown one still logs the player out, with no
  // text at all.
  player.wire().Forge(Message<pb::LogoutRet>("reason: 'kick'"), Message<pb::LogoutRet>("reason: 'repeated_login'"),
                      Message<pb::LogoutRet>("reason: 'other'"));
  EXPECT_EQ(logouts.at(0).text, player.services().i18n.Get("logout_by_kick"));
  EXPECT_EQ(logouts.at(1).text, player.services().i18n.Get("logout_by_repeat_login"));
  EXPECT_EQ(logouts.at(2).text, std::nullopt);
  // The token is gone after a logout, so the client cannot slip back into the old session with it.
  EXPECT_THAT(player.services().network->reconnect_token(), IsEmpty());

  const auto& back_to_buttons = player.Watch<event::ShowLoginPanel>();
  // Of the two statuses, exactly one brings the sign-in buttons back.
  for (const int status : {1, 0}) player.services().platform_manager.DispatchEvent(device::SignoutResult{status});
  EXPECT_EQ(back_to_buttons.size(), 1);
}

TEST_F(SigningIn, AGuestsLeaderMovesOnlyToAProvenAccountWithoutOne) {
  rig::Player& guest = world.AddPlayer();
  guest.LogIn();
  rig::Player& owner = Start();
  // Registers a name and lets its login request fail with status 500. The request is still
  // recorded, so the test gets the account and token the client would send, while the server is
  // not given a login to act on.
  const auto sign_up = [&](const char* name) {
    Do(owner, &Login::SignUp, name, "a password");
    owner.wire().FailNext(500);
    Do(owner, &Login::UserLogin, 1);
    return owner.wire().Seen<pb::Login>().back();
  };
  const auto bind = [&](const std::string& user, const std::string& token) {
    return guest.Ask<pb::BindAccountRet>(Message<pb::BindAccount>("user: '" + user + "' password: '" + token + "'"))
        .result();
  };

  const pb::Login taken = sign_up("taken");
  // This login goes through, so "taken" has a user on the server when the guest tries to bind to
  // it. "fresh" is registered last and is left without one.
  Do(owner, &Login::UserLogin, 1);
  const pb::Login fresh = sign_up("fresh");
  // A wrong token is refused as a bad password even for an account that could be bound.
  EXPECT_EQ(bind(fresh.user(), "guess"), "invalid_pwd");
  EXPECT_EQ(bind(taken.user(), taken.password()), "invalid_account");
  EXPECT_EQ(bind(fresh.user(), fresh.password()), "success");
  // The owner is still signed in as "fresh", and now arrives at the user that the guest had been
  // playing.
  Do(owner, &Login::UserLogin, 1);
  EXPECT_EQ(owner.user_id(), guest.user_id());

  // The client itself holds back the request when the player is not a guest.
  Do(owner, &Login::BindAccount);
  EXPECT_THAT(owner.wire().Seen<pb::BindAccount>(), IsEmpty()) << "not a guest";
}

TEST_F(SigningIn, TheNewsComesFromAboveThePackageFolder) {
  // Written before the client starts, in the home folder it will use. The package folder is
  // "files/live/1/", and the news is looked for above it, not inside it.
  world.folder().Write("home/updates/project.manifest", R"({"packageUrl": "files/live/1/"})");
  rig::Player& player = Start({.channel = "GOOGLEPLAY_TW", .home = "home"});
  world.Settle();
  EXPECT_THAT(player.mirrors().login->GetGlobalNotice(), HasSubstr("Welcome"));
}

TEST_F(SigningIn, TheAccountServerGetsThePasswordOnlyOverAPrivateLine) {
  std::string salt_reply = R"({"salt": "s", "is_new": true})";
  std::string result = R"({"errcode": 40001})";
  // Each call is kept as its path followed by its body, so one text shows both where it went and
  // what it carried.
  std::vector<std::string> calls;
  httplib::Server accounts;
  // Each connection ends after one request, so no idle one is left open when the server is
  // stopped.
  accounts.set_keep_alive_max_count(1);
  accounts.Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
    calls.push_back(request.path + request.body);
    // Captured by reference, so assigning the two replies later in the test changes what the
    // running server answers.
    response.body = request.path.ends_with("signinsalt.json") ? salt_reply : result;
  });
  // The port is bound before the thread starts, so it is known, and a client can connect, even if
  // the thread has not begun to listen.
  const std::string port = std::to_string(accounts.bind_to_any_port("127.0.0.1"));
  // Declared after the server and so destroyed before it. Its destructor joins, which ends only
  // once the server has been stopped at the bottom of the test.
  std::jthread serving([&] { accounts.listen_after_bind(); });

  rig::Player& player = Start();
  const auto sign_in_at = [&](const std::string& host) {
    // A build names its account server once; this test moves it.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
    const_cast<BuildSettings&>(player.services().build_settings).account_server =
        "http://" + host + ":" + port + "/";
    Do(player, &Login::SignInAtAccountServer, "ann", "secret");
    return player.TakePrompts();
  };
  EXPECT_THAT(sign_in_at("127.0.0.1"), ElementsAre("account_register_invalid_pwd"));
  // The first line of proof: what goes out is a digest made with the salt, and the typed password
  // is not in the body.
  EXPECT_EQ(calls.back(), R"(/v1/signin.json{"account":"ann","passwd":"CNIdxVI3rQjCaz+fos7b3bmqcKg=","salt":"s"})");

  // The salt reply now brings a token and no longer calls the name new, which leads the client to
  // the call that resets the password.
  salt_reply = R"({"salt": "s", "access_token": "t"})";
  result = R"({"openid": "7", "access_token": "u", "is_admin": true})";
  // The same server, under a name that is not on the list of private ones.
  EXPECT_THAT(sign_in_at("ann@127.0.0.1"), ElementsAre("account_connect_failure"));
  // The reset would carry the password itself, so it must not be sent to a host that is not
  // recognised as private. The sign-in ends as a connection failure instead.
  EXPECT_THAT(calls, Not(Contains(HasSubstr("resetpwd"))));
  // The same replies from a recognised host let the reset go out, and the sign-in succeeds.
  EXPECT_THAT(sign_in_at("127.0.0.1"), ElementsAre("platform_auth_success"));
  EXPECT_THAT(calls.back(), AllOf(HasSubstr("resetpwd"), HasSubstr(R"("originpwd":"c2VjcmV0")")));
  EXPECT_TRUE(player.mirrors().login->IsAdmin());
  // The form of the password that was sent must not turn up in the client's log either.
  EXPECT_THAT(player.console(), Not(Contains(HasSubstr("c2VjcmV0"))));
  // Without this the thread's destructor would wait forever.
  accounts.stop();
}

TEST_F(SigningIn, TheAccountServiceKeepsADigestOnceThePasswordIsProven) {
  rig::Player& player = Start();
  // Signs in as the shared player unless another is given, and returns only the prompts of that
  // attempt.
  const auto sign_in_as = [&](const char* name, const char* password, rig::Player* who = nullptr) {
    who = who ? who : &player;
    Do(*who, &Login::SignInAtAccountServer, name, password);
    return who->TakePrompts();
  };
  // A new name is made by proving its password once; afterwards the digest alone signs in.
  const std::pair<std::pair<const char*, const char*>, const char*> kCases[] = {
      {{"cora", "granite"}, "platform_auth_success"},
      {{"cora", "granite"}, "platform_auth_success"},
      {{"CORA", "gravel"}, "account_register_invalid_pwd"},
      {{"x y", "granite"}, "account_register_already_exist"},
  };
  // The order counts: the first case makes the account, the second signs in to it, and the third
  // is refused because "CORA" is the same name with another password. The name with a space is
  // refused under the prompt for a name already taken.
  for (const auto& [account, prompt] : kCases)
    EXPECT_THAT(sign_in_as(account.first, account.second), ElementsAre(prompt)) << account.first;
  // The server keeps a hash of the digest, and the password's text appears nowhere in its state.
  EXPECT_THAT(ServerState(), AllOf(HasSubstr("password_digest_hash"), Not(HasSubstr("granite"))));
  // Its token opens the game.
  Do(player, &Login::ParseServerList);
  Do(player, &Login::UserLogin, 1);
  EXPECT_THAT(player.user_id(), Not(IsEmpty()));
  // The login goes out under the same platform name as one on the inner net.
  EXPECT_EQ(player.wire().Seen<pb::Login>().back().platform(), "yem");

  // A name from the account SDK proves its own password before it has a digest.
  rig::Player& owner = Start();
  // Registered through the SDK, so the account service knows the name but has no digest for it
  // yet.
  Do(owner, &Login::SignUp, "dora", "quartzite");
  owner.TakePrompts();
  // Before there is a digest, a wrong password gives the prompt for a taken name, not the one for
  // a bad password that "cora" met.
  EXPECT_THAT(sign_in_as("dora", "quartz", &owner), ElementsAre("account_register_already_exist"));
  // The right password proves the name, and the repeat after it shows that the sign-in goes on
  // working from then on.
  EXPECT_THAT(sign_in_as("dora", "quartzite", &owner), ElementsAre("platform_auth_success"));
  EXPECT_THAT(sign_in_as("dora", "quartzite", &owner), ElementsAre("platform_auth_success"));
}

// The account service checks each call on its own, whatever the sign-in screens checked before.
TEST_F(SigningIn, TheAccountServiceRefusesWhatItCannotProve) {
  // The client wants only the scheme, host and port, so the closing slash of the address is cut
  // off; the paths below bring their own.
  httplib::Client service(world.url().substr(0, world.url().size() - 1));
  const auto call = [&](const char* path, const nlohmann::json& body) {
    const httplib::Result result = service.Post(path, body.dump(), "application/json");
    return result && result->status == 200 ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json{};
  };
  const nlohmann::json fern = call("/account/register", {{"name", "fern"}, {"password", "a password"}});
  ASSERT_EQ(fern.value("code", -1), 0);
  // A proof of 16 characters is accepted here, and one of 15 is refused in the cases below, which
  // marks the shortest length allowed.
  const nlohmann::json guest = call("/account/device", {{"provider", "mobile"}, {"proof", std::string(16, 'g')}});
  ASSERT_EQ(guest.value("code", -1), 0);
  // The account and the token are separate arguments, so a case can pair a real account with a
  // forged token.
  const auto bind = [](const nlohmann::json& who, const std::string& token, const char* name) {
    return nlohmann::json{{"uid", who["uid"]}, {"ssoToken", token}, {"name", name}, {"password", "a password"}};
  };

  // Taken after both accounts exist, so that only the refused calls lie between this and the
  // comparison at the end.
  const std::string before = ServerState();
  // Each case spoils one thing and leaves the rest valid. "five5" has five characters, one short
  // of the six needed. An unknown name and a wrong password get the same answer, so the reply does
  // not tell whether a name exists. "fern" already has a name and cannot be bound again, while the
  // guest can be refused only for the name it asks for.
  const std::tuple<const char*, nlohmann::json, const char*> kCases[] = {
      {"/account/register", {{"name", "f e r n"}, {"password", "a password"}}, "invalid_char"},
      {"/account/register", {{"name", "bracken"}, {"password", "five5"}}, "short_password"},
      {"/account/register", {{"name", "fern"}, {"password", "another password"}}, "name_taken"},
      {"/account/signin", {{"name", "fern"}, {"password", "a guess"}}, "wrong_password"},
      {"/account/signin", {{"name", "nobody"}, {"password", "a password"}}, "wrong_password"},
      {"/account/device", {{"provider", "carrier pigeon"}, {"proof", std::string(16, 'g')}}, "unknown_provider"},
      {"/account/device", {{"provider", "mobile"}, {"proof", std::string(15, 'g')}}, "wrong_password"},
      {"/account/bind", bind(guest, "a forged token", "bracken"), "not_signed_in"},
      {"/account/bind", bind(fern, fern["ssoToken"], "bracken"), "already_bound"},
      {"/account/bind", bind(guest, guest["ssoToken"], "fern"), "name_taken"},
  };
  for (const auto& [path, body, error] : kCases) {
    const nlohmann::json answer = call(path, body);
    EXPECT_EQ(answer.value("error", ""), error) << path << " " << body.dump();
  }
  // No refusal may leave a trace, such as an account half made.
  EXPECT_EQ(ServerState(), before);
}

TEST_F(SigningIn, TheGameServerLetsInOnlyWhatItCanProve) {
  rig::Player& player = Start({.channel = "GOOGLEPLAY"});
  Do(player, &Login::SignUp, "fern", "a password");
  // The id that the SDK gave the account, as opposed to the name "fern" that the player typed.
  const std::string account = player.mirrors().login->openid();
  const auto log_in = [&](const std::string& fields) {
    return player.Ask<pb::LoginRet>(Message<pb::Login>(fields)).result();
  };
  // An account id is proven by its token and a typed name by its password, and each failure has
  // its own answer. The server number is refused even with the right password. The last case is
  // valid throughout, which shows that the others failed for the one part they changed.
  const std::pair<std::string, const char*> kCases[] = {
      {"user: '" + account + "' password: 'not the token' server_id: 1", "auth_failure"},
      {"user: 'fern' password: 'a guess' server_id: 1", "invalid_pwd"},
      {"user: 'f e r n' password: 'a password' server_id: 1", "invalid_char"},
      {"user: 'fern' password: 'a password' server_id: 9", "server_is_busy"},
      {"user: 'fern' password: 'a password' server_id: 1", "create_leader"},
  };
  for (const auto& [fields, result] : kCases) EXPECT_EQ(log_in(fields), result) << fields;
}

TEST_F(SigningIn, ALeadersNameIsCheckedByTheClientAndAgainByTheServer) {
  // Puts another leader on the server before the player under test arrives.
  world.AddPlayer({.account = "first"}).LogIn();
  rig::Player& player = Start({.account = "eve"});
  const auto session =
      player.Ask<pb::LoginRet>(Message<pb::Login>("user: 'eve' password: 'a password' server_id: 1"));
  ASSERT_EQ(session.result(), "create_leader");
  // The login was sent by hand and not through the mirror, so the session has to be set by hand
  // before the mirror's own requests can use it.
  player.services().network->SetSession(session.reconnect_token(), session.user_id());

  const size_t sent = player.wire().requests().size();
  // Names that are not readable text are dropped without a prompt. The name with a space is also
  // too long, at 23 characters, but only the space is reported, so that check comes first. Nine
  // Chinese characters are too long although nine letters would not be, while eight are accepted
  // below: this fits a limit of 16 in which such a character counts as two.
  const std::pair<std::string, std::vector<std::string>> kRefusedHere[] = {
      {"\xF8\x80\x80\x80\x80", {}},
      {"ab\xE5\xB1", {}},
      {"a b" + std::string(20, 'c'), {"account_leader_name_space_char"}},
      {std::string(17, 'a'), {"account_leader_name_too_long"}},
      {"山風山風山風山風山", {"account_leader_name_too_long"}},
  };
  for (const auto& [name, prompts] : kRefusedHere) {
    player.mirrors().user->CreateLeader(name, 99000001);
    EXPECT_EQ(player.TakePrompts(), prompts) << name;
  }
  // All five were stopped in the client, and nothing reached the wire.
  EXPECT_EQ(player.wire().requests().size(), sent);

  // Goes straight to the server, past the client's checks, so the answers are the server's own.
  const auto create = [&](const std::string& name, int template_id = 99000001) {
    pb::CreateLeader request;
    request.set_name(name);
    request.set_mercenary_id(template_id);
    return player.Ask<pb::CreateLeaderRet>(request).result();
  };
  // The empty name, the bar, the tab and the broken byte have no counterpart in the client's cases
  // above; the server refuses them itself.
  const std::pair<std::string, const char*> kRefusedThere[] = {
      {"", "invalid_name"},
      {"a|b", "invalid_name"},
      {"a\tb", "invalid_name"},
      {"\xC3", "invalid_name"},
      {std::string(17, 'a'), "invalid_name"},
      {"HERO100001", "repeat_name"},
  };
  for (const auto& [name, result] : kRefusedThere) EXPECT_EQ(create(name), result) << name;
  // The name is fine here and the template is not, so the answer is a plain failure.
  EXPECT_EQ(create("Eve", 5), "failure");
  EXPECT_EQ(create("山風山風山風山風"), "success");
  // The same name is good, but the login already has its leader.
  EXPECT_EQ(create("Eve"), "failure");
  const size_t created = player.wire().requests().size();
  player.mirrors().user->CreateLeader("Eve", 99000001);
  EXPECT_EQ(player.wire().requests().size(), created) << "one leader a login";
}

TEST(LeaderNames, AreReadByTheirLeadBytesAlone) {
  using Points = std::optional<std::vector<char32_t>>;
  // The lead byte decides how many bytes are taken, and the low six bits of each later byte are
  // used without a check of its kind. So C3 41 gives 3 * 64 + 1 = 193, and a stray 80 is read as
  // the start of a pair, giving 1. A lead of F8 or a sequence cut short by the end gives no
  // result. Every result that is given ends in a 0, even for an empty text.
  const std::pair<std::string, Points> kCases[] = {
      {"a\xC3\xA9", std::vector<char32_t>{97, 233, 0}},
      {"", std::vector<char32_t>{0}},
      {"\x80\x41", std::vector<char32_t>{1, 0}},
      {"\xC3\x41", std::vector<char32_t>{193, 0}},
      {"\xE5\xB1\xB1", std::vector<char32_t>{0x5C71, 0}},
      {"\xF0\x9F\x98\x80", std::vector<char32_t>{0x1F600, 0}},
      {"\xF8\x80\x80\x80\x80", std::nullopt},
      {"a\xE5\xB1", std::nullopt},
  };
  for (const auto& [text, points] : kCases) EXPECT_EQ(User::Utf8to32(text), points) << testing::PrintToString(text);
}

TEST_F(SigningIn, NamesAndVersionsAreChecked) {
  rig::Player& player = Start();
  const Login& login = *player.mirrors().login;
  // Six characters are just enough for a password, as the refusal of five below shows.
  EXPECT_TRUE(login.CheckString("a.b-c@d", "123456"));
  // Both calls must be false for this to hold, so both run, and each leaves its prompt for the
  // next line.
  EXPECT_FALSE(login.CheckString("a b c d", "123456") || login.CheckString("abcdef", "12345"));
  EXPECT_THAT(player.TakePrompts(), ElementsAre("account_leader_name_invalid_char", "account_password_not_enough"));
  // Parts are compared as numbers: 10 is above 9, though as text "1.10" would sort before "1.9".
  EXPECT_TRUE(Login::IsInAuthMode("1.10.0", "1.9.9"));
  // Equal versions do not count, nor does a pair with different numbers of parts, even though
  // 1.2.3 looks newer than 1.1.
  EXPECT_FALSE(Login::IsInAuthMode("1.2.3", "1.2.3") || Login::IsInAuthMode("1.2.3", "1.1"));
}

TEST_F(SigningIn, ANoticeIsNewOnceForEachServerAndPublishTime) {
  rig::Player& player = world.AddPlayer();
  player.LogIn();
  Notice& notice = *player.mirrors().notice;
  // Resets the mirror first, so what makes a notice old must have outlasted the reset. The server
  // is set before the reply arrives, as what was seen is remembered by server.
  const auto is_new = [&](int server_id, const char* entries) {
    notice.Init();
    player.services().configuration.SetServerId(server_id);
    player.wire().Forge(Message<pb::QueryNoticeInfoRet>(entries));
    return notice.HasNewNotice();
  };
  EXPECT_TRUE(is_new(1, "notice_info { time: 7 }"));
  // The last entry is the one that counts. Its time of 7 was already seen on server 1, so the 9
  // ahead of it does not make the notice new.
  EXPECT_FALSE(is_new(1, "notice_info { time: 9 } notice_info { time: 7 title: 'last' }"));
  EXPECT_EQ(notice.GetNoticeInfo().title, "last");
  EXPECT_FALSE(is_new(1, ""));
  // The same time is new again on another server.
  EXPECT_TRUE(is_new(2, "notice_info { time: 7 }"));
  // An earlier time than the one seen is new too: the test is for a different time, not a later
  // one.
  EXPECT_TRUE(is_new(1, "notice_info { time: 6 }"));
  // After the forged replies, a real query shows that the server has a notice of its own to give.
  player.Send(pb::QueryNoticeInfo{});
  EXPECT_THAT(notice.GetNoticeInfo().desc, Not(IsEmpty()));
}

}  // namespace
}  // namespace game
