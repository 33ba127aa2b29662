#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "logic/mirrors.h"
#include "server/core/context.h"
#include "server/core/dice.h"

namespace game {

// One feature's share of the mirror test: what a player may do at random, and its state as text.
struct MirrorPage {
  // What the server grants before play begins, so that the page's features are open.
  std::function<void(server::Context&)> setup;
  std::vector<std::function<void(Mirrors&, server::Dice&)>> actions;
  std::function<void(Mirrors&, std::ostream&)> describe;
};

MirrorPage AccountPage();
MirrorPage AdventurePage();
MirrorPage TroopPage();
MirrorPage ShopsPage();

}  // namespace game
