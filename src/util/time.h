#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

// A moment on the game's calendar, which is that of UTC+8.
struct TimeInfo {
  int year, month, day;
  int hour, min, sec;

  bool operator==(const TimeInfo&) const = default;
};

// The client's estimate of the server's clock, in seconds since the epoch: set by every reply, and
// advanced by frame time in between.
class Time {
 public:
  static constexpr int64_t kSecondsPerDay = 86400;
  static constexpr int64_t kZoneOffset = 28800;

  explicit Time(engine::Engine& engine) : engine_(engine) {}

  // Starts from the device's clock.
  void Init();
  void Update(double elapsed) { current_time_ += elapsed; }

  double Now() const { return current_time_; }
  double GetServerTime() const { return Now(); }
  void SetNow(int64_t server_time) { current_time_ = static_cast<double>(server_time); }
  void SetServerTime(int64_t server_time) { SetNow(server_time); }

  // 1 to 86400.
  int64_t GetDurationToNextDay() const;
  double GetDurationToFixedTime(double instant) const { return instant - current_time_; }

  static TimeInfo GetServerTimeInfo(double instant);
  // The first "year-month-day hour:minute:second" in the text, read as the device's local time.
  static std::optional<int64_t> ParseDTime(std::string_view text);

 private:
  engine::Engine& engine_;
  double current_time_ = 0;
};

}  // namespace game
