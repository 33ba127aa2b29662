#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/targets.h"
#include "support/folders.h"

namespace fuzz {
namespace {

// Every input that the fuzzers kept, through the same entry points, without the fuzzer.
TEST(Fuzzed, KeptInputsStillPass) {
  for (const Target& target : kTargets) {
    const auto folder = support::SourceFolder() / "tests/fuzz/corpus" / target.name;
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::ifstream file(entry.path(), std::ios::binary);
      std::stringstream bytes;
      bytes << file.rdbuf();
      try {
        target.run(bytes.str());
      } catch (const std::exception& error) {
        ADD_FAILURE() << entry.path() << ": " << error.what();
      }
      ++replayed;
    }
    EXPECT_GT(replayed, 0) << "nothing kept for " << target.name;
  }
}

}  // namespace
}  // namespace fuzz
