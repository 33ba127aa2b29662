/*
 * Times building the bundle's game data with its "th" tables, in milliseconds.
 */
#include "bench/bench.h"
#include "server/core/game_data.h"
#include "support/folders.h"

namespace bench {

void Tables() {
  Report("tables_ms", 1000 * MedianSeconds(10, [] { server::GameData(support::BundleFolder()).tables("th"); }));
}

}  // namespace bench
