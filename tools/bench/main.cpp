#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "bench/bench.h"

// Runs every section in turn, or, given `--short`, every section in its short form; given the mode of a child, that
// child alone.
int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--short") {
    bench::ChooseShortForm();
  } else if (argc > 1) {
    return bench::RunChildMode(argv[1]) || bench::RunScreensChild(argv[1]) ? 0 : 2;
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  // The one list of sections, which both forms run.
  const std::vector<std::function<void()>> sections = {
      bench::SampleFrame,
      bench::ExploreFrame,
      bench::BattleFrame,
      bench::MineFrame,
      bench::RosterFrame,
      bench::Request,
      bench::Crowd,
      bench::Tables,
      [&] { bench::Screens(self); },
      [&] { bench::Start(self); },
  };
  for (const auto& section : sections) section();
}
