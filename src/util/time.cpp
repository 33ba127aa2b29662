#include "util/time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/engine.h"

namespace game {
namespace {

// Reads six runs of digits with the date's separators between them, from the text's very start.
std::optional<std::tm> ReadDate(std::string_view text) {
  std::tm date{.tm_isdst = -1};
  std::string_view separators = "-- ::";
  const char* at = text.data();
  const char* end = at + text.size();
  for (int* field : {&date.tm_year, &date.tm_mon, &date.tm_mday, &date.tm_hour, &date.tm_min, &date.tm_sec}) {
    const auto [stop, error] = std::from_chars(at, end, *field);
    if (error != std::errc() || *at == '-') return std::nullopt;
    if (separators.empty()) break;
    if (stop == end || *stop != separators.front()) return std::nullopt;
    separators.remove_prefix(1);
    at = stop + 1;
  }
  date.tm_year -= 1900;
  date.tm_mon -= 1;
  return date;
}

}  // namespace

void Time::Init() { current_time_ = std::floor(engine_.DeviceTime()); }

int64_t Time::GetDurationToNextDay() const {
  const TimeInfo now = GetServerTimeInfo(current_time_);
  return kSecondsPerDay - (now.hour * 3600 + now.min * 60 + now.sec);
}

TimeInfo Time::GetServerTimeInfo(double instant) {
  // An instant comes from the server, and need not be one that a calendar can hold.
  constexpr double kFarthest = 1e15;
  const std::time_t shifted =
      static_cast<std::time_t>(std::floor(std::clamp(instant, -kFarthest, kFarthest))) + kZoneOffset;
  std::tm fields{};
  gmtime_r(&shifted, &fields);
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec};
}

std::optional<int64_t> Time::ParseDTime(std::string_view text) {
  for (; !text.empty(); text.remove_prefix(1)) {
    if (std::optional<std::tm> date = ReadDate(text)) return std::mktime(&*date);
  }
  return std::nullopt;
}

}  // namespace game
