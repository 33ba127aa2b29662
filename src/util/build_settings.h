#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "device/natives.h"

namespace game {

// The values that differ from build to build, from src/build_settings.json. The server reads the
// cipher's two from the same file.
struct BuildSettings {
  struct PartytrackIds {
    int registration = 0;
    int level14 = 0;
  };

  struct Server {
    int id = 0;
    std::string regionId;
    std::string serverName;
    std::string serverUrl;
  };

  // Throws when the file is missing or lacks a setting.
  static BuildSettings Read(device::Quelt& quelt);

  std::string SERVER_URL;
  bool SWITCH_ENC = true;
  uint64_t cipher_seed = 0;
  std::string CONVERSION_ID;
  // Under "android" or "other", with "_taiwan_new" appended for those channels.
  std::map<std::string, PartytrackIds> partytrack;
  std::array<std::string, 10> achievement_ids;

  // The guest of the inner net.
  std::string dev_guest_account;
  std::string dev_guest_password;
  // For the direct sign-in. An address without a scheme lies below SERVER_URL.
  std::string account_server;
  std::string common_salt;
  // The only server that Thai builds for iPhone and iPad offer.
  Server thai_ios_server;
};

}  // namespace game
