/*
 * Sets up a game server, its HTTP front and a matching codec from the bundle's build settings.
 */
#include "rig/standalone.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

namespace rig {
namespace {

// The cipher that the bundle's build settings name.
protocol::Codec ShippedCodec() {
  std::ifstream file(support::BundleFolder() / "src/build_settings.json");
  const nlohmann::json settings = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(file), {}));
  return {settings.at("cipher_seed"), settings.at("SWITCH_ENC")};
}

}  // namespace

// The members are built in declaration order: the game needs the folder's path and HTTP needs the
// game, so that order must stay.
StandaloneServer::StandaloneServer(int password_rounds)
    : game({.bundle = support::BundleFolder(), .data_folder = folder.path(), .password_rounds = password_rounds}),
      http(game),
      codec(ShippedCodec()) {}

}  // namespace rig
