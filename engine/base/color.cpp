/*
 * Parses colours and mixes or layers them, channel by channel. Mix and Over work in floats and
 * round once at the end through Channel, while BlendedOver stays in integers because its exact
 * rounding matters.
 */
#include "engine/base/color.h"

#include <charconv>

namespace engine {

std::optional<Color> Color::Parse(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  // Parsing must reach the end of the text, so "#12345g" is refused. Eight hex digits at most
  // always fit 32 bits.
  if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
  // "#11223380" gives colour 0x112233 after the shift, and alpha 0x80 from the lowest byte.
  return text.size() == 7 ? Rgb(value) : Rgb(value >> 8, static_cast<uint8_t>(value));
}

Color Color::Mix(Color from, Color to, float part) {
  const auto mix = [part](float x, float y) { return Channel(x + (y - x) * part); };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

Color Color::Over(Color top, Color below) {
  const float over = static_cast<float>(top.a) / 255;
  const float under = static_cast<float>(below.a) / 255 * (1 - over);
  const float alpha = over + under;
  // Two fully clear colours would otherwise divide by zero below.
  if (alpha == 0) return kClear;
  const auto blend = [&](float x, float y) { return Channel((x * over + y * under) / alpha); };
  return {blend(top.r, below.r), blend(top.g, below.g), blend(top.b, below.b), Channel(alpha * 255)};
}

Color Color::BlendedOver(Color top, Color below) {
  const auto times = [](int x, int y) {
    const int product = x * y;
    // Divides by 255 with shifts alone: 255 times 255 is 65025, plus 254 and 128 is 65407, which
    // shifts down to 255.
    return (product + (product >> 8) + 128) >> 8;
  };
  const auto blend = [&](uint8_t over, uint8_t under) {
    return static_cast<uint8_t>(std::min(255, times(over, top.a) + times(under, 255 - top.a)));
  };
  return {blend(top.r, below.r), blend(top.g, below.g), blend(top.b, below.b), 255};
}

}  // namespace engine
