#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>

namespace server {

// The game's chance. The same seed gives the same throws.
class Dice {
 public:
  explicit Dice(uint64_t seed);
  ~Dice();

  // Both ends included.
  int64_t Between(int64_t low, int64_t high);
  // True so many times in a hundred.
  bool Chance(double percent);

  // These throw when there is nothing to pick.
  template <class List>
  const auto& Pick(const List& list) {
    if (std::empty(list)) throw std::logic_error("nothing to pick from");
    return *std::next(std::begin(list), Between(0, std::ssize(list) - 1));
  }
  template <class List, class Weight>
  const auto& PickWeighted(const List& list, Weight weight) {
    int64_t total = 0;
    for (const auto& entry : list) total += weight(entry);
    int64_t left = Between(1, total);
    for (const auto& entry : list) {
      if ((left -= weight(entry)) <= 0) return entry;
    }
    throw std::logic_error("nothing to pick from");
  }

  template <class List>
  void Shuffle(List& list) {
    for (auto last = std::ssize(list) - 1; last > 0; --last) std::swap(list[last], list[Between(0, last)]);
  }

 private:
  struct Generator;
  std::unique_ptr<Generator> generator_;
};

}  // namespace server
