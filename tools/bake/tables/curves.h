#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

// The pace of the game. Everything in a maze follows from its progress: 1 to 250 along the easy mazes, with the
// normal and hard ones laid over the later part and running on beyond it.
namespace bake::curves {

struct Point {
  double x;
  double y;
};

// A curve passes through its points and is a power law between two neighbours, so it has no steps.
inline int64_t At(std::span<const Point> curve, double x) {
  size_t next = 1;
  while (next + 1 < curve.size() && curve[next].x < x) ++next;
  const Point from = curve[next - 1];
  const Point to = curve[next];
  return std::llround(from.y * std::pow(to.y / from.y, std::log(x / from.x) / std::log(to.x / from.x)));
}

// Keeps three digits, for numbers that the player reads as a goal.
inline int64_t Rounded(int64_t value) {
  int64_t unit = 1;
  while (value / unit >= 1000) unit *= 10;
  return value / unit * unit;
}

// The progress of a difficulty's first maze, and how much each further maze adds. Normal opens in the seventh area
// as well as the first, so that its seventh area matches the easy mazes after the gate (progress 40), and it
// climbs more steeply from there.
struct Difficulty {
  double start;
  double stride;
};
inline constexpr Difficulty kDifficulties[] = {{1, 1}, {1, 1.3}, {215, 0.6}};

// By progress.
inline constexpr Point kMonsterBp[] = {{1, 25},          {11, 1200},       {16, 2700},       {21, 6200},
                                       {26, 11500},      {45, 28'000},     {60, 50'000},     {100, 170'000},
                                       {150, 480'000},   {200, 1'050'000}, {250, 2'000'000}, {300, 4'500'000},
                                       {365, 12'000'000}};
inline constexpr Point kEventSeconds[] = {{5, 10}, {20, 45}, {45, 600}, {100, 3600}, {365, 14'400}};
inline constexpr Point kFirstBoxSeconds[] = {{5, 5}, {10, 10}, {45, 300}, {365, 1800}};

// By the progress of an area's first maze; each second, and the most that a bonus may add.
inline constexpr Point kGoldIncome[] = {{1, 1}, {6, 4}, {46, 64}, {91, 236}, {246, 1300}, {365, 2900}};
inline constexpr Point kExpIncome[] = {{1, 2}, {6, 7}, {46, 99}, {91, 403}, {246, 2400}, {365, 5600}};
inline constexpr Point kExtraGold[] = {{1, 2592}, {6, 11'000}, {91, 729'000}, {365, 9'000'000}};
inline constexpr Point kExtraExp[] = {{1, 6480}, {6, 22'000}, {91, 1'244'160}, {365, 17'000'000}};

// By golem level.
inline constexpr int kGolemLevels = 50;
inline constexpr Point kGolemBp[] = {{1, 2500}, {5, 9000}, {10, 30'000}, {25, 300'000}, {kGolemLevels, 3'000'000}};

// By an opponent's battle points.
inline constexpr Point kMonsterProperty[] = {{2000, 1}, {30'000, 12}, {2'000'000, 60}, {12'000'000, 110}};
inline constexpr Point kFigures[] = {{1200, 1}, {30'000, 5}, {2'000'000, 12}, {12'000'000, 18}};

}  // namespace bake::curves
