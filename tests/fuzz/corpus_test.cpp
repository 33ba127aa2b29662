#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/targets.h"
#include "support/folders.h"

namespace fuzz {
namespace {

// Every input kept for the fuzzers, through the same entry points, without the fuzzer: the named cases
// (hand-made seeds and what once broke) and the minimised corpus. Either folder empty or gone would
// quietly replay less, so each must hold something.
TEST(Fuzzed, KeptInputsStillPass) {
  for (const Target& target : kTargets) {
    for (const char* kept : {"tests/fuzz/cases", "tests/fuzz/corpus"}) {
      const auto folder = support::SourceFolder() / kept / target.name;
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
      EXPECT_GT(replayed, 0) << "nothing kept in " << folder;
    }
  }
}

}  // namespace
}  // namespace fuzz
