/*
 * Reads the build's settings from JSON into the struct and turns the library's exceptions into an
 * engine error that names the file.
 */
#include "util/build_settings.h"

#include <nlohmann/json.hpp>

#include "engine/base/error.h"

namespace game {

// The JSON keys are the member names themselves, so renaming a member changes the file's format; a
// missing key throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BuildSettings::PartytrackIds, registration, level14)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BuildSettings::Server, id, regionId, serverName, serverUrl)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BuildSettings, SERVER_URL, SWITCH_ENC, cipher_seed, CONVERSION_ID, partytrack,
                                   achievement_ids, dev_guest_account, dev_guest_password, account_server,
                                   common_salt, thai_ios_server)

BuildSettings BuildSettings::Read(device::Quelt& quelt) {
  const std::string file = "src/build_settings.json";
  try {
    return nlohmann::json::parse(quelt.getDataFromFile(file).value_or(""));
  } catch (const nlohmann::json::exception& error) {
    throw engine::Error(file + ": " + error.what());
  }
}

}  // namespace game
