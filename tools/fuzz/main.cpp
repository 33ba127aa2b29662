// The driver of one fuzzer, which CRAGWANDER_FUZZ_TARGET names; libFuzzer supplies main().
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto run = [] {
    for (const fuzz::Target& target : fuzz::kTargets) {
      if (target.name == CRAGWANDER_FUZZ_TARGET) return target.run;
    }
    __builtin_trap();
  }();
  run({reinterpret_cast<const char*>(data), size});
  return 0;
}
