#include <filesystem>

#include "bench/bench.h"

int main(int argc, char** argv) {
  if (argc > 1) return bench::RunChildMode(argv[1]) ? 0 : 2;
  bench::SampleFrame();
  bench::ExploreFrame();
  bench::BattleFrame();
  bench::MineFrame();
  bench::Request();
  bench::Tables();
  bench::Screens();
  bench::Soak();
  bench::Start(std::filesystem::read_symlink("/proc/self/exe"));
}
