/*
 * Starts whole players in the fixture's world and checks what a start has settled by the login
 * scene: language, login type, search path, logos and opening report. Each test passes its options
 * to world.AddPlayer, lets the world run where the result takes time, and reads the outcome from
 * the player's services, engine, phone or folder. The last two tests write into a home's updates
 * folder, which the search path puts ahead of the bundled files.
 */
#include "engine/files/key_value_store.h"
#include "engine/widget/image.h"
#include "fixture/game_test.h"

namespace game {
namespace {

using enum device::TargetPlatform;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Startup = fixture::GameTest;

// A saved language wins outright. Without one the channel narrows what the device's locale may
// choose: GOOGLEPLAY gives "tw" even for en_US, while GOOGLEPLAY_JP turns zh_CN into "cn". The
// name is matched exactly, so "GOOGLEPLAY\n" counts as no known channel, and the locale alone
// gives "th" with LoginType::kNone.
TEST_F(Startup, TheLanguageFollowsTheSavedChoiceThenTheChannelThenTheDevice) {
  const struct {
    device::TargetPlatform platform;
    const char* channel;
    const char* locale;
    const char* saved;
    const char* lang;
    LoginType login;
  } kCases[] = {
      {kAndroid, "GOOGLEPLAY", "en_US", "", "tw", LoginType::kDefault},
      {kAndroid, "GOOGLEPLAY_TW", "zh_TW", "en", "en", LoginType::kUniform},
      {kLinux, "TEST_INNER", "th_TH", "", "tw", LoginType::kDev},
      {kAndroid, "GOOGLEPLAY_TH", "ja_JP", "", "en", LoginType::kDefault},
      {kIphone, "APP_STORE_TH", "th_TH", "", "th", LoginType::kDefault},
      {kWindows, "TEST_OBT_TH", "th_TH", "", "en", LoginType::kDefault},
      {kAndroid, "GOOGLEPLAY_JP", "zh_CN", "", "cn", LoginType::kUniform},
      {kAndroid, "GOOGLEPLAY_KR", "it_IT", "", "tw", LoginType::kUniform},
      {kIpad, "APP_STORE_KR", "en_GB", "", "en", LoginType::kUniform},
      {kMac, "APP_STORE_KR", "zh-Hans-CN", "", "tw", LoginType::kUniform},
      {kIphone, "APP_STORE_JP", "ko-ja-JP", "", "ko", LoginType::kUniform},
      {kAndroid, "GOOGLEPLAY\n", "th_TH", "", "th", LoginType::kNone},
  };
  // Keyed by the expected language, so a later case overwrites an earlier one of the same
  // language. The texts are copied here because each player is gone by the time they are compared.
  std::map<std::string, std::string> confirm;
  for (const auto& [platform, channel, locale, saved, lang, login] : kCases) {
    rig::Player& player = world.AddPlayer({platform, channel, saved, locale});
    EXPECT_EQ(player.services().system.LANG(), lang) << channel << " " << locale;
    EXPECT_EQ(player.services().system.getLoginType(), login) << channel;
    confirm[lang] = player.services().i18n.Get("account_connect_failure");
    world.RemovePlayer(player);
  }
  EXPECT_EQ(confirm["en"], "Unable to connect to the server");
  EXPECT_EQ(confirm["ko"], confirm["tw"]);
  EXPECT_NE(confirm["th"], confirm["tw"]);
}

TEST_F(Startup, DownloadsAndTheLanguageComeFirstOnTheSearchPath) {
  rig::Player& player = world.AddPlayer({.lang = "th", .use_arm64 = true});
  const std::string updates = player.services().system.WRITABLE_PATH() + "updates/";
  // The order is what matters: the updates folder itself, six folders below it, then the same six
  // as bundled. Within each six the language's folders precede the common ones, and the 64-bit
  // folder precedes its plain one.
  EXPECT_THAT(player.engine().files().search_paths(),
              ElementsAre(updates, updates + "res_th64", updates + "res_th", updates + "res_th/ui",
                          updates + "src64", updates + "res", updates + "res/ui", "res_th64", "res_th", "res_th/ui",
                          "src64", "res/", "res/ui"));

  player.services().system.switchLanguage("th");
  EXPECT_FALSE(player.engine().quitting());
  // Only a real change is stored and quits the engine; choosing the current language again did
  // neither.
  player.services().system.switchLanguage("en");
  EXPECT_TRUE(player.engine().quitting());
  EXPECT_EQ(player.engine().key_values().GetString(kSavedLanguageKey), "en");
}

TEST_F(Startup, EachBuildShowsItsLogosForASecondEachAndReportsTheOpening) {
  const struct {
    device::TargetPlatform platform;
    const char* channel;
    std::vector<std::string> logos;
    const char* report;
  } kCases[] = {
      {kLinux, "TEST_INNER", {"ui/logo.png"}, nullptr},
      {kAndroid,
       "GOOGLEPLAY_TW",
       {"ui/logo.png", "ui/logo2.png"},
       R"(reportConversion {"action_type":"app_open2"} 100000001)"},
      {kAndroid, "GOOGLEPLAY_TH", {"ui/logo.png"}, "reportAppFlyer launch "},
      {kIphone, "APP_STORE_TW", {"ui/logo2.png"}, "startAdTracking local stand_in"},
      {kIphone, "APP_STORE_KR", {}, "reportConversion app_open"},
  };
  for (const auto& [platform, channel, logos, report] : kCases) {
    rig::Player& player = world.AddPlayer({platform, channel});
    std::vector<std::string> seen;
    // The first half second puts each look in the middle of a logo's second. GOOGLEPLAY_TW is seen
    // at 0.5 and 1.5 and has reached login by 2.5; APP_STORE_KR is there at 0.5, so nothing is
    // collected. The limit of three ends the loop if login never comes, already one more than any
    // case expects.
    for (world.Run(0.5); player.scene_manager().RunningSceneName() != "login" && seen.size() < 3; world.Run(1)) {
      seen.push_back(player.Find<engine::Image>("logo").picture());
    }
    EXPECT_EQ(seen, logos) << channel;
    EXPECT_EQ(player.services().platform_manager.GetChannelInfo().name, "appstore");
    if (report != nullptr) {
      EXPECT_THAT(player.phone().side().reports(), Contains(report)) << channel;
    } else {
      EXPECT_THAT(player.phone().side().reports(), IsEmpty());
    }
    world.RemovePlayer(player);
  }
}

TEST_F(Startup, ABrokenTableStopsTheStartOnTheLogo) {
  // Written before the player is added, because the start itself reads the tables.
  world.folder().Write("broken/updates/config/item.csv", "ID\nx\n");
  rig::Player& player = world.AddPlayer({.channel = "TEST_INNER", .home = "broken"});
  // Long enough for this channel's single one-second logo to have given way to login in a sound
  // start.
  world.Run(3);
  EXPECT_TRUE(player.FindShown("logo"));
  EXPECT_THAT(world.TakeErrors(), ElementsAre(HasSubstr("item.csv")));
  EXPECT_THAT(world.folder().Read("broken/quillmere_log/quillmere.txt"), HasSubstr("stack traceback"));
}

TEST_F(Startup, ARestartReadsTheFilesAnewWithoutLogoOrSecondReport) {
  rig::Player& player = world.AddPlayer({.home = "home"});
  player.AwaitScene("login");
  const size_t reports = player.phone().side().reports().size();
  std::string texts = player.engine().files().Require("util/i18n.json");
  // Six is the length of "Unable", so the text becomes "Failed to connect to the server". If the
  // sentence were not found, replace would throw instead of writing an unchanged file.
  world.folder().Write("home/updates/res_en/util/i18n.json",
                       texts.replace(texts.find("Unable to connect to the server"), 6, "Failed"));

  player.services().process.NEED_RELOAD = true;
  player.services().process.restart = {.version = "2.0"};
  world.Settle();
  EXPECT_EQ(player.scene_manager().RunningSceneName(), "login");
  EXPECT_FALSE(player.services().process.NEED_RELOAD);
  EXPECT_THAT(player.services().i18n.Get("account_connect_failure"), StartsWith("Failed"));
  EXPECT_THAT(world.folder().Read("home/info"), HasSubstr(R"("version":"2.0")"));
  EXPECT_EQ(player.phone().side().reports().size(), reports);
}

}  // namespace
}  // namespace game
