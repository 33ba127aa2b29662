#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "logic/mirrors.h"
#include "server/core/dice.h"

namespace game {

// One feature's share of the mirror test: what a player may do at random, and its state as text.
struct MirrorPage {
  std::vector<std::function<void(Mirrors&, server::Dice&)>> actions;
  std::function<void(Mirrors&, std::ostream&)> describe;
};

MirrorPage AccountPage();
MirrorPage TroopPage();
MirrorPage ShopsPage();

}  // namespace game
