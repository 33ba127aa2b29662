#include <filesystem>

#include "bench/bench.h"

int main(int argc, char** argv) {
  if (argc > 1) return bench::RunChildMode(argv[1]) || bench::RunScreensChild(argv[1]) ? 0 : 2;
  bench::SampleFrame();
  bench::ExploreFrame();
  bench::BattleFrame();
  bench::MineFrame();
  bench::RosterFrame();
  bench::Request();
  bench::Crowd();
  bench::Tables();
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  bench::Screens(self);
  bench::Start(self);
}
