#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logic/mirror.h"

namespace pb {
class GameConfigRet;
}

namespace game {

// The event in which some templates transmigrate for nothing.
struct TransmigrationConf {
  // Seconds since the epoch; 0 when unset.
  int64_t stime = 0;
  int64_t etime = 0;
  // Empty outside the window.
  std::vector<int> tplIds;
};

// The named settings that the server sends after login.
class GameConfig final : public Mirror {
 public:
  using Mirror::Mirror;

  void Init();

  std::optional<std::string> GetConf(const std::string& name) const;
  TransmigrationConf getTransmigrationConf() const;

  // The pieces between the separators, without the empty ones.
  static std::vector<std::string> GetSubStr(std::string_view text, char sign);

 private:
  void OnConfigs(const pb::GameConfigRet& reply);

  std::map<std::string, std::string> configs_;
};

}  // namespace game
