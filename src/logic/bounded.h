#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

// A number that a reply carries is held to the range that the game's tables and rules allow before a mirror
// keeps it: a level within the table, a slot within the formation, a count not below none. The server never
// sends one outside; a spoiled or hostile reply must still not overflow a sum, index past a table, size an
// allocation or run a loop that long. A number outside is taken at the nearer end, and one that is no finite
// number at all as the least.
namespace game {

template <class Number>
requires std::is_arithmetic_v<Number>
constexpr Number Bounded(Number value, std::type_identity_t<Number> least, std::type_identity_t<Number> most) {
  if constexpr (std::is_floating_point_v<Number>) {
    if (!std::isfinite(value)) return least;
  }
  if (value < least) return least;
  return value > most ? most : value;
}

// Counts, amounts, capacities, properties and spans of seconds have no end in the tables. They stop at 2^24 in
// 32-bit integers and at 2^50 otherwise, far beyond any player's, and far enough below the type's end that a sum
// of a hundred of them, or one times a hundred, stays sound.
template <class Number>
requires std::is_arithmetic_v<Number>
inline constexpr Number kMostCounted =
    static_cast<Number>(int64_t{1} << (std::is_integral_v<Number> && sizeof(Number) <= 4 ? 24 : 50));

template <class Number>
requires std::is_arithmetic_v<Number>
constexpr Number Counted(Number value) { return Bounded(value, 0, kMostCounted<Number>); }

}  // namespace game
