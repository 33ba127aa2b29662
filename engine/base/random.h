#pragma once

#include <cstdint>

namespace engine {

// Chance for looks and small talk: quick, and the same for the same seed on every machine.
class Random {
 public:
  void Seed(uint64_t seed) { state_ = seed; }

  // Both ends included.
  int Int(int low, int high) {
    const auto span = static_cast<uint64_t>(int64_t{high} - low + 1);
    return high <= low ? low : static_cast<int>(low + static_cast<int64_t>(Next() * span >> 32));
  }
  float Real(float low, float high) { return low + (high - low) * static_cast<float>(Next() >> 8) / (1 << 24); }

 private:
  // The high half of a 64-bit linear congruential generator.
  uint64_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return state_ >> 32;
  }

  uint64_t state_ = 1;
};

}  // namespace engine
