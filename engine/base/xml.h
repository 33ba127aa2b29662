#pragma once

#include <pugixml.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.h"

namespace engine {

class FileSystem;

// For the engine's own file readers. Each of these throws on what it cannot read.

pugi::xml_document ReadXml(const FileSystem& files, const std::string& file, std::string_view root_name);

std::vector<std::string_view> SplitWords(std::string_view text);
float ParseNumber(std::string_view text);

// N numbers between blanks; one number stands for all N.
template <size_t N>
std::array<float, N> ParseNumbers(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text);
  if (words.size() != 1 && words.size() != N) {
    throw Error("\"" + std::string(text) + "\" is not " + std::to_string(N) + " numbers");
  }
  std::array<float, N> numbers{};
  for (size_t i = 0; i < N; ++i) numbers[i] = ParseNumber(words[i % words.size()]);
  return numbers;
}

// Runs `read`, and puts `place` before the message of any failure.
template <class Read>
auto Within(const std::string& place, Read&& read) {
  try {
    return read();
  } catch (const std::exception& error) {
    if (std::string_view(error.what()).starts_with(place + ": ")) throw;
    throw Error(place + ": " + error.what());
  }
}

}  // namespace engine
