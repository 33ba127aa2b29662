#include "bench/bench.h"

int main() {
  bench::SampleFrame();
  bench::Request();
  bench::Tables();
}
