/*
 * Runs the client's resource update from end to end and checks the outcome on the screen, in the
 * console and on disk. NewVersion builds a version as a map from relative path to content; Publish
 * puts one on the test server, and Install lays 1.0.1 down as if already downloaded. The check
 * runs on the way to the login scene, so the files it should find are written before the player
 * starts. Tests of failing downloads take a Snapshot of the updates folder before the start and
 * expect the same one after it.
 */
#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <thread>
#include <utility>

#include "engine/http/asset_update.h"
#include "engine/widget/button.h"
#include "engine/widget/text.h"
#include "fixture/game_test.h"
#include "rules/config_manager.h"
#include "scene/scene_manager.h"
#include "support/folders.h"
#include "ui/login/download_panel.h"
#include "util/assets_mgr.h"

namespace game {
namespace {

using testing::HasSubstr;
using Files = std::map<std::string, std::string>;

// These paths serve twice: below the bundle folder to read the shipped file, and as the asset keys
// in the manifest.
constexpr const char* kText = "res_en/util/i18n.json";
constexpr const char* kTable = "res_en/config/item.csv";
// The same id stands at the start of the table row that NewVersion edits, so the two must change
// together.
constexpr int64_t kItem = 1000001;

// Judges the path by its parts alone, without looking at the disk. "res_en/config/item.csv" passes
// and "../../outside.txt" does not; "a/../b" is refused as well, although it would stay inside.
bool IsContainedPath(const std::string& name) {
  const std::filesystem::path path(name);
  return path.is_relative() && std::ranges::find(path, "..") == path.end();
}

// Binary mode keeps the bytes as they are, which the digests need. A file that cannot be opened
// reads as an empty string, not as an error.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Changes the first occurrence only. It throws when there is none, so that a reworded shipped file
// stops the test instead of going out unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) throw std::invalid_argument("no " + from);
  return text.replace(at, from.size(), to);
}

// All files live below the world's folder: "server/published" is what the server hands out,
// "<home>/updates" what a client has downloaded. A home outlives its player, so a second player
// with the same home stands for the next start of the app.
class HotUpdate : public fixture::GameTest {
 protected:
  static std::string Bundled(const std::string& path) { return ReadWhole(support::BundleFolder() / path); }

  // Version `version` of the shipped channel's resources: the guest button's text and an item's name
  // changed, and the manifest of `base` pointing at it.
  static Files NewVersion(const std::string& version, const std::string& package_url) {
    // The button carries the version, as in "Guest 1.0.2", but the item is "Miner's Feast" in each
    // new version. Only the button therefore tells 1.0.1 from 1.0.2.
    Files files{{kText, Replace(Bundled(kText), R"("loginbottombn3": "Guest")",
                                fmt::format(R"("loginbottombn3": "Guest {}")", version))},
                {kTable, Replace(Bundled(kTable), "1000001,Miner's Snack,", "1000001,Miner's Feast,")}};
    // Starting from the shipped manifest carries over its other fields and its entries for files
    // that did not change.
    nlohmann::json manifest = nlohmann::json::parse(Bundled("res/project.manifest"));
    manifest["version"] = version;
    manifest["packageUrl"] = package_url;
    // The addresses are joined as plain text, so package_url must end in a slash:
    // "files/channel_tw/1.0.1/" gives "files/channel_tw/1.0.1/project.manifest".
    manifest["remoteManifestUrl"] = package_url + "project.manifest";
    manifest["remoteVersionUrl"] = package_url + "version.manifest";
    // The manifests are not in the map yet, so they do not list themselves.
    for (const auto& [path, content] : files)
      manifest["assets"][path] = {{"sha256", engine::Sha256Hex(content)}, {"size", content.size()}};
    files["project.manifest"] = manifest.dump();
    // The version manifest is the same document without its assets. The full one must be dumped
    // before they are erased.
    manifest.erase("assets");
    files["version.manifest"] = manifest.dump();
    return files;
  }

  // Puts the version up on the real server, announced from the folder of the shipped version.
  Files Publish(const std::string& version, const std::function<void(Files&)>& spoil = {}) const {
    Files files = NewVersion(version, "files/channel_tw/" + version + "/");
    // The hashes are already in the manifest by now, so content changed here no longer matches
    // them.
    if (spoil) spoil(files);
    for (const auto& [path, content] : files)
      world.folder().Write(fmt::format("server/published/channel_tw/{}/{}", version, path), content);
    // Only the manifests are copied to the 1.0.0 folder, where a client of the shipped version
    // asks. Their packageUrl sends it on to the new version's folder for the files.
    for (const char* manifest : {"project.manifest", "version.manifest"})
      world.folder().Write("server/published/channel_tw/1.0.0/" + std::string(manifest), files.at(manifest));
    return files;
  }

  // As if version 1.0.1 had been downloaded already, asking `url` for the next.
  void Install(const std::string& home, const std::string& url) const {
    for (const auto& [path, content] : NewVersion("1.0.1", url))
      world.folder().Write(fmt::format("{}/updates/{}", home, path), content);
  }

  // Returns once the check on the way in has run its course. Tests that need another platform, or
  // the moment of the restart itself, add their player directly.
  rig::Player& Start(std::string home = "home") {
    rig::Player& player = world.AddPlayer({.home = std::move(home)});
    player.AwaitScene("login");
    world.Settle();
    return player;
  }

  // GuestTitle and ItemName read the two changed files back through the running client, one from a
  // widget and one from the loaded tables. They show what is in use, not merely what is on disk.
  static std::string GuestTitle(rig::Player& player) {
    return player.Find<engine::Button>("guest_btn").title().string();
  }
  static std::string ItemName(rig::Player& player) {
    return player.services().config_manager().item_config.At(kItem).name;
  }
  // Restarts and Printed compare whole console lines, so a longer line that contains the text does
  // not count.
  static long Restarts(rig::Player& player) { return std::ranges::count(player.console(), "NEED_RELOAD true"); }
  static bool Printed(rig::Player& player, const std::string& line) {
    return std::ranges::count(player.console(), line) > 0;
  }

  // The digest of each file below the folder.
  std::map<std::string, std::string> Snapshot(const std::string& folder) const {
    // Comparing two of these maps reveals added, removed and changed files alike. Directories are
    // left out, so an empty one goes unnoticed, and the folder itself must exist or the iterator
    // throws.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(world.folder().path() / folder)) {
      if (entry.is_regular_file())
        files[entry.path().lexically_relative(world.folder().path()).string()] =
            engine::Sha256Hex(ReadWhole(entry.path()));
    }
    return files;
  }
};

TEST_F(HotUpdate, AnOrdinaryStartFindsNothingNewAndRecordsTheShippedVersion) {
  rig::Player& player = Start();
  EXPECT_EQ(GuestTitle(player), "Guest");
  EXPECT_EQ(Restarts(player), 0);
  EXPECT_TRUE(Printed(player, "hotfix更新完毕"));
  EXPECT_FALSE(Printed(player, "hotfix有新版本"));
  EXPECT_EQ(player.services().configuration.GetVersion(), "1.0.0");
  EXPECT_FALSE(std::filesystem::exists(world.folder().path() / "home/updates/project.manifest"));
}

TEST_F(HotUpdate, ResettingWithoutANewDownloadRecordsTheVersionAndChecksAgainFromTheLogin) {
  rig::Player& player = Start();
  const auto checks = [&] { return std::ranges::count(player.console(), "hotfix更新完毕"); };
  ASSERT_EQ(checks(), 1);
  // The configuration must hold the version at once, before the world runs on; the saved file and
  // the second check are looked at after it has settled.
  player.services().assets_mgr->resetClient(engine::Manifest{.version = "1.0.7"});
  EXPECT_EQ(player.services().configuration.GetVersion(), "1.0.7");
  world.Settle();
  EXPECT_THAT(world.folder().Read("home/info"), HasSubstr(R"("version":"1.0.7")")) << "saved on the way in";
  EXPECT_EQ(checks(), 2);
  EXPECT_EQ(Restarts(player), 0);
}

TEST_F(HotUpdate, DesktopStoreBuildsNeverCheck) {
  // A newer version is on offer, so a check would have something to find.
  Publish("1.0.1");
  rig::Player& player = world.AddPlayer({.platform = device::TargetPlatform::kMac, .home = "home"});
  player.AwaitScene("login");
  world.Settle();
  EXPECT_TRUE(player.FindShown("login_btn"));
  EXPECT_TRUE(std::ranges::none_of(
      player.console(), [](const std::string& line) { return line.starts_with("AssetsMgr writable_path:"); }));
  EXPECT_EQ(Restarts(player), 0);
}

TEST_F(HotUpdate, AChangedTextAndTableArriveAndTheClientRestartsOnceWithoutALogo) {
  Publish("1.0.1");
  // A link in the update folder must not carry a file from elsewhere into the new version.
  world.folder().Write("elsewhere.txt", "not ours");
  // The link has to be in place before the player starts, and the new manifest does not list it.
  std::filesystem::create_directories(world.folder().path() / "home/updates/res");
  std::filesystem::create_symlink(world.folder().path() / "elsewhere.txt",
                                  world.folder().path() / "home/updates/res/linked.txt");
  rig::Player& player = world.AddPlayer({.home = "home"});
  // Start would run on past the restart. Stopping at the first one gives the time from which the
  // way back to the login is measured.
  world.RunUntil([&] { return Restarts(player) == 1; });
  const double restarted = world.now();
  player.AwaitScene("login");
  EXPECT_LT(world.now() - restarted, 0.5) << "no logo after the restart";
  world.Settle();

  EXPECT_EQ(GuestTitle(player), "Guest 1.0.1");
  EXPECT_EQ(ItemName(player), "Miner's Feast");
  EXPECT_EQ(player.services().configuration.GetVersion(), "1.0.1");
  EXPECT_FALSE(player.services().process.NEED_RELOAD);
  for (const char* line : {"hotfixVersion file: 100%", "hotfixManifest file: 100%", "hotfix100%", "hotfix有新版本",
                           "hotfix更新完毕"}) {
    EXPECT_TRUE(Printed(player, line)) << line;
  }
  EXPECT_THAT(world.folder().Read("home/updates/project.manifest"), HasSubstr("1.0.1"));
  EXPECT_FALSE(std::filesystem::exists(world.folder().path() / "home/updates/project.manifest.temp"));
  // symlink_status looks at the link itself, where a plain exists would follow it to
  // elsewhere.txt.
  EXPECT_FALSE(std::filesystem::exists(
      std::filesystem::symlink_status(world.folder().path() / "home/updates/res/linked.txt")));
  EXPECT_EQ(world.folder().Read("elsewhere.txt"), "not ours");
  // Two more seconds give a second restart the time to show itself.
  world.Run(2);
  EXPECT_EQ(Restarts(player), 1);

  // The next start and the next visit of the login scene find nothing new.
  world.RemovePlayer(player);
  // The same home makes this player begin with what the first one downloaded.
  rig::Player& again = Start("home");
  EXPECT_EQ(GuestTitle(again), "Guest 1.0.1");
  EXPECT_EQ(Restarts(again), 0);
}

TEST_F(HotUpdate, TheProgressShowsWholePercentsAndTheVersionWithoutABlank) {
  rig::Player& player = Start();
  player.services().configuration.SetVersion("1.0.3");
  game::DownloadPanel panel(player.scene_manager().context());
  panel.Init();
  // The panel is built by hand, since no download is running; it must hang in the running scene
  // for the player's Find to reach it.
  player.scene_manager().RunningScene()->AddChild(panel.GetRootNode(), 900);
  panel.Show();
  EXPECT_EQ(player.Find<engine::Text>("version").string(), "Version1.0.3");
  EXPECT_FALSE(player.FindShown("lbar"));
  panel.ShowDownload("1.0.3");
  // The fraction is cut off: 37.9 shows as "37%", where rounding would give "38%".
  panel.UpdateDownloadProgress(37.9);
  EXPECT_EQ(player.Find<engine::Text>("percent").string(), "37%");
  // Takes the nodes out of the scene while the panel that owns this root is still alive.
  panel.GetRootNode()->RemoveFromParent();
}

// Each fault leaves the installed 1.0.1 as it was, and the player signing in on it. A download error that comes
// while nothing is being downloaded ends the check in the same way.
TEST_F(HotUpdate, ABrokenDownloadLeavesTheInstalledVersionWhole) {
  struct Case {
    const char* name;
    std::function<void(Files&)> spoil;  // None: nothing new is published.
  };
  const Case cases[] = {
      {"an error with no download", nullptr},
      {"a wrong hash", [](Files& files) { files[kText] = Replace(files[kText], "Guest 1.0.2", "Guest 6.6.6"); }},
      {"an escaping path",
       [](Files& files) {
         nlohmann::json manifest = nlohmann::json::parse(files.at("project.manifest"));
         // Two steps up from "<home>/updates" is the world's folder, so the file would land as
         // "outside.txt", which is looked for after the start. The hash and size are those of the
         // content "x".
         manifest["assets"]["../../outside.txt"] = {{"sha256", engine::Sha256Hex("x")}, {"size", 1}};
         files["project.manifest"] = manifest.dump();
         files["../../outside.txt"] = "x";
       }},
      {"a file that is not there",
       [](Files& files) {
         nlohmann::json manifest = nlohmann::json::parse(files.at("project.manifest"));
         // The manifest promises three bytes, "ID\n", but no such file is added to the map, so the
         // server has nothing to hand out.
         manifest["assets"]["res_en/config/lost.csv"] = {{"sha256", engine::Sha256Hex("ID\n")}, {"size", 3}};
         files["project.manifest"] = manifest.dump();
       }},
  };
  for (const Case& fault : cases) {
    SCOPED_TRACE(fault.name);
    // A home for each case keeps one fault's leftovers from the next.
    const std::string home = std::string("home_") + fault.name;
    Install(home, "files/channel_tw/1.0.1/");
    // The installed 1.0.1 asks in its own folder. Reading 1.0.2 there leads it on to the download,
    // while reading 1.0.1 ends the check with nothing new.
    world.folder().Write("server/published/channel_tw/1.0.1/version.manifest",
                         fault.spoil ? R"({"version": "1.0.2"})" : R"({"version": "1.0.1"})");
    if (fault.spoil) {
      Files files = NewVersion("1.0.2", "files/channel_tw/1.0.2/");
      fault.spoil(files);
      for (const auto& [path, content] : files) {
        // Keeps the test itself from writing outside the folder of 1.0.2 when a case adds an
        // escaping path.
        if (IsContainedPath(path)) world.folder().Write("server/published/channel_tw/1.0.2/" + path, content);
      }
      world.folder().Write("server/published/channel_tw/1.0.1/project.manifest", files.at("project.manifest"));
    }
    const auto before = Snapshot(home + "/updates");

    rig::Player& player = Start(home);
    if (!fault.spoil) {
      // The check has ended with nothing new; the error then still does all that it does in a download.
      ASSERT_TRUE(Printed(player, "hotfix更新完毕"));
      // No download ran, so its traces are laid by hand: a temporary manifest, a hidden button and
      // another design size. The checks shared by all cases then expect each of them undone.
      world.folder().Write(home + "/updates/project.manifest.temp", "{}");
      player.Find("guest_btn").SetVisible(false);
      player.engine().view().SetDesignSize({320, 480});
      player.services().assets_mgr->OnEvent({.code = engine::UpdateEventCode::ERROR_UPDATING});
    }
    EXPECT_EQ(std::ranges::count(player.console(), "hotfix下载错误"), 1);
    EXPECT_TRUE(player.FindShown("guest_btn"));
    EXPECT_EQ(player.engine().view().design_size(), (engine::Size{640, 1136}));
    EXPECT_EQ(Snapshot(home + "/updates"), before) << "the temporary manifest is gone";
    // The staging folder lies beside the home, where the snapshot does not reach, and so needs a
    // check of its own.
    EXPECT_FALSE(std::filesystem::exists(world.folder().path() / (home + ".staging")));
    EXPECT_FALSE(std::filesystem::exists(world.folder().path() / "outside.txt"));
    EXPECT_FALSE(player.FindShown("lbar")) << "the progress is hidden";
    EXPECT_EQ(GuestTitle(player), "Guest 1.0.1");
    EXPECT_EQ(ItemName(player), "Miner's Feast");
    EXPECT_EQ(Restarts(player), 0);
    world.RemovePlayer(player);
  }
}

// A host that hands out the manifests of 1.0.2 and then cuts the connection in the middle of a file.
class CuttingHost {
 public:
  explicit CuttingHost(std::map<std::string, std::string> files) : files_(std::move(files)) {
    // One handler answers every path. Dropping the leading slash turns "/res_en/util/i18n.json"
    // into the key "res_en/util/i18n.json".
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      const std::string path = request.path.substr(1);
      if (!files_.contains(path)) return void(response.status = 404);
      const std::string& content = files_.at(path);
      if (path.ends_with(".manifest")) return response.set_content(content, "application/json");
      // The response announces the full size, but the provider gives half and then refuses. Of
      // 1000 bytes, 500 go out; the next call comes with offset 500, and its false ends the
      // connection. The content is held by reference, so the map must not change while a response
      // is under way.
      response.set_content_provider(content.size(), "application/octet-stream",
                                    [&content](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset > 0) return false;
                                      sink.write(content.data(), content.size() / 2);
                                      return true;
                                    });
    });
    // Binding before the thread starts means that the port, and with it url(), is known when the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~CuttingHost() {
    // The thread stays in listen_after_bind until the server is stopped, so joining first would
    // wait forever.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return fmt::format("http://127.0.0.1:{}/", port_); }
  // To be filled before a player starts, because the server's thread reads the same map.
  std::map<std::string, std::string>& files() { return files_; }

 private:
  std::map<std::string, std::string> files_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HotUpdate, ACutConnectionLeavesTheInstalledVersionWhole) {
  // The host starts empty because the manifests contain its address, which is known only once it
  // has a port.
  CuttingHost host({});
  host.files() = NewVersion("1.0.2", host.url());
  Install("home", host.url());
  const auto before = Snapshot("home/updates");

  rig::Player& player = Start();
  EXPECT_EQ(Snapshot("home/updates"), before);
  EXPECT_EQ(GuestTitle(player), "Guest 1.0.1");
  EXPECT_TRUE(player.FindShown("guest_btn"));
  // The flag outlasts the failed download. The next test raises it by hand to show that a retry
  // does not act on it.
  EXPECT_TRUE(player.services().process.NEED_RELOAD) << "the next check that ends well restarts";
  EXPECT_EQ(std::ranges::count(player.console(), "hotfix下载错误"), 1);
  EXPECT_FALSE(Printed(player, "hotfix更新完毕"));
}

TEST_F(HotUpdate, AnUnreachableHostOffersARetryAndLeavesTheInstalledVersionWhole) {
  // Nothing is expected to listen on port 1, so already the request for the manifest fails.
  Install("home", "http://127.0.0.1:1/");
  const auto before = Snapshot("home/updates");
  rig::Player& player = Start();
  EXPECT_EQ(Snapshot("home/updates"), before);
  // Unlike after a cut download, the player is not let through to the sign-in: a box waits for an
  // answer first.
  EXPECT_FALSE(player.FindShown("guest_btn"));
  EXPECT_EQ(player.Find<engine::Text>("title/name").string(),
            player.services().i18n.Get("network_unable_connect_title"));
  EXPECT_TRUE(Printed(player, "Fail to download manifest file, update skipped."));
  EXPECT_TRUE(Printed(player, "hotfix下载manifest不成功"));

  // The host is back: the retry finds 1.0.1 on the real server current, and the player goes on. The
  // retry forgets a new version that an earlier check had found, so nothing restarts.
  Install("home", "files/channel_tw/1.0.1/");
  // The manifest was replaced on disk under a running client; an emptied cache lets the retry read
  // the new address.
  player.engine().files().PurgeCache();
  player.services().process.NEED_RELOAD = true;
  player.Tap("confirm_btn");
  world.Settle();
  EXPECT_TRUE(player.FindShown("guest_btn"));
  EXPECT_EQ(GuestTitle(player), "Guest 1.0.1");
  EXPECT_EQ(Restarts(player), 0);
}

// Closing the box leaves the app, but for older iPhone bridges, which cannot, and go on with what is installed.
TEST_F(HotUpdate, ClosingTheErrorBoxLeavesTheAppOrGoesOnWhereItCannot) {
  const struct {
    device::TargetPlatform platform;
    int api_level;
    bool leaves;
  } cases[] = {{device::TargetPlatform::kIphone, 1, false},
               {device::TargetPlatform::kIphone, 2, true},
               {device::TargetPlatform::kAndroid, 2, true}};
  for (const auto& [platform, api_level, leaves] : cases) {
    SCOPED_TRACE(api_level);
    // Two cases share the platform and two the bridge level, so the home's name needs both numbers
    // to be different each time.
    const std::string home = "home" + std::to_string(static_cast<int>(platform)) + std::to_string(api_level);
    Install(home, "http://127.0.0.1:1/");
    rig::Player& player =
        world.AddPlayer({.platform = platform, .channel = "GOOGLEPLAY_TH", .api_level = api_level, .home = home});
    player.AwaitScene("login");
    world.Settle();
    player.Tap("close2_btn");
    EXPECT_EQ(player.engine().quitting(), leaves);
    // Where the app cannot quit, closing the box must bring the player to the login instead.
    if (!leaves) {
      EXPECT_TRUE(player.FindShown("login_btn"));
    }
    world.RemovePlayer(player);
  }
}

}  // namespace
}  // namespace game
