#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

bool IsValid(std::string_view text);

// The text with every malformed sequence and every NUL turned into the replacement character.
std::string MakeValid(std::string_view text);

// The characters in order. A byte that starts no valid character stands alone.
std::vector<std::string_view> Split(std::string_view text);

// A mark drawn on the character before it (Thai vowels above and below, tone marks, accents).
bool IsMark(std::string_view character);

// The characters in order, each with the marks drawn on it: the smallest pieces that a line may break between
// without tearing a letter from its marks. A mark at the start stands alone.
std::vector<std::string> Letters(std::string_view text);

}  // namespace engine::utf8
