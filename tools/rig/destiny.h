#pragma once

#include <vector>

#include "rig/player.h"

// The leader's destiny weapons and the temple, set up on the server as play would leave them.
namespace rig {

struct DestinyWeapons {
  // In the order in which they were earned.
  std::vector<int> owned;
  int level = 0;
  // 0 for none.
  int worn = 0;
};

// Opens the mercenaries, the forge, the destiny weapons, recruiting and the temple, gives the weapons, and lets the
// client hear of them.
void SetDestinyWeapons(Player& player, const DestinyWeapons& weapons);

// Opens the temple and makes these today's offers, each at its template's price and quality.
void SetTempleOffers(Player& player, const std::vector<int>& template_ids);

}  // namespace rig
