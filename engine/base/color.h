#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Eight bits a channel; alpha is not multiplied in.
struct Color {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  static constexpr Color Rgb(uint32_t rgb, uint8_t alpha = 255) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), alpha};
  }
  // "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> Parse(std::string_view text);
  // The nearest channel value to any number.
  static uint8_t Channel(float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0F, 255.0F))); }
  static Color Mix(Color from, Color to, float part);
  // The one colour that, blended once, leaves what `top` blended over `below` leaves.
  static Color Over(Color top, Color below);
  // `top` blended by its alpha over an opaque `below`, to the bit as the software driver blends eight bits a
  // channel: each of the two products rounded its way, then summed.
  static Color BlendedOver(Color top, Color below);

  Color WithAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
  Color operator*(Color other) const {
    const auto times = [](int x, int y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    return {times(r, other.r), times(g, other.g), times(b, other.b), times(a, other.a)};
  }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite = Color::Rgb(0xFFFFFF);
inline constexpr Color kBlack = Color::Rgb(0x000000);
inline constexpr Color kClear = Color::Rgb(0x000000, 0);

}  // namespace engine
