/*
 * Draws its throws from one seeded Mersenne Twister, so results depend on the order of calls.
 */
#include "server/core/dice.h"

#include <random>

namespace server {

struct Dice::Generator : std::mt19937_64 {};

Dice::Dice(uint64_t seed) : generator_(new Generator{std::mt19937_64(seed)}) {}

Dice::~Dice() = default;

int64_t Dice::Between(int64_t low, int64_t high) {
  // A range of one value or none uses up no draw.
  return high <= low ? low : std::uniform_int_distribution<int64_t>(low, high)(*generator_);
}

bool Dice::Chance(double percent) { return std::uniform_real_distribution<double>(0, 100)(*generator_) < percent; }

}  // namespace server
