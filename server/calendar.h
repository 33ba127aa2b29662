/*
 * Converts instants in seconds to game days and hours, and days back to instants.
 */
#pragma once

#include <cstdint>

namespace server {

// The game's days begin at midnight UTC+8.
inline constexpr int64_t kSecondsPerDay = 86400;
inline constexpr int64_t kZoneOffset = 28800;

// Instant 57600 gives 86400 / 86400, day 1, whose StartOfDay is 57600 again.
constexpr int64_t DayOf(int64_t instant) { return (instant + kZoneOffset) / kSecondsPerDay; }
constexpr int64_t StartOfDay(int64_t day) { return day * kSecondsPerDay - kZoneOffset; }
constexpr int HourOf(int64_t instant) { return static_cast<int>((instant - StartOfDay(DayOf(instant))) / 3600); }

}  // namespace server
