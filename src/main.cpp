#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "binding/client.h"
#include "device/stand_in/phone.h"
#include "device/stand_in/store_sheet.h"
#include "engine/files/key_value_store.h"
#include "server/core/game_server.h"
#include "server/core/http_server.h"
#include "util/network.h"

namespace {

// An empty lang leaves the saved choice alone, and a server_url without a value asks for a local
// server.
struct Options {
  std::filesystem::path home;
  std::string lang;
  device::PhoneOptions phone;
  game::LaunchOptions launch;
};

// An unset variable and an empty one look the same to callers. The null check is needed because a
// string can't be made from a null pointer.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// With XDG_DATA_HOME at /data this gives /data/cragwander; without it, .local/share/cragwander
// under HOME.
std::filesystem::path DefaultHome() {
  const std::filesystem::path data = Environment("XDG_DATA_HOME");
  return (data.empty() ? std::filesystem::path(Environment("HOME")) / ".local/share" : data) / "cragwander";
}

// "th_TH" of "th_TH.UTF-8".
std::string UserLocale() {
  // The first variable that isn't empty wins, in the POSIX order. With no "." or "@" in the value,
  // substr keeps all of it.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const std::string value = Environment(name); !value.empty())
      return value.substr(0, value.find_first_of(".@"));
  }
  return "en_US";
}

// The options are bound by reference and written during parsing, so they must outlive the parse.
void Describe(CLI::App& app, Options& options) {
  using enum device::TargetPlatform;
  const std::map<std::string, device::TargetPlatform> platforms = {{"windows", kWindows}, {"linux", kLinux},
                                                                   {"mac", kMac},         {"android", kAndroid},
                                                                   {"iphone", kIphone},   {"ipad", kIpad}};
  // Applies only to options added afterwards, so it stays first. An option given twice then takes
  // its last value and is no error.
  app.option_defaults()->take_last();
  app.add_option("--platform", options.phone.platform,
                 "The device to stand in for, by name or number; linux unless given")
      ->transform(CLI::CheckedTransformer(platforms, CLI::ignore_case)
                      .description("windows|linux|mac|android|iphone|ipad"));
  app.add_option(
         "--channel", options.launch.channel,
         "The build channel, which decides sign-in, shop and language: TEST_INNER unless given, GOOGLEPLAY, "
         "GOOGLEPLAY_TH, APP_STORE_TW, ...")
      ->check([](const std::string& id) { return game::FindChannelConfig(id) ? "" : "no such channel"; });
  app.add_option("--lang", options.lang, "Saves this choice of language")->check(CLI::IsMember({"tw", "en", "th"}));
  app.add_option("--home", options.home, "The writable folder, with the local server's data")
      ->capture_default_str();
  app.add_option("--server", options.launch.server_url, "Plays on the server at this URL, and starts no local one");
}

void Play(Options options) {
  // Declared first, so that the server is destroyed after the host, phone and engine that use it.
  // The HTTP server refers to the game server and goes before it.
  std::optional<server::GameServer> local_game;
  std::optional<server::HttpServer> local_http;
  // A reference into the launch options: filling it in below also gives the host its URL.
  std::optional<std::string>& url = options.launch.server_url;
  if (!url) {
    local_game.emplace(server::ServerOptions{.bundle = CRAGWANDER_BUNDLE, .data_folder = options.home / "server"});
    url = local_http.emplace(*local_game).url();
  }
  if (!url->ends_with('/')) *url += '/';
  options.phone.service_url = *url;

  engine::Engine engine({.resource_root = CRAGWANDER_BUNDLE, .writable_folder = options.home});
  // Saved before the host is made, so that the client can find the choice from its start.
  if (!options.lang.empty()) engine.key_values().SetString(game::kSavedLanguageKey, options.lang);
  device::StandInPhone phone(engine, options.phone, engine::OpenSystemCredentialStore("Cragwander"));
  // A purchase waits for the player on the store's own sheet.
  device::UseStoreSheet(engine, phone.store());
  game::ClientHost host(engine, phone, options.launch);
  // Asks the host for its client at each call, so the buyer matches the current session and not
  // the one at startup.
  phone.store().SetBuyer([&host] {
    const game::Network& network = *host.client().services().network;
    return device::StoreSdk::Buyer{network.user_id(), network.reconnect_token()};
  });
  while (!engine.quitting()) {
    engine.RunFrame();
    host.RestartIfAsked();
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    CLI::App app("Cragwander. The mouse is a finger, the wheel scrolls and zooms, and Escape is the back key.");
    Options options{.home = DefaultHome(), .phone = {.locale = UserLocale()}};
    Describe(app, options);
    // Returns from main on --help or a bad option, so nothing has been started by then.
    CLI11_PARSE(app, argc, argv);
    Play(std::move(options));
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "cragwander: {}\n", error.what());
    return 1;
  }
}
