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

  // Throws when the file is missing or lacks a setting.
  static BuildSettings Read(device::Quelt& quelt);

  std::string SERVER_URL;
  bool SWITCH_ENC = true;
  uint64_t cipher_seed = 0;
  std::string CONVERSION_ID;
  // Under "android" or "other", with "_taiwan_new" appended for those channels.
  std::map<std::string, PartytrackIds> partytrack;
  std::array<std::string, 10> achievement_ids;
};

}  // namespace game
