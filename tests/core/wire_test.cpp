/*
 * Checks the wire between client and server from the cipher upwards. The Cipher tests need no
 * running game: they compare xxtea and the codec with fixed answers and with each other. The
 * Transport tests use a logged-in player and follow requests through Network to the server and
 * back, including batches, prompts, timeouts, sessions and published files. Messages reach the
 * client either from the real server, where SetUp can queue pushes, or forged directly on the
 * player's wire. The Logs test reads back what both kinds of build write down.
 */
#include <fmt/format.h>
#include <httplib.h>

#include "fixture/game_test.h"
#include "logic/game_config.h"
#include "protocol/game_config.pb.h"
#include "protocol/session.pb.h"

namespace game {
namespace {

using fixture::Message;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

TEST(Cipher, MatchesThePublishedVectors) {
  const struct {
    protocol::xxtea::Key key;
    std::vector<uint32_t> plain;
    std::vector<uint32_t> enciphered;
  } kVectors[] = {
      {{0, 0, 0, 0}, {0, 0}, {0x053704AB, 0x575D8C80}},
      {{0x08040201, 0x80402010, 0xF8FCFEFF, 0x80C0E0F0}, {0, 0}, {0xE28BE7D1, 0x8A7246C7}},
      {{0xB979379E, 0xE973979B, 0x9E3779B9, 0x5651696B}, {0xFFFFFFFF, 0xFFFFFFFF}, {0xA80EED67, 0xC53F97E8}},
  };
  for (const auto& [key, plain, enciphered] : kVectors) {
    // The cipher works in place, so the vector's own words are kept for the comparison after
    // decrypting.
    std::vector<uint32_t> words = plain;
    protocol::xxtea::EncryptWords(words, key);
    EXPECT_EQ(words, enciphered);
    protocol::xxtea::DecryptWords(words, key);
    EXPECT_EQ(words, plain);
  }
}

TEST(Cipher, CarriesAnyLengthAndRefusesAnotherKey) {
  using namespace protocol::xxtea;
  // Lengths 0 to 9 cover nothing, part of a word, whole words and a word begun after them. The
  // bytes are zeros so that a length lost in the padding would show: trailing zeros look just like
  // fill.
  for (std::string bytes; bytes.size() < 10; bytes += '\0') {
    EXPECT_EQ(decrypt(encrypt(bytes, makeKey(1)), makeKey(1)), bytes);
    EXPECT_EQ(decrypt(encrypt(bytes, makeKey(1)), makeKey(2)), std::nullopt);
  }
  // Client and server share this code, so a round trip cannot tell if the key or the padding moved; a peer
  // built elsewhere would. Fixed answers for one seed: a message that ends inside a word, and one of whole words.
  const struct {
    std::string_view plain;
    std::string_view enciphered;
  } kAnswers[] = {
      {"cragwander", "ab6b2dfbf34abbb09c2f54d6593486c9"},
      {"8 bytes!", "a63cb5b1e67e34a07847078e"},
      // Long enough that most words have neighbours on both sides, and fewer rounds than a short one.
      {"a batch of the length that the game's replies have, and more",
       "79c089c1f446b8341928678cbfcf3da9468e67d7dfdc71a73b6b5b3464fa4f03750110c6867d6d25b629334782c5557dfd17d67e7c9"
       "e10584d81b8a86dd8cbee"},
  };
  for (const auto& [plain, enciphered] : kAnswers) {
    const std::string bytes = encrypt(plain, makeKey(0x0123456789ABCDEF));
    std::string hex;
    // Through uint8_t each byte is a number from 0 to 255, whatever the sign of char on the
    // platform, and always gives two digits.
    for (const char byte : bytes) hex += fmt::format("{:02x}", static_cast<uint8_t>(byte));
    EXPECT_EQ(hex, enciphered) << plain;
    EXPECT_EQ(decrypt(bytes, makeKey(0x0123456789ABCDEF)), plain);
  }
}

// The codec writes a message straight into the cipher's words and reads it from them: what it sends
// must be the cipher's bytes of the encoded message, whatever the length.
TEST(Cipher, TheCodecSendsTheCiphersBytesOfTheEncodedMessage) {
  constexpr uint64_t kSeed = 0x0123456789ABCDEF;
  const protocol::Codec codec(kSeed, true);
  const protocol::Codec plain(kSeed, false);
  // Each added letter lengthens the encoded message by one byte, so the twelve rounds meet every
  // remainder of a four-byte word three times.
  for (std::string sid; sid.size() < 12; sid += 's') {
    pb::C2GS envelope;
    envelope.set_sid(sid);
    envelope.set_r(7);
    const std::string bytes = envelope.SerializeAsString();
    const std::string body = codec.Encode(envelope);
    EXPECT_EQ(body, protocol::xxtea::encrypt(bytes, protocol::xxtea::makeKey(kSeed))) << sid;
    EXPECT_EQ(plain.Encode(envelope), bytes);
    pb::C2GS decoded;
    ASSERT_TRUE(codec.Decode(body, decoded)) << sid;
    EXPECT_EQ(decoded.SerializeAsString(), bytes);
    ASSERT_TRUE(plain.Decode(bytes, decoded));
    EXPECT_EQ(decoded.sid(), sid);
    // Decode must report failure for a body one byte short, for its first word alone, for nothing
    // at all, and for a whole body enciphered with another seed.
    for (const std::string& spoiled : {body.substr(0, body.size() - 1), body.substr(0, 4), std::string(),
                                       protocol::Codec(kSeed + 1, true).Encode(envelope)})
      EXPECT_FALSE(codec.Decode(spoiled, decoded)) << sid << " spoiled to " << spoiled.size() << " bytes";
  }
}

// A player that has already logged in before each test begins. Members are initialised in the
// order they are declared, so player must stay above network, which is taken from it; the
// constructor's body logs in only after both are set.
class Transport : public fixture::GameTest {
 protected:
  Transport() { player.LogIn(); }

  rig::Player& player = world.AddPlayer();
  Network& network = *player.services().network;
};

TEST_F(Transport, ARequestCarriesItsSessionAndItsBatchIsHandledInOrder) {
  const pb::C2GS login = player.wire().requests().front();
  EXPECT_EQ(login.r(), 0);
  EXPECT_FALSE(login.has_sid() || login.has_uid());

  std::vector<std::string> heard;
  // A second handler for the same message type takes the place of the first, which must therefore
  // never run.
  network.RegisterEvent([&](const pb::CommonReturn&) { FAIL() << "replaced"; });
  network.RegisterEvent([&](const pb::CommonReturn& push) {
    // While a handler runs, cur_msg_name still holds the message before it. The first push sees
    // the empty name left by ForgetCurrentMessage, the second sees "commonReturn". The name moves
    // on although the handler throws, and the rest of the batch is still handled.
    heard.push_back(push.msg() + " after " + network.cur_msg_name());
    throw engine::Error("a handler failed");
  });
  network.ForgetCurrentMessage();
  // Pushes queued on the server wait for the player's next request and travel ahead of its reply
  // in the same batch.
  player.SetUp([](server::Context& context) {
    context.Push(Message<pb::CommonReturn>("msg: 'first'"));
    context.Push(Message<pb::CommonReturn>("msg: 'second'"));
  });
  // A clock set wrong on purpose; the reply has to bring it back to the world's time.
  player.services().time.SetNow(5);
  network.Send(pb::GameConfig{});
  EXPECT_THAT(heard, IsEmpty());
  world.Settle();

  EXPECT_THAT(heard, ElementsAre("first after ", "second after commonReturn"));
  EXPECT_THAT(world.TakeErrors(), testing::SizeIs(2));
  EXPECT_EQ(network.cur_msg_name(), "game_config_ret");
  EXPECT_TRUE(player.mirrors().game_config->GetConf("ACTIVITY_TRANSMIGRATE"));
  EXPECT_NEAR(player.services().time.Now(), world.now(), 1);
  const pb::C2GS query = player.wire().requests().back();
  // The login was request 0, so the number of the latest request is one less than the count of
  // requests sent.
  EXPECT_EQ(std::tuple(query.r(), query.sid(), query.uid()),
            std::tuple(std::ssize(player.wire().requests()) - 1, network.reconnect_token(), player.user_id()));

  player.Send(pb::GameConfig{});
  EXPECT_THAT(player.wire().LastBatchNames(), ElementsAre("game_config_ret")) << "a push goes out once";
}

TEST_F(Transport, FailuresBecomePrompts) {
  // The message is shown as it stands, so "%s" is not taken for a format. Without one, the "desc"
  // inside debug is used, and a debug that is not JSON leaves an empty prompt. A ret of 0 shows
  // nothing, and core.serverClose shows the maintenance text in place of its own message.
  const std::pair<const char*, std::vector<std::string>> kCases[] = {
      {R"(ret: 1 msg: '100%s' debug: '{"desc": "x"}')", {"100%s"}},
      {R"(ret: 1 debug: '{"desc": "x"}')", {"x"}},
      {"ret: 1 debug: 'not json'", {""}},
      {"ret: 0 msg: 'quiet'", {}},
      {"ret: 1 code: 'core.serverClose' msg: 'no'",
       {player.services().logger.getShortString(player.services().i18n.Get("server_is_maintaining"))}},
  };
  for (const auto& [failure, prompts] : kCases) {
    player.wire().Forge(Message<pb::CommonReturn>(failure));
    EXPECT_EQ(player.TakePrompts(), prompts) << failure;
  }
  // A server error, no status at all, an empty reply and a reply that does not decode all end in
  // the same prompt. The last body is sixteen bytes, a whole number of cipher words, so its length
  // alone does not give it away.
  for (const auto& [status, body] : {std::pair(500, ""), {0, ""}, {200, ""}, {200, "sixteen bytes..."}}) {
    player.wire().FailNext(status, body);
    player.Send(pb::GameConfig{});
    EXPECT_THAT(player.TakePrompts(), ElementsAre("account_connect_failure")) << status << body;
  }
}

TEST_F(Transport, TheWatchdogWaitsAfterThreeSecondsAndGivesUpAfterTen) {
  const auto& started = player.Watch<event::StartWaiting>();
  const auto& lost = player.Watch<event::LostConnection>();
  const auto& finished = player.Watch<event::FinishWaiting>();
  // The watchdog advances only when HeartBeat is called, so the test calls it on every frame.
  const engine::Subscription heart = player.engine().scheduler().EveryFrame([&](double) { network.HeartBeat(); });
  // Runs the world and returns the totals so far of started, lost and finished, not what was added
  // by this step.
  const auto after = [&](double seconds) {
    world.Run(seconds);
    return std::vector{started.size(), lost.size(), finished.size()};
  };

  player.wire().Hold();
  network.Send(pb::GameConfig{});
  EXPECT_THAT(after(2.9), ElementsAre(0, 0, 0));
  EXPECT_THAT(after(0.6), ElementsAre(1, 0, 0));
  player.wire().Release();
  EXPECT_THAT(after(20), ElementsAre(1, 0, 1));

  player.wire().Hold();
  network.Send(pb::GameConfig{});
  // The second request counts from zero again: by 9.7 seconds it has begun waiting but is not
  // lost. At 10.3 the loss is announced and the waiting ends with it, without any reply.
  EXPECT_THAT(after(9.7), ElementsAre(2, 0, 1));
  EXPECT_THAT(after(0.6), ElementsAre(2, 1, 2));
  EXPECT_THAT(after(20), ElementsAre(2, 1, 2)) << "once";

  network.ForgetCurrentMessage();
  player.services().http_client.Init();
  player.wire().Release();
  EXPECT_EQ(network.cur_msg_name(), "") << "a reply to an earlier visit is dropped";
}

TEST_F(Transport, TheFreeTransmigrationListHoldsOnlyInsideItsWindow) {
  // The pieces are "11", "", "12a", "12 ", "x" and "12". The blank after the fourth is enough to
  // refuse it, so 12 comes from the last piece alone.
  player.wire().Forge(
      Message<pb::GameConfigRet>("configs { name: 'ACTIVITY_TRANSMIGRATE' value: '11,,12a,12 ,x,12|2027-03-01 "
                                 "00:00:00||2027-03-20 00:00:00' }"));
  EXPECT_THAT(player.mirrors().game_config->getTransmigrationConf().tplIds, ElementsAre(11, 12))
      << "a piece that is not wholly a number is skipped";
  // The world's clock must start inside the window with fewer than eleven days of it left, or one
  // half of this test would fail. Once the window is over the list is empty, but the end time is
  // still given.
  world.Skip(11 * Time::kSecondsPerDay);
  const TransmigrationConf over = player.mirrors().game_config->getTransmigrationConf();
  EXPECT_THAT(over.tplIds, IsEmpty());
  EXPECT_EQ(over.etime, Time::ParseDTime("2027-03-20 00:00:00"));
}

using Logs = fixture::GameTest;

TEST_F(Logs, HoldEveryMessageAndNoCredential) {
  rig::Player& player =
      world.AddPlayer({.platform = device::TargetPlatform::kWindows, .channel = "TEST_INNER", .home = "dev"});
  player.LogIn();
  player.Send(pb::GameConfig{});

  std::string logs;
  for (const std::string& line : player.console()) logs += line;
  for (const auto& file : std::filesystem::recursive_directory_iterator(world.folder().path() / "dev")) {
    // The iterator also yields folders; whatever cannot be read as a file adds nothing.
    logs += engine::ReadFile(file).value_or("");
  }
  EXPECT_THAT(logs + ServerState(),
              AllOf(Not(HasSubstr("a password")), Not(HasSubstr(player.services().network->reconnect_token()))));
  // The field stays in the log with its value masked, so the request can still be followed.
  EXPECT_THAT(world.folder().Read("dev/quillmere_log/send/login.json"), HasSubstr(R"("password":"******")"));
  EXPECT_THAT(world.folder().Read("dev/quillmere_log/quillmere.txt"),
              AllOf(HasSubstr("login_ret"), HasSubstr(R"("sid":"******")")));

  // A player with the default platform and channel still names its messages on the console but
  // writes no log folder.
  rig::Player& phone = world.AddPlayer({.home = "phone"});
  phone.LogIn();
  EXPECT_THAT(phone.console(), Contains("send:login"));
  EXPECT_FALSE(std::filesystem::exists(world.folder().path() / "phone/quillmere_log"));
}

TEST_F(Transport, TheServerTurnsDownWhatItCannotTrustAndStaysUp) {
  rig::Player& other = world.AddPlayer();
  other.LogIn();
  const std::string before = ServerState();
  const BuildSettings& settings = player.services().build_settings;
  const protocol::Codec codec(settings.cipher_seed, true);
  // Gives the commonReturn code when the reply is a batch that decodes, and otherwise the HTTP
  // status as text, "0" if there was no reply. An accepted request therefore gives an empty
  // string.
  const auto post = [&](const std::string& body) {
    const httplib::Result result =
        httplib::Client(world.url().substr(0, world.url().size() - 1)).Post("/", body, "application/octet-stream");
    pb::GS2CS batch;
    if (result && result->status == 200 && codec.Decode(result->body, batch))
      return batch.gs2cs(0).GetExtension(pb::commonReturn).code();
    return std::to_string(result ? result->status : 0);
  };
  const auto query = [&](const std::string& sid, const std::string& uid) {
    // Far ahead of the client's own count, which the server would otherwise take for a repeat.
    return codec.Encode(Message<pb::C2GS>("sid: '" + sid + "' uid: '" + uid + "' r: 1000000 [pb.game_config] {}"));
  };

  EXPECT_EQ(post("garbage"), "400");
  EXPECT_EQ(post(std::string(server::HttpServer::kLargestBody + 1, 'x')), "413");
  // An envelope must carry exactly one request: none and two are refused alike.
  EXPECT_EQ(post(codec.Encode(Message<pb::C2GS>("r: 1"))), "core.unknownRequest");
  EXPECT_EQ(post(codec.Encode(Message<pb::C2GS>("[pb.game_config] {} [pb.login] {}"))), "core.unknownRequest");
  EXPECT_EQ(post(query("", "")), "core.badSession");
  EXPECT_EQ(post(query("guess", player.user_id())), "core.badSession");
  // A real token does not help with another player's id; the two must belong together.
  EXPECT_EQ(post(query(network.reconnect_token(), other.user_id())), "core.badSession");
  EXPECT_EQ(
      player.Ask<pb::LoginRet>(Message<pb::Login>("user: 'newcomer' password: 'short' server_id: 1")).result(),
      "invalid_pwd");
  EXPECT_EQ(ServerState(), before);
  // The same form of query passes with a matching token and id, which shows that the refusals
  // above came from the session and not from the envelope. It follows the comparison of states
  // because an accepted request may change the state.
  EXPECT_EQ(post(query(network.reconnect_token(), player.user_id())), "");
}

TEST_F(Transport, SessionsAndWaitingPushesSurviveARestartUntilTheNextLogin) {
  // Queued before the restart and delivered after it, on the session opened before it: both must
  // have been kept.
  player.SetUp([](server::Context& context) { context.Push(Message<pb::CommonReturn>("ret: 1 msg: 'kept'")); });
  world.RestartServer();
  player.Send(pb::GameConfig{});
  EXPECT_THAT(player.TakePrompts(), ElementsAre("kept"));

  const std::string user_id = player.user_id();
  rig::Player& second_phone = world.AddPlayer({.account = player.options().account});
  second_phone.LogIn();
  EXPECT_EQ(second_phone.user_id(), user_id);
  // The second login on the account ended the first phone's session, which learns of it only by
  // its next request.
  EXPECT_EQ(player.Ask<pb::LogoutRet>(pb::GameConfig{}).reason(), "repeated_login");
}

TEST_F(Transport, TheServerPublishesNewsAndTheBundleButNotItsOwnData) {
  httplib::Client web(world.url().substr(0, world.url().size() - 1));
  // Under the bundle only some folders are published: server data and build settings answer 404,
  // also when "./" is put into the path. The paths with ".." are answered 400, even one that would
  // lead to a file refused with 404 when named directly.
  const std::pair<const char*, int> kCases[] = {{"/files/live/pellarTip_th.txt", 200},
                                                {"/files/live/1/res/ui/styles.xml", 200},
                                                {"/files/live/1/server/data/servers.txtpb", 404},
                                                {"/files/live/1/src/build_settings.json", 404},
                                                {"/files/live/1/src/./build_settings.json", 404},
                                                {"/files/live/1/res/../server/data/servers.txtpb", 400},
                                                {"/files/live/1/../protocol.pb", 400},
                                                {"/files/live/1//etc/passwd", 404},
                                                {"/elsewhere", 404}};
  for (const auto& [path, status] : kCases) EXPECT_EQ(web.Get(path)->status, status) << path;
}

}  // namespace
}  // namespace game
