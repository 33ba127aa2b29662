/*
 * Checks the client's smaller services: text formatting, event slots, time, line breaking,
 * settings, audio, error upload and the platform SDK. The Runtime and Sdk tests put players in a
 * simulated world and run it forward themselves where an answer or a delay is awaited. The Sdk
 * fixture turns an answer that comes later through a callback into a plain return value. Several
 * tests lead one object through a chain of states, so their lines depend on the order they stand
 * in.
 */
#include "engine/audio/audio.h"
#include "engine/base/utf8.h"
#include "fixture/game_test.h"
#include "protocol/session.pb.h"
#include "util/common.h"

namespace game {
namespace {

using enum device::TargetPlatform;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Runtime = fixture::GameTest;

TEST(Words, AreFormattedSafelyCountedAndSplit) {
  // An argument is put in once and not scanned again, so the %s inside 100%s survives. For %d,
  // 12.9 is cut to 12.
  EXPECT_EQ(Format("%s has %d%% of %s", {"100%s", 12.9, 1.5}), "100%s has 12% of 1.5");
  // 2 to the 40th does not fit 32 bits and must come out whole. A %s with no argument left becomes
  // empty, and %n, %5d and a lone % are copied as they stand.
  EXPECT_EQ(Format("%d and %s, %n %5d %", {int64_t{1} << 40}), "1099511627776 and , %n %5d %");
  EXPECT_EQ(Format("%d", {"text", "spare"}), "text");
  EXPECT_EQ(Util::strlen("a中文😀\x80"), 7);
  EXPECT_THAT(Util::split("|a||b|", "|"), ElementsAre("", "a", "", "b", ""));
  EXPECT_THAT(Util::split("", "|"), IsEmpty());
}

TEST(EventListener, ReusesEmptiedSlotsAndReadsEachAsItReachesIt) {
  MultiEventListener<int, int> listener;
  std::string heard;
  const auto note = [&](char name) { return [&, name](int) { heard += name; }; };
  // The three handlers hold slots 1, 2 and 3. While slot 1 runs, it empties the other two, puts x
  // and y there and z in a new slot. x and y are heard because a slot is read when it is reached;
  // z is not, because it lies past the end the dispatch began with.
  listener.Register(7, [&](int) {
    listener.Unregister(7, 2);
    listener.Unregister(7, 3);
    EXPECT_EQ(listener.Register(7, note('x')), 2);
    listener.Register(7, note('y'));
    listener.Register(7, note('z'));
  });
  listener.Register(7, note('b'));
  listener.Register(7, note('c'));
  listener.Dispatch(7, 0);
  EXPECT_EQ(heard, "xy");
}

TEST_F(Runtime, TheCalendarIsThatOfUtcPlusEight) {
  EXPECT_EQ(Time::GetServerTimeInfo(0.9), (TimeInfo{1970, 1, 1, 8, 0, 0}));
  Time& time = world.AddPlayer().services().time;
  // Midnight at UTC+8 is 16:00 UTC, so this is one second before a new day. Half a second later
  // the answer is still 1, as the fraction is not counted; at midnight itself a full 86400 remain.
  time.SetNow(16 * 3600 - 1);
  time.Update(0.5);
  EXPECT_EQ(time.GetDurationToNextDay(), 1);
  time.Update(0.5);
  EXPECT_EQ(time.GetDurationToNextDay(), 86400);

  setenv("TZ", "ICT-7", 1);
  // Unlike the calendar above, parsing goes by the time zone of the process. ICT-7 is seven hours
  // ahead of UTC, so 10:00 there is 03:00 UTC, or 1456801200. The date is found among other words,
  // but one without a time gives no value.
  EXPECT_EQ(Time::ParseDTime("from 2016-3-01 10:00:00 on"), 1456801200);
  EXPECT_EQ(Time::ParseDTime("2016-03-01"), std::nullopt);
  unsetenv("TZ");
}

TEST_F(Runtime, LongTextsBreakAfterTheCharacterThatCrossesTheWidth) {
  engine::Engine& engine = world.AddPlayer().engine();
  // Three characters of size 20 make 60, the first sum past 50, and the break comes after the
  // third, so a line may be wider than the limit.
  EXPECT_EQ(getShortStrings(engine, "一二三四五六七", sysfont, 20, 50), "一二三\n四五六\n七");
  EXPECT_EQ(getShortStrings(engine, "fits", sysfont, 20, 50), "fits");
  // Thai and English break inside words and after blanks alike; a Thai letter keeps the marks drawn on it.
  EXPECT_EQ(getShortStrings(engine, "gold for the road", sysfont, 20, 90), "gold for th\ne road");
  EXPECT_EQ(getShortStrings(engine, "ยินดีต้อนรับสู่กระดาน", sysfont, 20, 90), "ยินดีต้อนรับ\nสู่กระดาน");
  const std::string thai = "ยินดีต้อนรับสู่กระดาน";
  for (int width = 20; width <= 120; width += 5) {
    std::string joined;
    for (const std::string& line :
         Util::split(getShortStrings(engine, thai, sysfont, 20, static_cast<float>(width)), "\n")) {
      // A text whose last letter ends a line ends with the break.
      if (line.empty()) continue;
      EXPECT_FALSE(engine::utf8::IsMark(engine::utf8::Split(line).front())) << width << ": " << line;
      joined += line;
    }
    EXPECT_EQ(joined, thai) << width;
  }
}

TEST_F(Runtime, SettingsSurviveDamageAndKeepThePasswordOutOfTheFile) {
  rig::Player& player = world.AddPlayer({.home = "home"});
  Configuration& settings = player.services().configuration;
  // A damaged file must fall back to server 1 and notice time 0, even one that parses but holds
  // the wrong types, such as server_id "4". The good file stands last because the checks after the
  // loop read what it left.
  const std::pair<const char*, int> kFiles[] = {
      {"", 1},
      {"server_id=4\n", 1},
      {R"({"server_id": 4)", 1},
      {"[4]", 1},
      {R"({"server_id": "4", "notice_publish_time": 7, "logined_server_list": {"a": 1}})", 1},
      {R"({"server_id": 4, "account": "a=b", "password": "hunter22", "flush_bbs_time": [null, null, null, 9],)"
       R"( "logined_server_list": {"2": 8, "1": 6}, "skin": {"hue": 3}, "acct5ID": false})",
       4}};
  for (const auto& [content, server_id] : kFiles) {
    world.folder().Write("home/info", content);
    settings.Init();
    EXPECT_EQ(settings.GetServerId(), server_id) << content;
    EXPECT_EQ(settings.GetNoticePublishTime(), 0) << content;
  }
  EXPECT_EQ(settings.GetAccoutAndPwd().password, "hunter22");
  // Values kept for each server go by place, server 1 first. With server 4 chosen, the fourth
  // entry, 9, is read.
  EXPECT_EQ(settings.GetFlushBBSTime(), 9);
  EXPECT_THAT(settings.GetLoginedServerList(), ElementsAre(6, 8)) << "a map of places is read in their order";

  // The list starts as 6, 8. Then 1, 2 and 3 fill it to five; 4, 5 and 7 each take over the last
  // place, while 6 and the final 2 are already in it. That leaves 6, 8, 1, 2, 7.
  for (const int id : {1, 2, 3, 4, 5, 6, 7, 2}) settings.SetLoginedServerID(id);
  settings.SetServerId(3);
  settings.SetNoticePublishTime(55);
  settings.setAchieveFirst("acct7ID", false);
  settings.Save();
  EXPECT_EQ(
      world.folder().Read("home/info"),
      R"({"account":"a=b","acct5ID":false,"acct7ID":false,"effect_mute":false,"flush_bbs_time":[null,null,null,9],)"
      R"("guest_account":"","logined_server_list":[6,8,1,2,7],"music_mute":false,"notice_publish_time":[null,null,55],)"
      R"("server_id":3,"skin":{"hue":3},"version":""})")
      << "a field this build does not know is written back";

  // A file that cannot be written changes nothing and says nothing.
  const std::string written = world.folder().Read("home/info");
  const size_t lines = player.console().size();
  // A directory under the temporary name blocks the write. The old file must stay whole while the
  // new values live on in memory.
  std::filesystem::create_directory(world.folder().path() / "home/info.tmp");
  settings.SetServerId(12'345);
  settings.SetNoticePublishTime(8);
  settings.Save();
  EXPECT_EQ(player.console().size(), lines);
  EXPECT_EQ(world.folder().Read("home/info"), written);
  EXPECT_EQ(settings.GetServerId(), 12'345);

  // A server id past what a list of places can hold sensibly is written as a map.
  std::filesystem::remove(world.folder().path() / "home/info.tmp");
  settings.Save();
  EXPECT_THAT(world.folder().Read("home/info"), HasSubstr(R"("notice_publish_time":{"12345":8,"3":55})"));
}

TEST_F(Runtime, MusicChosenWhileMutedWaitsForTheNextChangeOfName) {
  rig::Player& player = world.AddPlayer();
  AudioManager& audio = player.services().audio_manager;
  const engine::Audio& speaker = player.engine().audio();

  audio.PlayMusic("mining");
  audio.SetMusicMute(true, true);
  EXPECT_EQ(speaker.music_state(), engine::Audio::MusicState::kPaused);
  // Choosing a track while muted stops the old one and notes the new name without starting it.
  // Unmuting then finds nothing to resume, and asking for arena_battle again changes nothing; a
  // different name, maze_battle, starts the sound.
  audio.PlayMusic("arena_battle");
  EXPECT_EQ(speaker.music_state(), engine::Audio::MusicState::kStopped);
  EXPECT_FALSE(AudioMgr(player.engine()).openBg()) << "the switch was saved";
  audio.SetMusicMute(false);
  EXPECT_EQ(speaker.music_state(), engine::Audio::MusicState::kStopped) << "nothing to resume";
  audio.PlayMusic("arena_battle");
  EXPECT_EQ(speaker.music_state(), engine::Audio::MusicState::kStopped) << "the name has not changed";
  audio.PlayMusic("maze_battle");
  EXPECT_EQ(speaker.music_state(), engine::Audio::MusicState::kPlaying);
  EXPECT_EQ(speaker.music_file(), "res/sound/battle.mp3");
  audio.SetMusicMute(true);
  audio.SetMusicMute(false);
  EXPECT_EQ(speaker.music_state(), engine::Audio::MusicState::kPlaying) << "a paused track resumes";

  audio.PlayEffect("dig_block", true);
  audio.PlayEffect("dig_block", true);
  audio.StopEffect("dig_block");
  EXPECT_EQ(speaker.effects().size(), 1);
  audio.SetEffectMute(true);
  audio.PlayEffect("dig_block");
  EXPECT_THAT(speaker.effects(), IsEmpty());
}

TEST_F(Runtime, ErrorsAreDueOnlyOnAPhoneAndCountFromTheFirst) {
  for (const auto platform : {kAndroid, kLinux}) {
    rig::Player& player = world.AddPlayer({platform});
    player.AwaitScene("login");
    Services& services = player.services();
    InstallTracingErrorHandler(services.engine, services.logger, services.error_tracer);
    services.error_tracer.Init("ann", 120);
    // The first check comes 100 seconds after the first error, short of 120. The second comes at
    // 200, though only 100 after the latest error, so a new error does not restart the wait.
    for (const bool due : {false, platform == kAndroid}) {
      services.engine.errors().Report("broken");
      world.Skip(100);
      services.error_tracer.Update(0);
      EXPECT_EQ(services.error_tracer.uploaded(), due);
    }
    EXPECT_THAT(services.error_tracer.logic_err(), HasSubstr("broken"));
  }
  world.TakeErrors();
}

class Sdk : public fixture::GameTest {
 protected:
  // What the callback of one operation hears.
  std::string Answer(const std::function<Platform::Reached(Platform::Callback)>& call) {
    // The callback holds a share of the string, so it stays valid even for an answer that comes
    // after this function has returned. Without an answer the result is the word nothing.
    const auto heard = std::make_shared<std::string>("nothing");
    call([heard](const device::NativeAnswer& answer) { *heard = answer.text; });
    EXPECT_EQ(*heard, "nothing") << "answers come between frames";
    world.Settle();
    return *heard;
  }

  static std::string Field(const std::string& json, const std::string& name) {
    // The 4 covers the quotes and colon around the name and the opening quote of the value. The
    // field must be present, with a string value and no blank after the colon.
    const size_t start = json.find("\"" + name + "\":\"") + name.size() + 4;
    return json.substr(start, json.find('"', start) - start);
  }
};

TEST_F(Sdk, SignsInThroughEitherBridgeAndItsTokenOpensTheGame) {
  for (const auto device : {kAndroid, kIphone, kMac}) {
    rig::Player& player = world.AddPlayer({device});
    player.AwaitScene("login");
    Platform& platform = player.services().platform;
    const std::string name = player.options().account + "@example.org";

    // One account carries the chain: a guest gets a uid, a name and secret1 are bound to it, and
    // logging in by that name gives the same uid. The refused registration in between must not
    // change the password, so secret2 fails.
    const std::string guest = Answer([&](auto done) { return platform.loginGuest(done); });
    EXPECT_THAT(guest, AllOf(HasSubstr(R"("code":0)"), HasSubstr("@mobile")));
    EXPECT_EQ(Field(Answer([&](auto done) { return platform.loginGuest(done); }), "uid"), Field(guest, "uid"));
    EXPECT_THAT(Answer([&](auto done) { return platform.bindEmail(name, "secret1", done); }),
                HasSubstr(R"("code":0)"));
    EXPECT_THAT(Answer([&](auto done) { return platform.register_(name, "secret2", done); }),
                HasSubstr("already taken"));
    EXPECT_THAT(Answer([&](auto done) { return platform.login(name, "secret2", done); }),
                HasSubstr("Wrong name or password"));
    const std::string account = Answer([&](auto done) { return platform.login(name, "secret1", done); });
    EXPECT_EQ(Field(account, "uid"), Field(guest, "uid"));
    EXPECT_THAT(Answer([&](auto done) { return platform.loginFacebook(done); }), HasSubstr("@facebook"));
    EXPECT_EQ(Field(Answer([&](auto done) { return platform.getServerList(done); }), "serverUrl"), world.url());
    EXPECT_THAT(platform.getOpenUDID(), testing::Optional(testing::SizeIs(32)));

    const auto log_in = [&](const std::string& token) {
      return player.Ask<pb::LoginRet>(fixture::Message<pb::Login>("server_id: 2 user: '" + Field(account, "uid") +
                                                                  "' password: '" + token + "'"));
    };
    EXPECT_EQ(log_in("secret1").result(), "auth_failure");
    EXPECT_TRUE(log_in(Field(account, "ssoToken")).has_reconnect_token());
    world.RemovePlayer(player);
  }
}

TEST_F(Sdk, EachPlatformReachesWhatItHas) {
  const auto all = [&](device::TargetPlatform device, int level) {
    Platform& platform = world.AddPlayer({.platform = device, .api_level = level}).services().platform;
    std::string reached;
    for (const Platform::Reached result :
         {platform.setServerId("1"), platform.purchase("p", 1, 1, "o", nullptr), platform.exit(),
          platform.setPurchaseListener(nullptr), platform.showAchievements(),
          platform.showLoginView({}, {}, {}, {}), platform.showFloatWin("7", 0), platform.hideFloatWin(),
          platform.reportPartytrack(1), platform.reportPartytrackPayment("p", 1, 0.99F, "USD"),
          platform.reportAppsFlyer("e", ""), platform.reportConversion("app_open")}) {
      // Each call adds one letter in the order of the list: - for no value, y for true, n for
      // false. So yyynnyyyyyyy says that an iPad lacks the fourth and fifth, setPurchaseListener
      // and showAchievements.
      reached += !result ? '-' : *result ? 'y' : 'n';
    }
    return reached;
  };
  EXPECT_EQ(all(kAndroid, 2), "yyyyyyyyyyyy");
  EXPECT_EQ(all(kAndroid, 1), "yyyyynnnnnnn");
  EXPECT_EQ(all(kIpad, 1), "yyynnyyyyyyy");
  EXPECT_EQ(all(kMac, 2), "yyynnyyyyyy-");
  EXPECT_EQ(all(kWindows, 2), "------------");
}

TEST_F(Sdk, AnAchievementIsSentOnceForEachAccountEvenWhenTurnedDown) {
  rig::Player& player = world.AddPlayer({.channel = "GOOGLEPLAY_KR"});
  Platform& platform = player.services().platform;
  const auto unlock = [&] {
    // The account is marked when the request is handed over, not when it is answered. The refusal
    // before isGoogle is set leaves no mark, and another open id starts afresh. Two requests go
    // out in all, hence the prompt twice.
    const Platform::Reached sent = platform.unlockAchievement(PlayAchievement::ACHIEVE_FIRST_FIRE);
    world.Settle();
    return sent.value();
  };
  EXPECT_FALSE(unlock()) << "not a Google account";
  player.services().process.isGoogle = true;
  EXPECT_TRUE(unlock()) << "sent, and turned down since no one is signed in";
  EXPECT_THAT(player.console(), Contains(HasSubstr("achieve:return:code:")));
  EXPECT_FALSE(unlock()) << "the answer is only logged; the request was handed over";
  player.services().configuration.Init();
  EXPECT_FALSE(unlock()) << "the mark was saved";
  platform.SetOpenIdSource([] { return "another"; });
  EXPECT_TRUE(unlock());
  EXPECT_THAT(player.TakePrompts(), Contains(player.services().i18n.Get("googleplay_achieve6")).Times(2));
}

TEST_F(Sdk, EventsReachTheirOneHandlerUntilTheNextInit) {
  rig::Player& player = world.AddPlayer();
  player.AwaitScene("login");
  PlatformManager& manager = player.services().platform_manager;
  std::vector<int> heard;
  manager.RegisterEvent([&](const device::SignoutResult&) { FAIL() << "replaced"; });
  manager.RegisterEvent([&](const device::SignoutResult& result) { heard.push_back(result.status); });
  for (int round = 0; round < 2; ++round) {
    player.services().platform_sdk.signOut();
    world.Settle();
    // Init drops the registered handler, so the sign-out of the second round is heard by nobody.
    // The single start report checked at the end shows that these calls do not start the SDK
    // again.
    manager.Init();
  }
  EXPECT_THAT(heard, ElementsAre(1));
  EXPECT_THAT(player.phone().side().reports(), Contains("startWithAppkey local stand_in").Times(1));
}

}  // namespace
}  // namespace game
