#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "util/client_constants.h"

namespace game {

// What the command line puts in the place of the build's own files.
struct LaunchOptions {
  // Instead of src/channel.txt.
  std::optional<std::string> channel;
  // Instead of the build's development server. Ends in a slash.
  std::optional<std::string> server_url;
  // Where Windows and Linux builds keep their settings file.
  std::filesystem::path working_folder = ".";
  // Instead of the device's time.
  std::optional<uint64_t> random_seed;
};

// The little that outlives a client when a hot update restarts it.
struct ProcessState {
  // What a room above keeps here for the whole run; only that room knows what it is.
  struct Kept {
    Kept() = default;
    virtual ~Kept() = default;
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;
  };

  LaunchOptions launch;

  bool NEED_RELOAD = false;
  bool HAD_REPORT_OPEN = false;
  bool LOAD_CHANNEL_FILE = false;
  // The account SDK's channel, which is not the build channel.
  std::string CHANNEL;
  bool AUTH_MODE = false;
  bool isGoogle = false;

  // The orders that the mercenary grids keep for the whole run, whichever world scene shows them.
  client_constants::SORT_TYPE mercenary_list_sort = client_constants::SORT_TYPE::quality;
  client_constants::SORT_TYPE mercenary_choose_sort = client_constants::SORT_TYPE::quality;
  client_constants::SORT_TYPE mercenary_fire_sort = client_constants::SORT_TYPE::quality;
  // Whether a forge at a low chance asks first; once asked, not again in this run unless the player unticks.
  bool SHOW_FORGE_NOTIFY = true;
  // The lessons, read at the first world scene of the run in the language of the moment, with the leader of that
  // moment in the talkers' places; every later world scene plays the same records again.
  std::shared_ptr<Kept> novice_lessons;
  // The device clock, in whole seconds, when the app last went into the background from a world scene; whichever
  // world scene runs when it comes back counts the time away.
  std::optional<double> background_time;
  // Which content the wake-up box and the weapon box drew last, for the redraws that the troop asks for.
  bool IS_WAKEUP_SUB_PANEL_SHOW = true;
  bool IS_WEAPON_SUB_PANEL_SHOW = true;

  // Set to have the client destroyed and made anew once the frame is over.
  struct Restart {
    // The resource version that the new client records as installed.
    std::optional<std::string> version;
  };
  std::optional<Restart> restart;
};

}  // namespace game
