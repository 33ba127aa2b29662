#pragma once

#include <string>
#include <vector>

#include "rig/player.h"
#include "server/battle/battle.h"

namespace rig {

// Fills the player's current formation to `count`, the leader first, with new hires of the server's.
void FillFormation(Player& player, int count);

// A battle of the server's own arithmetic between two troops of these battle points, which use the
// given skills (every active skill when none are given).
server::Battle FightBetween(Player& player, uint64_t seed, int64_t left_bp, int64_t right_bp,
                            std::vector<int> skills = {});

// A friend duel that arrives as the server would send it, against a rival of `rival_size` figures.
void ReceiveFriendDuel(Player& player, int rival_size, const std::string& battle_property,
                       const std::vector<int>& battle_record, bool is_winner);
void ReceiveFriendDuel(Player& player, int rival_size, const server::Battle& battle);

}  // namespace rig
