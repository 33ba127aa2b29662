#include "bench/bench.h"

int main() {
  bench::SampleFrame();
  bench::BattleFrame();
  bench::Request();
  bench::Tables();
}
