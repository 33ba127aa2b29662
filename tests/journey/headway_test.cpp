#include <gtest/gtest.h>

#include <vector>

#include "rig/journey.h"

namespace rig {
namespace {

struct Course {
  const char* what;
  // Day, mazes cleared and battle points of each point after the start, which is day 0, no maze, 1000 points.
  std::vector<Milestone> points;
  // The day of the first point at which the headway is lost; none when it holds throughout.
  double lost = -1;
  // Since when it had not moved, then.
  double since = -1;
};

Milestone At(double day, int cleared, int64_t battle_point) {
  return {.day = day, .cleared = cleared, .battle_point = battle_point};
}

TEST(Headway, IsLostOnlyAfterTenDaysWithoutAMazeOrNewStrength) {
  const std::vector<Course> runs = {
      {"a maze every nine days", {At(9, 1, 1000), At(18, 2, 1000), At(27, 3, 900), At(36, 4, 900)}},
      {"strength only", {At(9, 0, 1010), At(18, 0, 1021), At(27, 0, 1032)}},
      {"stalled", {At(5, 0, 1005), At(10, 0, 1009), At(10.5, 0, 1009)}, 10.5, 0},
      {"stalled after a maze", {At(3, 1, 1000), At(13, 1, 1000), At(13.1, 1, 1000)}, 13.1, 3},
      {"falling", {At(4, 0, 950), At(8, 0, 900), At(11, 0, 800)}, 11, 0},
      // A rise back to the best yet is no gain, nor one that comes short of a hundredth above it.
      {"falling and rising again", {At(2, 0, 800), At(6, 0, 1000), At(9, 0, 1009), At(11, 0, 1000)}, 11, 0},
      // A maze cleared while weaker than the best keeps the best as the bar.
      {"a maze while weaker", {At(2, 0, 2000), At(3, 1, 1500), At(12, 1, 2010), At(13.5, 1, 2010)}, 13.5, 3},
  };
  for (const Course& run : runs) {
    Headway headway(At(0, 0, 1000));
    double lost = -1;
    for (const Milestone& point : run.points) {
      if (!headway.Note(point)) {
        lost = point.day;
        break;
      }
    }
    EXPECT_EQ(lost, run.lost) << run.what;
    if (run.lost >= 0) {
      EXPECT_EQ(headway.moved().day, run.since) << run.what;
    }
  }
}

}  // namespace
}  // namespace rig
