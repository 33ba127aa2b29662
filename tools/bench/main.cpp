#include <fmt/core.h>

#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench.h"

// Runs every section in turn; given `--short`, every section in its short form; given `--section NAME`, that
// section alone; given the mode of a child, that child alone.
int main(int argc, char** argv) {
  std::string_view only;
  if (argc > 1 && std::string_view(argv[1]) == "--short") {
    bench::ChooseShortForm();
  } else if (argc > 2 && std::string_view(argv[1]) == "--section") {
    only = argv[2];
  } else if (argc > 1) {
    return bench::RunChildMode(argv[1]) || bench::RunScreensChild(argv[1]) ? 0 : 2;
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  // The one list of sections, which every form runs from.
  const std::vector<std::pair<std::string_view, std::function<void()>>> sections = {
      {"sample", bench::SampleFrame},
      {"explore", bench::ExploreFrame},
      {"battle", bench::BattleFrame},
      {"mine", bench::MineFrame},
      {"roster", bench::RosterFrame},
      {"request", bench::Request},
      {"crowd", bench::Crowd},
      {"tables", bench::Tables},
      {"screens", [&] { bench::Screens(self); }},
      {"start", [&] { bench::Start(self); }},
  };
  bool ran = false;
  for (const auto& [name, section] : sections) {
    if (!only.empty() && name != only) continue;
    section();
    ran = true;
  }
  if (!ran) {
    fmt::print(stderr, "no section is named {}\n", only);
    return 2;
  }
}
