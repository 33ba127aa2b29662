#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

inline constexpr char sysfont[] = "arial";
inline constexpr char SIMHEI_FONT[] = "fonts/simhei.ttf";

// Says which of the open faces each of the client's font names stands for.
void RegisterFonts(engine::Engine& engine);

// The width in points of the text as one label. Outside the system font it wraps at the window's width.
float getStrWidth(engine::Engine& engine, const std::string& font, float size, std::string_view text);

// Breaks a line after each letter that crosses the width, in any language. For short texts: it measures every
// prefix.
std::string getShortStrings(engine::Engine& engine, std::string_view text, const std::string& font, float size,
                            float width);

namespace Util {

// The message board's measure: 1 for an ASCII character, 2 for any other.
int strlen(std::string_view text);

// Empty fields count. An empty text or delimiter gives no fields at all.
std::vector<std::string> split(std::string_view text, std::string_view delimiter);

}  // namespace Util
}  // namespace game
