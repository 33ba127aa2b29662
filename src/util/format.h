#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// A value for a placeholder.
struct FormatArg {
  // NOLINTBEGIN(google-explicit-constructor)
  FormatArg(std::integral auto number) : value(static_cast<int64_t>(number)) {}
  FormatArg(double number) : value(number) {}
  FormatArg(std::string text) : value(std::move(text)) {}
  FormatArg(const char* text) : value(std::string(text)) {}
  // NOLINTEND(google-explicit-constructor)

  bool operator==(const FormatArg&) const = default;

  std::variant<int64_t, double, std::string> value;
};

// The one formatter for the game's own texts: each %s and %d takes the next argument, and %% is a
// percent sign. %d drops a fraction. A placeholder without an argument becomes nothing, spare
// arguments are ignored, and any other % stays as it is.
std::string Format(std::string_view text, const std::vector<FormatArg>& arguments = {});

}  // namespace game
