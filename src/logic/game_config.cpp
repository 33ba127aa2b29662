/*
 * Stores the server's settings as text by name, and reads the transmigration event out of one of
 * them.
 */
#include "logic/game_config.h"

#include "protocol/game_config.pb.h"
#include "rules/list_text.h"
#include "util/common.h"
#include "util/network.h"

namespace game {

void GameConfig::Init() {
  configs_.clear();
  network_.RegisterEvent([this](const pb::GameConfigRet& reply) { OnConfigs(reply); });
}

// A later reply overwrites the names it repeats and leaves the others in place.
void GameConfig::OnConfigs(const pb::GameConfigRet& reply) {
  for (const auto& entry : reply.configs()) configs_[entry.name()] = entry.value();
}

std::optional<std::string> GameConfig::GetConf(const std::string& name) const {
  const auto entry = configs_.find(name);
  return entry == configs_.end() ? std::nullopt : std::optional(entry->second);
}

std::vector<std::string> GameConfig::GetSubStr(std::string_view text, char sign) {
  std::vector<std::string> pieces = Util::split(text, {&sign, 1});
  std::erase(pieces, "");
  return pieces;
}

// The setting holds ids, start and end, as in "12,15|start|end". Resizing to three pieces keeps
// the indexing below valid when some are missing, and a time that cannot be read becomes 0. Ids
// that are not numbers are skipped.
TransmigrationConf GameConfig::getTransmigrationConf() const {
  std::vector<std::string> pieces = GetSubStr(GetConf("ACTIVITY_TRANSMIGRATE").value_or(""), '|');
  pieces.resize(3);
  TransmigrationConf conf{Time::ParseDTime(pieces[1]).value_or(0), Time::ParseDTime(pieces[2]).value_or(0)};
  if (time_.Now() < static_cast<double>(conf.stime) || time_.Now() > static_cast<double>(conf.etime)) return conf;
  for (const std::string& id : GetSubStr(pieces[0], ',')) {
    if (const auto number = rules::ParseNumber<int>(id)) conf.tplIds.push_back(*number);
  }
  return conf;
}

}  // namespace game
