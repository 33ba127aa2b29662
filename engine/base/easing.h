#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Easing {
  kLinear,
  kStep,
  kIn,
  kOut,
  kInOut,
  kSineIn,
  kSineOut,
  kSineInOut,
  kBackIn,
  kBackOut,
  kBounceOut,
  kElasticOut,
};

// Maps 0 to 0 and 1 to 1; in between, some curves swing past either end.
float Ease(Easing easing, float part);

// The names in data files: "linear", "step", "in_out", "sine_out", ...
std::optional<Easing> ParseEasing(std::string_view name);

}  // namespace engine
