/*
 * Checks, repairs and splits UTF-8 through GLib.
 */
#include "engine/base/utf8.h"

#include <glib.h>

namespace engine::utf8 {

bool IsValid(std::string_view text) {
  // An empty view may hold a null pointer, so GLib is not asked. A NUL inside the text counts as
  // invalid.
  return text.empty() || g_utf8_validate_len(text.data(), text.size(), nullptr);
}

std::string MakeValid(std::string_view text) {
  if (IsValid(text)) return std::string(text);
  char* repaired = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result = repaired;
  g_free(repaired);
  return result;
}

std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> characters;
  while (!text.empty()) {
    // The lead byte tells the length, and `substr` clips it at the end of the text. A three-byte
    // character cut to E0 B8 is invalid, so it comes out as two single bytes. The pieces point
    // into the caller's text.
    std::string_view character = text.substr(0, g_utf8_skip[static_cast<unsigned char>(text[0])]);
    if (!IsValid(character)) character = text.substr(0, 1);
    characters.push_back(character);
    text.remove_prefix(character.size());
  }
  return characters;
}

bool IsMark(std::string_view character) {
  // Validity comes first, because decoding reads as many bytes as the lead byte promises.
  return !character.empty() && IsValid(character) && g_unichar_ismark(g_utf8_get_char(character.data()));
}

std::vector<std::string> Letters(std::string_view text) {
  std::vector<std::string> letters;
  for (const std::string_view character : Split(text)) {
    if (IsMark(character) && !letters.empty()) {
      letters.back() += character;
    } else {
      letters.emplace_back(character);
    }
  }
  return letters;
}

}  // namespace engine::utf8
