#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/battle/battle.h"

namespace server {

// One of the made-up people who fill the arena, the ladder, the friend search and the board. Each follows
// from their number alone, so they are the same in every world and nothing about them is stored.
struct ComputerPlayer {
  // From 1, the strongest, to kComputerPlayerCount.
  int number = 0;
  std::string user_id;
  // Rows of the name table.
  int surname_id = 0;
  int name_id = 0;
  // The leader first.
  std::vector<int> template_id_list;
  Fighter fighter;

  // In the language of the tables.
  std::string Name(const rules::ConfigManager& tables) const;
  // For a client to put into its own language.
  std::string DotName() const;
};

inline constexpr int kComputerPlayerCount = 600;

ComputerPlayer MakeComputerPlayer(const rules::ConfigManager& tables, int number);
std::string ComputerPlayerId(int number);
// Nothing for any id that is not a computer player's.
std::optional<int> ComputerPlayerNumber(const std::string& user_id);
// The number of the one whose battle points come nearest.
int ComputerPlayerNear(double battle_point);

}  // namespace server
